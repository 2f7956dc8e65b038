// Which kind of tray icon to show: the choice made each time the icon is shown, from what the
// desktop offers at that moment. Plain data, so the rule is tested without a display.
#pragma once

namespace fw::gtk {

enum class TrayKind {
  StatusNotifier,  // an item on the session bus, shown by a StatusNotifier host
  XEmbed,          // a GtkStatusIcon embedded in an XEmbed system tray
  None,            // no tray at all
};

// What the desktop offers right now.
struct TrayHosts {
  bool watcher_owned = false;    // org.kde.StatusNotifierWatcher has an owner
  bool host_registered = false;  // ... and it reports a registered host
  bool xembed_manager = false;   // _NET_SYSTEM_TRAY_S<screen> is owned (X11 only)
};

// A StatusNotifier watcher shows nothing without a host, so it only counts with one; an XEmbed
// tray comes next; otherwise there is no tray. Exactly one kind, never two icons at once.
constexpr TrayKind ChooseTrayKind(const TrayHosts& hosts) {
  if (hosts.watcher_owned && hosts.host_registered) return TrayKind::StatusNotifier;
  if (hosts.xembed_manager) return TrayKind::XEmbed;
  return TrayKind::None;
}

}  // namespace fw::gtk
