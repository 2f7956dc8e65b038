// Putting a toplevel's outline on the display. The outline is a region in the window's device
// pixels, so that a window on a screen with a desktop scale is cut as finely as its pictures
// are drawn. X11 cuts the window to it for sight and input alike. A display without window
// shapes (Wayland) shows it through an alpha channel instead: the window gets an RGBA visual,
// each frame starts cleared, GDK draws only inside the outline's logical pixels, and what is
// painted inside those is clipped to the outline itself; its input region is the outline in
// logical pixels, so clicks still pass through the holes.
#pragma once

#include <gtk/gtk.h>

namespace fw::gtk {

// Whether the window's display cuts windows to a shape (X11 does, Wayland does not).
bool DisplayHasShapes(GtkWidget* window);

// Gives a window that is not realized yet an RGBA visual; false when the screen has none.
bool UseAlphaVisual(GtkWidget* window);

// Cuts a realized window to the outline (device pixels at the given scale); null takes the
// window's outline away. On a display without shapes GDK is given the logical pixels that hold
// some of the outline, for drawing and for input.
void ShapeWindow(GtkWidget* window, const cairo_region_t* outline, int scale);

// Clears the whole frame to transparent, for the window's own drawing before anything else.
void ClearFrame(cairo_t* cr);

// Clips drawing to the outline (device pixels at the given scale), for a surface at the
// window's origin.
void ClipToOutline(cairo_t* cr, const cairo_region_t* outline, int scale);

}  // namespace fw::gtk
