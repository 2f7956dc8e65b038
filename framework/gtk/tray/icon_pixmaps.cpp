/*
 * Turns the tray pictures into one a(iiay) value. IconPixmaps first picks the widest usable
 * picture as the source for scaling. Then, for each size in the list, it packs either a picture of
 * exactly that size or a scaled copy of the source through IconPixmap.
 */
#include "framework/gtk/tray/icon_pixmaps.h"

#include <array>
#include <vector>

#include "framework/gtk/gtk_owned.h"

namespace fw::gtk {
namespace {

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
    // Rows start a stride apart, which can exceed width * channels because of padding. In a row,
    // the source bytes R, G, B, A = 10, 20, 30, 80 come out as 80, 10, 20, 30.
    const guchar* row = pixels + static_cast<std::ptrdiff_t>(y) * stride;
    for (int x = 0; x < width; ++x) {
      const guchar* p = row + static_cast<std::ptrdiff_t>(x) * channels;
      argb.push_back(alpha ? p[3] : 0xff);
      argb.push_back(p[0]);
      argb.push_back(p[1]);
      argb.push_back(p[2]);
    }
  }
  // The array copies the bytes, so argb may end with this function.
  GVariant* bytes = g_variant_new_fixed_array(G_VARIANT_TYPE_BYTE, argb.data(), argb.size(), 1);
  return g_variant_new("(ii@ay)", width, height, bytes);
}

}  // namespace

// IconPixmap reads one byte per channel in RGB order, so other layouts must be kept out here.
bool Usable(GdkPixbuf* pixbuf) {
  return pixbuf && gdk_pixbuf_get_colorspace(pixbuf) == GDK_COLORSPACE_RGB &&
         gdk_pixbuf_get_bits_per_sample(pixbuf) == 8;
}

GVariant* IconPixmaps(std::initializer_list<GdkPixbuf*> drawn) {
  GVariantBuilder builder;
  g_variant_builder_init(&builder, G_VARIANT_TYPE("a(iiay)"));
  GdkPixbuf* largest = nullptr;
  // With pictures of 16 and 32, sizes 16 and 32 are used as drawn, while 22, 24, 48 and 64 are
  // scaled from the 32.
  for (GdkPixbuf* picture : drawn) {
    if (Usable(picture) &&
        (!largest || gdk_pixbuf_get_width(picture) > gdk_pixbuf_get_width(largest))) {
      largest = picture;
    }
  }
  if (!largest) return g_variant_builder_end(&builder);
  for (const int size : kIconPixmapSizes) {
    GdkPixbuf* own = nullptr;
    for (GdkPixbuf* picture : drawn) {
      if (Usable(picture) && gdk_pixbuf_get_width(picture) == size &&
          gdk_pixbuf_get_height(picture) == size) {
        own = picture;
      }
    }
    if (own) {
      g_variant_builder_add_value(&builder, IconPixmap(own));
      continue;
    }
    GObjectPtr<GdkPixbuf> scaled =
        Adopt(gdk_pixbuf_scale_simple(largest, size, size, GDK_INTERP_HYPER));
    // Scaling returns null when memory runs out; that size is then left out.
    if (scaled) g_variant_builder_add_value(&builder, IconPixmap(scaled.get()));
  }
  return g_variant_builder_end(&builder);
}

}  // namespace fw::gtk
