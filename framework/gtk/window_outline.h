// Putting a toplevel's outline on the display. The outline is a region in the window's device
// pixels, so that a window on a screen with a desktop scale is cut as finely as its pictures
// are drawn. X11 cuts the window to it for sight and input alike. A display without window
// shapes (Wayland) shows it through an alpha channel instead: the window gets an RGBA visual
// and everything outside the outline is cleared as each frame is drawn, and its input region
// is the outline, in the window's logical pixels, so clicks still pass through the holes.
#pragma once

#include <gtk/gtk.h>

namespace fw::gtk {

// Whether the window's display cuts windows to a shape (X11 does, Wayland does not).
bool DisplayHasShapes(GtkWidget* window);

// Gives a window that is not realized yet an RGBA visual; false when the screen has none.
bool UseAlphaVisual(GtkWidget* window);

// Cuts a realized window to the outline (device pixels at the given scale); null takes the
// window's outline away. On a display without shapes only the input region is set.
void ShapeWindow(GtkWidget* window, const cairo_region_t* outline, int scale);

// Clears the whole frame to transparent and clips further drawing to the outline (device
// pixels at the given scale).
void ClipToOutline(cairo_t* cr, const cairo_region_t* outline, int scale);

}  // namespace fw::gtk
