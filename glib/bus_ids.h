// What the program holds on a D-Bus connection by id: a bus name it owns, a name it watches, an
// object it exports. Each is given back exactly once, when its holder goes; after that no
// callback of it runs any more.
#pragma once

#include <gio/gio.h>

#include "glib/owned.h"

namespace glib {

// A bus name owned (g_bus_own_name*) or watched (g_bus_watch_name*), by the id GLib gave.
template <auto Release>
class BusNameId {
 public:
  explicit BusNameId(guint id) : id_(id) {}
  ~BusNameId() {
    if (id_ != 0) Release(id_);
  }
  BusNameId(const BusNameId&) = delete;
  BusNameId& operator=(const BusNameId&) = delete;

 private:
  guint id_;
};

using OwnedBusName = BusNameId<g_bus_unown_name>;
using WatchedBusName = BusNameId<g_bus_unwatch_name>;

// An object registered on a connection (g_dbus_connection_register_object); none when the id is
// 0 (the registration failed).
class ExportedObject {
 public:
  ExportedObject(GDBusConnection* bus, guint id) : bus_(Retain(bus)), id_(id) {}
  ~ExportedObject() {
    if (id_ != 0) g_dbus_connection_unregister_object(bus_.get(), id_);
  }
  ExportedObject(const ExportedObject&) = delete;
  ExportedObject& operator=(const ExportedObject&) = delete;

 private:
  GObjectPtr<GDBusConnection> bus_;
  guint id_;
};

}  // namespace glib
