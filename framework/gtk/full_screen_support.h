// Whether the window manager of a widget's screen makes windows full screen when asked.
#pragma once

#include <gtk/gtk.h>

namespace fw::gtk {

// False on X11 without a window manager or with one that does not know full screen; a
// Wayland compositor always does.
bool ManagerDoesFullScreen(GtkWidget* widget);

}  // namespace fw::gtk
