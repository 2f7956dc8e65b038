// Exports an object on a bus connection: the first interface of its introspection XML, answered
// through a vtable.
#pragma once

#include <gio/gio.h>

namespace fw::gtk {

// The registration id, to give to g_dbus_connection_unregister_object; 0 when the object could
// not be exported, which is traced as a warning naming `what`.
guint ExportDbusObject(GDBusConnection* bus, const char* path, const char* introspection,
                       const GDBusInterfaceVTable& vtable, gpointer user_data, const char* what);

}  // namespace fw::gtk
