// Exports an object on a bus connection: the first interface of its introspection XML, answered
// through a vtable.
#pragma once

#include <gio/gio.h>

#include "glib/bus_ids.h"

namespace fw::gtk {

// The object stays exported while the result lives. An object that could not be exported is
// traced as a warning naming `what`.
glib::ExportedObject ExportDbusObject(GDBusConnection* bus, const char* path,
                                      const char* introspection, const GDBusInterfaceVTable& vtable,
                                      gpointer user_data, const char* what);

}  // namespace fw::gtk
