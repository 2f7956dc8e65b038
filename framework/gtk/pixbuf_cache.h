// Decoded pictures, one per file path, shared by every control that shows the same file.
#pragma once

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <string>
#include <unordered_map>

#include "framework/bitmap.h"
#include "framework/gtk/gtk_owned.h"

namespace fw::gtk {

class PixbufCache {
 public:
  // The decoded picture of the bitmap's file (the cache keeps it), or null when the bitmap is
  // empty or its file cannot be read; a file that cannot be read is tried again next time.
  GdkPixbuf* Get(const Bitmap& bitmap);
  GdkPixbuf* Get(const std::string& path);
  // Gives back the pictures that nothing but the cache holds; the next Get decodes them again.
  // A form calls it when it hides: a window off the screen needs no pixels.
  void Trim();

 private:
  std::unordered_map<std::string, GObjectPtr<GdkPixbuf>> pictures_;
};

}  // namespace fw::gtk
