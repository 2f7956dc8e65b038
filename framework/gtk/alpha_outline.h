// A colour-keyed window on a display that has no window shapes (Wayland): the outline shows
// through an alpha channel instead. The window gets an RGBA visual and everything outside the
// outline is cleared as each frame is drawn; the input region is set as on X11, so clicks
// still pass through the holes.
#pragma once

#include <gtk/gtk.h>

namespace fw::gtk {

// Whether the window's display cuts windows to a shape (X11 does, Wayland does not).
bool DisplayHasShapes(GtkWidget* window);

// Gives a window that is not realized yet an RGBA visual; false when the screen has none.
bool UseAlphaVisual(GtkWidget* window);

// Clears the whole frame to transparent and clips further drawing to the outline.
void ClipToOutline(cairo_t* cr, const cairo_region_t* outline);

}  // namespace fw::gtk
