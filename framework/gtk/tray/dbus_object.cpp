#include "framework/gtk/tray/dbus_object.h"

#include "framework/gtk/tray/status_notifier_names.h"
#include "glib/owned.h"

namespace fw::gtk {

guint ExportDbusObject(GDBusConnection* bus, const char* path, const char* introspection,
                       const GDBusInterfaceVTable& vtable, gpointer user_data, const char* what) {
  GError* raw_error = nullptr;
  guint registration = 0;
  if (GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(introspection, &raw_error)) {
    registration = g_dbus_connection_register_object(bus, path, node->interfaces[0], &vtable,
                                                     user_data, nullptr, &raw_error);
    g_dbus_node_info_unref(node);
  }
  const glib::GErrorPtr error(raw_error);
  if (error) g_log(kLogDomain, G_LOG_LEVEL_WARNING, "%s not exported: %s", what, error->message);
  return registration;
}

}  // namespace fw::gtk
