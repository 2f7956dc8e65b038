/*
 * Converts between device pixels and logical units and wraps the common fill and picture drawing.
 * The drawing functions save and restore the cairo state around their work, except SetSourceColor,
 * whose purpose is to leave the source changed.
 */
#include "framework/gtk/painting.h"

#include <algorithm>
#include <cmath>

namespace fw::gtk {
namespace {

// A surface's device scale in one direction (cairo keeps one per direction).
double DeviceScale(cairo_surface_t* surface, bool vertical) {
  double x = 1;
  double y = 1;
  cairo_surface_get_device_scale(surface, &x, &y);
  const double scale = vertical ? y : x;
  // Callers divide by this value, so it must never be zero.
  return scale > 0 ? scale : 1;
}

}  // namespace

int TargetScale(cairo_t* cr) {
  // Pictures are picked by whole scales, so a fractional one is rounded: 1.25 gives 1.
  return std::max(1, static_cast<int>(std::lround(DeviceScale(cairo_get_target(cr), false))));
}

int PictureWidth(cairo_surface_t* picture) {
  // An image 64 pixels wide with device scale 2 gives 32.
  return static_cast<int>(
      std::lround(cairo_image_surface_get_width(picture) / DeviceScale(picture, false)));
}

int PictureHeight(cairo_surface_t* picture) {
  return static_cast<int>(
      std::lround(cairo_image_surface_get_height(picture) / DeviceScale(picture, true)));
}

void SetSourceColor(cairo_t* cr, Color color) {
  // Red is in bits 16 to 23, green in 8 to 15 and blue in 0 to 7: 0xFF8000 gives 1.0, about 0.5
  // and 0. Higher bits are ignored.
  cairo_set_source_rgb(cr, ((color >> 16) & 0xFF) / 255.0, ((color >> 8) & 0xFF) / 255.0,
                       (color & 0xFF) / 255.0);
}

void FillColor(cairo_t* cr, Color color, int width, int height) {
  cairo_save(cr);
  SetSourceColor(cr, color);
  cairo_rectangle(cr, 0, 0, width, height);
  cairo_fill(cr);
  cairo_restore(cr);
}

void PaintPicture(cairo_t* cr, cairo_surface_t* picture, int width, int height, bool stretch) {
  if (!picture || width <= 0 || height <= 0) return;
  const int picture_width = PictureWidth(picture);
  const int picture_height = PictureHeight(picture);
  cairo_save(cr);
  cairo_rectangle(cr, 0, 0, width, height);
  cairo_clip(cr);
  // The clip is set before scaling, so it stays in the caller's units. A picture 32 wide stretched
  // to 64 gets a factor of 2; the size check avoids a division by zero.
  if (stretch && picture_width > 0 && picture_height > 0) {
    cairo_scale(cr, static_cast<double>(width) / picture_width,
                static_cast<double>(height) / picture_height);
  }
  cairo_set_source_surface(cr, picture, 0, 0);
  cairo_paint(cr);
  cairo_restore(cr);
}

}  // namespace fw::gtk
