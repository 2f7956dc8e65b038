// Small cairo drawing helpers shared by the peers.
#pragma once

#include <gtk/gtk.h>

#include "framework/types.h"

namespace fw::gtk {

void SetSourceColor(cairo_t* cr, Color color);

// Fills the rectangle (0, 0, width, height) with a colour.
void FillColor(cairo_t* cr, Color color, int width, int height);

// The device scale of what cr paints on (2 on a window at a desktop scale of 2): the scale to
// pick pictures for.
int TargetScale(cairo_t* cr);

// A picture's size in logical pixels: its pixel size over its device scale (a picture drawn
// for scale 2 covers as many logical pixels as its counterpart for scale 1).
int PictureWidth(cairo_surface_t* picture);
int PictureHeight(cairo_surface_t* picture);

// Paints a picture (an image surface) with its alpha at the origin, clipped to width x height;
// stretched over that rectangle when asked. A null picture paints nothing.
void PaintPicture(cairo_t* cr, cairo_surface_t* picture, int width, int height, bool stretch);

}  // namespace fw::gtk
