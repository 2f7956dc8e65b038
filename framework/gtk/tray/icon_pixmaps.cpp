/*
 * Repacks a pixbuf's bytes into the pixel order that StatusNotifier hosts read, first at its own
 * size and then scaled to a set of usual square sizes. IconPixmaps checks the pixel format before
 * IconPixmap reads any bytes.
 */
#include "framework/gtk/tray/icon_pixmaps.h"

#include <array>
#include <vector>

#include "framework/gtk/gtk_owned.h"

namespace fw::gtk {
namespace {

constexpr std::array<int, 5> kUsualSizes{16, 22, 24, 32, 48};

// One pixmap of a pixbuf at its own size: ARGB32, network byte order (A, R, G, B bytes).
GVariant* IconPixmap(GdkPixbuf* pixbuf) {
  const int width = gdk_pixbuf_get_width(pixbuf);
  const int height = gdk_pixbuf_get_height(pixbuf);
  const int channels = gdk_pixbuf_get_n_channels(pixbuf);
  const bool alpha = gdk_pixbuf_get_has_alpha(pixbuf);
  const int stride = gdk_pixbuf_get_rowstride(pixbuf);
  const guchar* pixels = gdk_pixbuf_read_pixels(pixbuf);
  std::vector<guchar> argb;
  argb.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  for (int y = 0; y < height; ++y) {
    // Rows are found by the stride, as a row may end in padding: an RGB row 5 pixels wide holds 15
    // bytes of colour but can take 16.
    const guchar* row = pixels + static_cast<std::ptrdiff_t>(y) * stride;
    for (int x = 0; x < width; ++x) {
      const guchar* p = row + static_cast<std::ptrdiff_t>(x) * channels;
      // Without an alpha channel each pixel is written as opaque. An RGB pixel 10, 20, 30 becomes
      // 255, 10, 20, 30.
      argb.push_back(alpha ? p[3] : 0xff);
      argb.push_back(p[0]);
      argb.push_back(p[1]);
      argb.push_back(p[2]);
    }
  }
  // GVariant copies the bytes, so the vector may go when the function returns.
  GVariant* bytes = g_variant_new_fixed_array(G_VARIANT_TYPE_BYTE, argb.data(), argb.size(), 1);
  return g_variant_new("(ii@ay)", width, height, bytes);
}

}  // namespace

GVariant* IconPixmaps(GdkPixbuf* picture) {
  GVariantBuilder builder;
  g_variant_builder_init(&builder, G_VARIANT_TYPE("a(iiay)"));
  // IconPixmap reads 8-bit samples in R, G, B order; any other format yields an empty array, as a
  // null picture does.
  if (picture && gdk_pixbuf_get_colorspace(picture) == GDK_COLORSPACE_RGB &&
      gdk_pixbuf_get_bits_per_sample(picture) == 8) {
    const int own = gdk_pixbuf_get_width(picture);
    g_variant_builder_add_value(&builder, IconPixmap(picture));
    for (const int size : kUsualSizes) {
      // The picture's own width is already in the array: a 32 by 32 picture gives 32, 16, 22, 24
      // and 48.
      if (size == own) continue;
      GObjectPtr<GdkPixbuf> scaled =
          Adopt(gdk_pixbuf_scale_simple(picture, size, size, GDK_INTERP_BILINEAR));
      // Scaling returns null when memory runs out; that size is then left out.
      if (scaled) g_variant_builder_add_value(&builder, IconPixmap(scaled.get()));
    }
  }
  return g_variant_builder_end(&builder);
}

}  // namespace fw::gtk
