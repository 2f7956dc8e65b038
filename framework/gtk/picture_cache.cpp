/*
 * Loads PNG files on demand and keeps them by file path, as cairo surfaces for painting and as
 * pixbufs made from them. At scale 2 and above a "@2x" twin is preferred if one exists. Prefetch
 * reads files on a worker thread into a separate list, which is merged into the cache after a
 * join, so the cache itself is used without a lock. Returned pointers are borrowed: a caller must
 * hold its own reference to keep a picture through Trim.
 */
#include "framework/gtk/picture_cache.h"

#include <gdk/gdk.h>

#include <system_error>

namespace fw::gtk {
namespace {

// Reads a PNG file the one way pictures are read here; a twin for scale 2 gets that device
// scale. On failure: null, and the reason in status.
CairoSurfacePtr ReadPicture(const std::string& file, bool twin, cairo_status_t& status) {
  // Cairo reports a failed read through an error surface and not a null pointer, hence the status
  // check.
  CairoSurfacePtr loaded(cairo_image_surface_create_from_png(file.c_str()));
  status = cairo_surface_status(loaded.get());
  if (status != CAIRO_STATUS_SUCCESS) return nullptr;
  if (twin) cairo_surface_set_device_scale(loaded.get(), 2, 2);
  return loaded;
}

}  // namespace

std::string TwinForScaleTwo(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::size_t dot = path.rfind('.');
  const bool has_extension =
      dot != std::string::npos && (slash == std::string::npos || dot > slash);
  std::string twin = path;
  twin.insert(has_extension ? dot : path.size(), "@2x");
  return twin;
}

// Destroying a joinable std::thread ends the program, and the worker still writes to a member.
PictureCache::~PictureCache() {
  if (prefetch_.joinable()) prefetch_.join();
}

PictureCache::File PictureCache::FileFor(const std::string& path, int scale) {
  if (scale < 2) return File{path, false};
  // The file test runs once for each path. An empty string records that there is no twin, so a
  // twin added to the disk later is not noticed.
  auto found = twins_.find(path);
  if (found == twins_.end()) {
    std::string twin = TwinForScaleTwo(path);
    if (!g_file_test(twin.c_str(), G_FILE_TEST_IS_REGULAR)) twin.clear();
    found = twins_.emplace(path, std::move(twin)).first;
  }
  return found->second.empty() ? File{path, false} : File{found->second, true};
}

cairo_surface_t* PictureCache::SurfaceOf(const File& file) {
  // Waits for the whole prefetch, even if this file was read early, since the list may be read
  // only after the join.
  if (prefetch_.joinable()) TakePrefetched();
  Picture& picture = pictures_[file.path];
  if (!picture.surface) {
    cairo_status_t status = CAIRO_STATUS_SUCCESS;
    picture.surface = ReadPicture(file.path, file.twin, status);
    if (!picture.surface) {
      g_warning("the picture %s cannot be loaded: %s", file.path.c_str(),
                cairo_status_to_string(status));
      // The lookup above created the entry; dropping it lets a later call try the file again. An
      // entry that still holds a pixbuf stays.
      if (!picture.icon) pictures_.erase(file.path);
      return nullptr;
    }
  }
  return picture.surface.get();
}

cairo_surface_t* PictureCache::Surface(const Bitmap& bitmap, int scale) {
  if (bitmap.Empty() || bitmap.Path().empty()) return nullptr;
  const File file = FileFor(bitmap.Path(), scale);
  cairo_surface_t* surface = SurfaceOf(file);
  // A twin that cannot be read leaves the picture to be scaled.
  if (!surface && file.twin) surface = SurfaceOf(File{bitmap.Path(), false});
  return surface;
}

GdkPixbuf* PictureCache::Get(const Bitmap& bitmap) {
  if (bitmap.Empty()) return nullptr;
  return Get(bitmap.Path());
}

GdkPixbuf* PictureCache::Get(const std::string& path) {
  if (path.empty()) return nullptr;
  // A kept pixbuf is enough by itself, even after Trim has released its surface.
  if (auto kept = pictures_.find(path); kept != pictures_.end() && kept->second.icon) {
    return kept->second.icon.get();
  }
  cairo_surface_t* surface = SurfaceOf(File{path, false});
  if (!surface) return nullptr;
  Picture& picture = pictures_[path];
  // The pixbuf gets its own copy of the pixels, always from the plain file and never from the
  // twin.
  picture.icon =
      Adopt(gdk_pixbuf_get_from_surface(surface, 0, 0, cairo_image_surface_get_width(surface),
                                        cairo_image_surface_get_height(surface)));
  return picture.icon.get();
}

void PictureCache::Prefetch(const std::vector<std::string>& paths, int scale) {
  // Assigning to a thread that is still joinable would end the program, so an earlier prefetch is
  // finished first.
  if (prefetch_.joinable()) TakePrefetched();
  std::vector<File> files;
  // Twins are looked up here, before the thread starts, because FileFor changes twins_.
  for (const std::string& path : paths) files.push_back(FileFor(path, scale));
  try {
    prefetch_ = std::thread([this, files = std::move(files)] {
      // cairo's surfaces are their own: nothing here touches the cache until the join.
      for (const File& file : files) {
        cairo_status_t status = CAIRO_STATUS_SUCCESS;
        if (CairoSurfacePtr surface = ReadPicture(file.path, file.twin, status)) {
          prefetched_.emplace_back(file.path, std::move(surface));
        }
      }
    });
  } catch (const std::system_error&) {
    // No thread to be had: the pictures are read when first painted.
  }
}

void PictureCache::TakePrefetched() {
  prefetch_.join();
  for (auto& [file, surface] : prefetched_) {
    Picture& picture = pictures_[file];
    // A surface already in the cache wins over the prefetched one, as callers may hold pointers to
    // it.
    if (!picture.surface) picture.surface = std::move(surface);
  }
  prefetched_.clear();
}

// Drops what only the cache still refers to: a count of 1 is the cache's own reference. Pixbuf and
// surface are judged separately, and an entry goes once both are gone. It does not touch the
// prefetched list, so a running worker is no obstacle.
void PictureCache::Trim() {
  for (auto entry = pictures_.begin(); entry != pictures_.end();) {
    Picture& picture = entry->second;
    if (picture.icon && g_atomic_int_get(&G_OBJECT(picture.icon.get())->ref_count) == 1) {
      picture.icon.reset();
    }
    if (picture.surface && cairo_surface_get_reference_count(picture.surface.get()) == 1) {
      picture.surface.reset();
    }
    entry = picture.icon || picture.surface ? std::next(entry) : pictures_.erase(entry);
  }
}

}  // namespace fw::gtk
