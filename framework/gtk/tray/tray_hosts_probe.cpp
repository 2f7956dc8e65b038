#include "framework/gtk/tray/tray_hosts_probe.h"

#include <X11/Xlib.h>
#include <gdk/gdkx.h>

#include <string>

#include "framework/gtk/tray/status_notifier_names.h"

namespace fw::gtk {
namespace {

// Long enough for a busy session bus, short enough that a silent watcher cannot hold the UI.
constexpr int kProbeTimeoutMs = 1000;

bool WatcherHasHost(GDBusConnection* bus, bool* owned) {
  *owned = false;
  if (!bus) return false;
  GError* error = nullptr;
  GVariant* reply = g_dbus_connection_call_sync(
      bus, kWatcherName, kWatcherPath, "org.freedesktop.DBus.Properties", "Get",
      g_variant_new("(ss)", kWatcherInterface, "IsStatusNotifierHostRegistered"),
      G_VARIANT_TYPE("(v)"), G_DBUS_CALL_FLAGS_NO_AUTO_START, kProbeTimeoutMs, nullptr, &error);
  if (!reply) {
    // No owner is the common case (no StatusNotifier desktop); anything else is worth a trace.
    if (!g_dbus_error_is_remote_error(error) ||
        g_strcmp0(g_dbus_error_get_remote_error(error),
                  "org.freedesktop.DBus.Error.ServiceUnknown") != 0) {
      g_log(kLogDomain, G_LOG_LEVEL_DEBUG, "StatusNotifier watcher probe: %s", error->message);
    }
    g_error_free(error);
    return false;
  }
  *owned = true;
  GVariant* value = nullptr;
  g_variant_get(reply, "(v)", &value);
  const bool registered =
      g_variant_is_of_type(value, G_VARIANT_TYPE_BOOLEAN) && g_variant_get_boolean(value);
  g_variant_unref(value);
  g_variant_unref(reply);
  return registered;
}

}  // namespace

bool XEmbedTrayOwned(GdkScreen* screen) {
  if (!screen || !GDK_IS_X11_SCREEN(screen)) return false;
  GdkDisplay* display = gdk_screen_get_display(screen);
  const std::string selection =
      "_NET_SYSTEM_TRAY_S" + std::to_string(gdk_x11_screen_get_screen_number(screen));
  const Atom atom = gdk_x11_get_xatom_by_name_for_display(display, selection.c_str());
  return XGetSelectionOwner(GDK_DISPLAY_XDISPLAY(display), atom) != None;
}

TrayHosts ProbeTrayHosts(GDBusConnection* bus, GdkScreen* screen) {
  TrayHosts hosts;
  hosts.host_registered = WatcherHasHost(bus, &hosts.watcher_owned);
  hosts.xembed_manager = XEmbedTrayOwned(screen);
  return hosts;
}

}  // namespace fw::gtk
