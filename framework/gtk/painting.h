// Small cairo drawing helpers shared by the peers.
#pragma once

#include <gtk/gtk.h>

#include "framework/types.h"

namespace fw::gtk {

void SetSourceColor(cairo_t* cr, Color color);

// Fills the rectangle (0, 0, width, height) with a colour.
void FillColor(cairo_t* cr, Color color, int width, int height);

// Paints a picture (an image surface) with its alpha at the origin, clipped to width x height;
// stretched over that rectangle when asked. A null picture paints nothing.
void PaintPicture(cairo_t* cr, cairo_surface_t* picture, int width, int height, bool stretch);

}  // namespace fw::gtk
