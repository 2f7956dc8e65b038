// A flat menu exported on the session bus as com.canonical.dbusmenu, for StatusNotifier hosts
// that draw the item's menu themselves. Item ids are 1..n over the visible entries (0 is the
// root); a "clicked" event on one is posted as the choice of its index among them.
#pragma once

#include <gtk/gtk.h>

#include <string>
#include <vector>

#include "framework/gtk/tray/tray_event.h"
#include "glib/bus_ids.h"

namespace fw::gtk {

class DbusMenuExporter {
 public:
  DbusMenuExporter(GDBusConnection* bus, std::vector<std::string> captions, TrayEventSink& events);
  DbusMenuExporter(const DbusMenuExporter&) = delete;
  DbusMenuExporter& operator=(const DbusMenuExporter&) = delete;

 private:
  // The interface's methods, each answering its invocation with a reply or an error.
  struct Methods;
  static const GDBusInterfaceVTable kVtable;
  static void OnMethodCall(GDBusConnection* bus, const gchar* sender, const gchar* path,
                           const gchar* interface, const gchar* method, GVariant* parameters,
                           GDBusMethodInvocation* invocation, gpointer self);
  static GVariant* OnGetProperty(GDBusConnection* bus, const gchar* sender, const gchar* path,
                                 const gchar* interface, const gchar* property, GError** error,
                                 gpointer self);

  // A new floating a{sv} of the item's properties.
  GVariant* ItemProperties(int id) const;
  // A new floating (ia{sv}av) of the item and its children.
  GVariant* Layout(int id) const;
  bool KnownId(int id) const;
  // Posts the choice of the entry the first "clicked" event names (while `clicked` is false);
  // false for an id that is no entry.
  bool TakeEvent(int id, const char* event, bool& clicked);

  std::vector<std::string> captions_;
  TrayEventSink& events_;
  glib::ExportedObject object_;  // last: unexported before the rest goes
};

}  // namespace fw::gtk
