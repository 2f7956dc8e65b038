// Looks at the desktop for the trays an icon could show in: a StatusNotifier watcher with a
// registered host on the session bus, and an XEmbed system tray manager on the X screen.
#pragma once

#include <gtk/gtk.h>

#include "framework/gtk/tray/tray_kind.h"

namespace fw::gtk {

// `bus` may be null (no session bus): no StatusNotifier host then. A watcher that does not
// answer within a short time counts as absent, so the caller never hangs.
TrayHosts ProbeTrayHosts(GDBusConnection* bus, GdkScreen* screen);

}  // namespace fw::gtk
