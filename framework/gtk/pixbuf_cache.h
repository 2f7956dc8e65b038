// Decoded pictures, one per file path, shared by every control that shows the same file.
#pragma once

#include <cairo.h>
#include <gdk-pixbuf/gdk-pixbuf.h>

#include <string>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "framework/bitmap.h"
#include "framework/gtk/gtk_owned.h"

namespace fw::gtk {

class PixbufCache {
 public:
  PixbufCache() = default;
  ~PixbufCache();
  PixbufCache(const PixbufCache&) = delete;
  PixbufCache& operator=(const PixbufCache&) = delete;

  // The decoded picture of the bitmap's file (the cache keeps it), or null when the bitmap is
  // empty or its file cannot be read; a file that cannot be read is tried again next time.
  GdkPixbuf* Get(const Bitmap& bitmap);
  GdkPixbuf* Get(const std::string& path);
  // The same picture ready to paint: read by cairo's own PNG reader into the layout it paints
  // from, once, and kept, so a repaint neither decodes it again nor, on X11, sends it to the
  // display server again (cairo keeps the server's copy of a surface it has drawn). Kept apart
  // from Get's picture: icons are asked for with Get, painted pictures with Surface. Null as
  // for Get.
  cairo_surface_t* Surface(const Bitmap& bitmap);
  // Starts reading these files' pictures to paint on a thread of its own, for a big picture on
  // the way to a window's first frame: read while the program is still setting up, it is ready
  // when first painted. The next Surface (for any file) waits for that thread and keeps what
  // it read; a file it could not read is read again there, which reports it. Without a second
  // thread to start, the pictures are read when first painted, as any other.
  void Prefetch(std::vector<std::string> paths);
  // Gives back the pictures that nothing but the cache holds; the next Get or Surface decodes
  // them again. A form calls it when it hides: a window off the screen needs no pixels.
  void Trim();

 private:
  struct Picture {
    GObjectPtr<GdkPixbuf> pixbuf;  // kept once asked for by Get
    CairoSurfacePtr surface;       // kept once asked for by Surface
  };
  static GObjectPtr<GdkPixbuf> Decode(const std::string& path);
  static CairoSurfacePtr DecodeForPainting(const std::string& path);
  // Waits for the prefetch thread, if any, and keeps the pictures it read.
  void TakePrefetched();

  std::unordered_map<std::string, Picture> pictures_;
  std::thread prefetch_;
  // Written by prefetch_ alone until it has been joined.
  std::vector<std::pair<std::string, CairoSurfacePtr>> prefetched_;
};

}  // namespace fw::gtk
