/*
 * Keeps one entry per file path, holding up to two decoded forms of it: a pixbuf filled by Get and
 * a cairo surface filled by Surface. Each form is decoded on first demand and kept until Trim
 * finds the cache to be its sole owner. Prefetch decodes surfaces on a second thread into a
 * separate list, which is merged into the map only after that thread has been joined, so the map
 * needs no lock.
 */
#include "framework/gtk/pixbuf_cache.h"

#include <system_error>

namespace fw::gtk {

PixbufCache::~PixbufCache() {
  // Destroying a std::thread that is still joinable ends the program, and the thread writes to a
  // member of this object.
  if (prefetch_.joinable()) prefetch_.join();
}

GObjectPtr<GdkPixbuf> PixbufCache::Decode(const std::string& path) {
  GError* raw_error = nullptr;
  GObjectPtr<GdkPixbuf> loaded = Adopt(gdk_pixbuf_new_from_file(path.c_str(), &raw_error));
  const glib::GErrorPtr error(raw_error);
  if (error) g_warning("the picture %s cannot be loaded: %s", path.c_str(), error->message);
  return loaded;
}

CairoSurfacePtr PixbufCache::DecodeForPainting(const std::string& path) {
  // cairo reads the file straight into its own pixel layout: no second buffer to convert from.
  CairoSurfacePtr loaded(cairo_image_surface_create_from_png(path.c_str()));
  // On failure cairo hands back a surface in an error state rather than null, so the status has to
  // be asked.
  const cairo_status_t status = cairo_surface_status(loaded.get());
  if (status == CAIRO_STATUS_SUCCESS) return loaded;
  g_warning("the picture %s cannot be loaded: %s", path.c_str(), cairo_status_to_string(status));
  return nullptr;
}

GdkPixbuf* PixbufCache::Get(const Bitmap& bitmap) {
  if (bitmap.Empty()) return nullptr;
  return Get(bitmap.Path());
}

GdkPixbuf* PixbufCache::Get(const std::string& path) {
  if (path.empty()) return nullptr;
  // The lookup inserts an empty entry for a new path; it is erased below if the read fails and no
  // surface shares it. The returned pointer is borrowed from the cache.
  Picture& picture = pictures_[path];
  if (!picture.pixbuf) picture.pixbuf = Decode(path);
  GdkPixbuf* pixbuf = picture.pixbuf.get();
  if (!pixbuf && !picture.surface) pictures_.erase(path);
  return pixbuf;
}

cairo_surface_t* PixbufCache::Surface(const Bitmap& bitmap) {
  if (prefetch_.joinable()) TakePrefetched();
  if (bitmap.Empty() || bitmap.Path().empty()) return nullptr;
  const std::string& path = bitmap.Path();
  Picture& picture = pictures_[path];
  if (!picture.surface) picture.surface = DecodeForPainting(path);
  cairo_surface_t* surface = picture.surface.get();
  if (!surface && !picture.pixbuf) pictures_.erase(path);
  return surface;
}

void PixbufCache::Prefetch(std::vector<std::string> paths) {
  // Assigning to a std::thread that is still joinable would end the program, so an earlier batch
  // is taken in first.
  if (prefetch_.joinable()) TakePrefetched();
  try {
    prefetch_ = std::thread([this, paths = std::move(paths)] {
      // cairo's surfaces are their own: nothing here touches the cache until the join.
      for (const std::string& path : paths) {
        CairoSurfacePtr surface(cairo_image_surface_create_from_png(path.c_str()));
        if (cairo_surface_status(surface.get()) == CAIRO_STATUS_SUCCESS) {
          prefetched_.emplace_back(path, std::move(surface));
        }
      }
    });
  } catch (const std::system_error&) {
    // No thread to be had: the pictures are read when first painted.
  }
}

void PixbufCache::TakePrefetched() {
  prefetch_.join();
  for (auto& [path, surface] : prefetched_) {
    Picture& picture = pictures_[path];
    // A surface already in the map stays, since callers may hold its pointer; the duplicate is
    // freed by the clear below.
    if (!picture.surface) picture.surface = std::move(surface);
  }
  prefetched_.clear();
}

void PixbufCache::Trim() {
  for (auto entry = pictures_.begin(); entry != pictures_.end();) {
    Picture& picture = entry->second;
    // A count of one means that the cache's own reference is the last.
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
