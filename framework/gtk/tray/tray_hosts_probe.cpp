#include "framework/gtk/tray/tray_hosts_probe.h"

#include <X11/Xlib.h>
#include <gdk/gdkx.h>

#include <string>

#include "framework/gtk/tray/status_notifier_names.h"
#include "glib/owned.h"

namespace fw::gtk {
namespace {

// Long enough for a busy session bus, short enough that a silent watcher cannot hold the UI.
constexpr int kProbeTimeoutMs = 1000;

bool WatcherHasHost(GDBusConnection* bus, bool* owned) {
  *owned = false;
  if (!bus) return false;
  GError* raw_error = nullptr;
  const glib::GVariantPtr reply(g_dbus_connection_call_sync(
      bus, kWatcherName, kWatcherPath, "org.freedesktop.DBus.Properties", "Get",
      g_variant_new("(ss)", kWatcherInterface, "IsStatusNotifierHostRegistered"),
      G_VARIANT_TYPE("(v)"), G_DBUS_CALL_FLAGS_NO_AUTO_START, kProbeTimeoutMs, nullptr,
      &raw_error));
  const glib::GErrorPtr error(raw_error);
  if (!reply) {
    // No owner is the common case (no StatusNotifier desktop); anything else is worth a trace.
    const glib::GCharPtr remote(g_dbus_error_get_remote_error(error.get()));
    if (g_strcmp0(remote.get(), "org.freedesktop.DBus.Error.ServiceUnknown") != 0) {
      g_debug("StatusNotifier watcher probe: %s", error->message);
    }
    return false;
  }
  *owned = true;
  GVariant* raw_value = nullptr;
  g_variant_get(reply.get(), "(v)", &raw_value);
  const glib::GVariantPtr value(raw_value);
  return g_variant_is_of_type(value.get(), G_VARIANT_TYPE_BOOLEAN) &&
         g_variant_get_boolean(value.get());
}

// Whether an XEmbed tray manager owns _NET_SYSTEM_TRAY_S<screen>; false off X11.
bool XEmbedTrayOwned(GdkScreen* screen) {
  if (!screen || !GDK_IS_X11_SCREEN(screen)) return false;
  GdkDisplay* display = gdk_screen_get_display(screen);
  const std::string selection =
      "_NET_SYSTEM_TRAY_S" + std::to_string(gdk_x11_screen_get_screen_number(screen));
  const Atom atom = gdk_x11_get_xatom_by_name_for_display(display, selection.c_str());
  return XGetSelectionOwner(GDK_DISPLAY_XDISPLAY(display), atom) != None;
}

}  // namespace

TrayHosts ProbeTrayHosts(GDBusConnection* bus, GdkScreen* screen) {
  TrayHosts hosts;
  hosts.host_registered = WatcherHasHost(bus, &hosts.watcher_owned);
  hosts.xembed_manager = XEmbedTrayOwned(screen);
  return hosts;
}

}  // namespace fw::gtk
