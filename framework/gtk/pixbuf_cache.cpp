#include "framework/gtk/pixbuf_cache.h"

namespace fw::gtk {

GdkPixbuf* PixbufCache::Get(const Bitmap& bitmap) {
  if (bitmap.Empty()) return nullptr;
  return Get(bitmap.Path());
}

GdkPixbuf* PixbufCache::Get(const std::string& path) {
  if (path.empty()) return nullptr;
  if (auto found = pictures_.find(path); found != pictures_.end()) return found->second.get();
  GError* error = nullptr;
  GdkPixbuf* loaded = gdk_pixbuf_new_from_file(path.c_str(), &error);
  if (error) {
    g_warning("the picture %s cannot be loaded: %s", path.c_str(), error->message);
    g_error_free(error);
  }
  if (!loaded) return nullptr;
  return pictures_.emplace(path, Adopt(loaded)).first->second.get();
}

void PixbufCache::Trim() {
  std::erase_if(pictures_, [](const auto& entry) {
    return g_atomic_int_get(&G_OBJECT(entry.second.get())->ref_count) == 1;
  });
}

}  // namespace fw::gtk
