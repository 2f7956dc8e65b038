/*
 * Parses introspection XML and registers its first interface at the path, then ties the
 * registration to the returned owner. If either step fails the registration id stays 0, which
 * GDBus uses for failure.
 */
#include "framework/gtk/tray/dbus_object.h"

#include "glib/owned.h"

namespace fw::gtk {

using GDBusNodeInfoPtr = glib::Owned<GDBusNodeInfo, g_dbus_node_info_unref>;

glib::ExportedObject ExportDbusObject(GDBusConnection* bus, const char* path,
                                      const char* introspection, const GDBusInterfaceVTable& vtable,
                                      gpointer user_data, const char* what) {
  GError* raw_error = nullptr;
  guint registration = 0;
  const GDBusNodeInfoPtr node(g_dbus_node_info_new_for_xml(introspection, &raw_error));
  // Registering only after a successful parse also keeps the second call from receiving an error
  // that is already set.
  if (node) {
    // GDBus takes its own reference to the interface, so the node can be freed on return. The XML
    // must declare at least one interface.
    registration = g_dbus_connection_register_object(bus, path, node->interfaces[0], &vtable,
                                                     user_data, nullptr, &raw_error);
  }
  const glib::GErrorPtr error(raw_error);
  if (error) g_warning("%s not exported: %s", what, error->message);
  return glib::ExportedObject(bus, registration);
}

}  // namespace fw::gtk
