// Decoded pictures, one per file, shared by every control that shows the same file. Every
// picture is read one way, by cairo's PNG reader straight into the layout it is painted from;
// a window or tray icon is made from that same picture.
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

// The file drawn for a device scale of 2 beside a picture file: name@2x.png for name.png.
std::string TwinForScaleTwo(const std::string& path);

class PictureCache {
 public:
  PictureCache() = default;
  ~PictureCache();
  PictureCache(const PictureCache&) = delete;
  PictureCache& operator=(const PictureCache&) = delete;

  // The bitmap's picture ready to paint on a target of the given device scale: at scale 2 and
  // above the file's twin drawn for scale 2 (TwinForScaleTwo) where there is one, with its
  // device scale set so that it paints at the bitmap's own size, one device pixel per pixel;
  // else the file itself, which cairo scales. Read once and kept, so a repaint neither decodes
  // it again nor, on X11, sends it to the display server again (cairo keeps the server's copy
  // of a surface it has drawn). Null when the bitmap is empty or its file cannot be read; a
  // file that cannot be read is tried again next time.
  cairo_surface_t* Surface(const Bitmap& bitmap, int scale = 1);
  // The file's picture (the one for scale 1) as a pixbuf, for window and tray icons: made
  // from the picture Surface reads, and kept. Null as for Surface.
  GdkPixbuf* Get(const Bitmap& bitmap);
  GdkPixbuf* Get(const std::string& path);
  // Starts reading these files' pictures for the device scale on a thread of its own, for a
  // big picture on the way to a window's first frame: read while the program is still setting
  // up, it is ready when first painted. The next Surface (for any file) waits for that thread
  // and keeps what it read; a file it could not read is read again there, which reports it.
  // Without a second thread to start, the pictures are read when first painted, as any other.
  void Prefetch(const std::vector<std::string>& paths, int scale = 1);
  // Gives back the pictures that nothing but the cache holds; the next Surface or Get decodes
  // them again. A form calls it when it hides: a window off the screen needs no pixels.
  void Trim();

 private:
  struct Picture {
    CairoSurfacePtr surface;
    GObjectPtr<GdkPixbuf> icon;  // made from the surface once asked for by Get
  };
  // A file to read: a picture's own, or its twin drawn for scale 2.
  struct File {
    std::string path;
    bool twin;
  };
  File FileFor(const std::string& path, int scale);
  cairo_surface_t* SurfaceOf(const File& file);
  // Waits for the prefetch thread, if any, and keeps the pictures it read.
  void TakePrefetched();

  std::unordered_map<std::string, Picture> pictures_;  // by the file read
  // By picture file: its twin for scale 2, empty when there is none.
  std::unordered_map<std::string, std::string> twins_;
  std::thread prefetch_;
  // Written by prefetch_ alone until it has been joined.
  std::vector<std::pair<std::string, CairoSurfacePtr>> prefetched_;
};

}  // namespace fw::gtk
