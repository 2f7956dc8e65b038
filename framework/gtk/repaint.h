// Invalidating and updating a widget at once.
#pragma once

#include <gtk/gtk.h>

namespace fw::gtk {

// Queues the widget's area for drawing and processes the window's pending updates now.
void RepaintNow(GtkWidget* widget);

}  // namespace fw::gtk
