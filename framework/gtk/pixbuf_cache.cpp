#include "framework/gtk/pixbuf_cache.h"

namespace fw::gtk {

GObjectPtr<GdkPixbuf> PixbufCache::Decode(const std::string& path) {
  GError* raw_error = nullptr;
  GObjectPtr<GdkPixbuf> loaded = Adopt(gdk_pixbuf_new_from_file(path.c_str(), &raw_error));
  const glib::GErrorPtr error(raw_error);
  if (error) g_warning("the picture %s cannot be loaded: %s", path.c_str(), error->message);
  return loaded;
}

GdkPixbuf* PixbufCache::Get(const Bitmap& bitmap) {
  if (bitmap.Empty()) return nullptr;
  return Get(bitmap.Path());
}

GdkPixbuf* PixbufCache::Get(const std::string& path) {
  if (path.empty()) return nullptr;
  Picture& picture = pictures_[path];
  if (!picture.pixbuf) picture.pixbuf = Decode(path);
  GdkPixbuf* pixbuf = picture.pixbuf.get();
  if (!pixbuf && !picture.surface) pictures_.erase(path);
  return pixbuf;
}

cairo_surface_t* PixbufCache::Surface(const Bitmap& bitmap) {
  if (bitmap.Empty() || bitmap.Path().empty()) return nullptr;
  const std::string& path = bitmap.Path();
  Picture& picture = pictures_[path];
  if (!picture.surface) {
    // A picture decoded only to be painted is not kept twice: the surface holds its pixels.
    GObjectPtr<GdkPixbuf> decoded = picture.pixbuf ? Retain(picture.pixbuf.get()) : Decode(path);
    if (!decoded) {
      pictures_.erase(path);
      return nullptr;
    }
    picture.surface.reset(gdk_cairo_surface_create_from_pixbuf(decoded.get(), 1, nullptr));
  }
  return picture.surface.get();
}

void PixbufCache::Trim() {
  for (auto entry = pictures_.begin(); entry != pictures_.end();) {
    Picture& picture = entry->second;
    if (picture.pixbuf && g_atomic_int_get(&G_OBJECT(picture.pixbuf.get())->ref_count) == 1) {
      picture.pixbuf.reset();
    }
    if (picture.surface && cairo_surface_get_reference_count(picture.surface.get()) == 1) {
      picture.surface.reset();
    }
    entry = picture.pixbuf || picture.surface ? std::next(entry) : pictures_.erase(entry);
  }
}

}  // namespace fw::gtk
