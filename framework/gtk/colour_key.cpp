/*
 * Scans the image row by row, collects each stretch of pixels that differ from the key as a
 * rectangle one pixel high, and joins the rectangles into one region.
 */
#include "framework/gtk/colour_key.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace fw::gtk {

CairoRegionPtr RegionOutsideKey(cairo_surface_t* image, Color key) {
  cairo_surface_flush(image);
  const int width = cairo_image_surface_get_width(image);
  const int height = cairo_image_surface_get_height(image);
  const int stride = cairo_image_surface_get_stride(image);
  const unsigned char* data = cairo_image_surface_get_data(image);
  std::vector<cairo_rectangle_int_t> runs;
  // The top byte is dropped on both sides: it is alpha in ARGB32 and unused in RGB24.
  const std::uint32_t key_rgb = key & 0x00FFFFFFu;
  for (int y = 0; data && y < height; ++y) {
    const unsigned char* row = data + static_cast<std::ptrdiff_t>(y) * stride;
    int run_start = -1;
    // The extra step at x == width closes a run that reaches the edge: with width 5 and only
    // pixels 1, 2 and 4 differing, the runs are {1, y, 2, 1} and {4, y, 1, 1}.
    for (int x = 0; x <= width; ++x) {
      bool opaque = false;
      if (x < width) {
        std::uint32_t pixel = 0;
        std::memcpy(&pixel, row + static_cast<std::ptrdiff_t>(x) * 4, sizeof pixel);
        opaque = (pixel & 0x00FFFFFFu) != key_rgb;
      }
      if (opaque && run_start < 0) run_start = x;
      if (!opaque && run_start >= 0) {
        runs.push_back(cairo_rectangle_int_t{run_start, y, x - run_start, 1});
        run_start = -1;
      }
    }
  }
  if (runs.empty()) return CairoRegionPtr(cairo_region_create());
  return CairoRegionPtr(cairo_region_create_rectangles(runs.data(), static_cast<int>(runs.size())));
}

}  // namespace fw::gtk
