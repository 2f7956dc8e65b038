// A picture held by controls: a file on disk plus its pixel size. Backends decode the pixels
// themselves (GTK through cairo and GdkPixbuf); the headless backend only needs the size.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace fw {

struct Picture {
  std::string path;
  int width = 0;
  int height = 0;
};

class Bitmap {
 public:
  Bitmap() = default;
  Bitmap(const Bitmap& other) : picture_(other.picture_) {}
  Bitmap& operator=(const Bitmap& other) {
    Assign(other);
    return *this;
  }

  // Loads a PNG file. A missing or unreadable file leaves the bitmap empty (0 x 0).
  static Bitmap FromFile(const std::string& path);

  // Copies the other bitmap's picture and raises OnChange.
  void Assign(const Bitmap& other);

  int Width() const { return picture_ ? picture_->width : 0; }
  int Height() const { return picture_ ? picture_->height : 0; }
  bool Empty() const { return Width() == 0 || Height() == 0; }
  const std::string& Path() const;
  const std::shared_ptr<const Picture>& picture() const { return picture_; }

  // Raised after the picture changed.
  std::function<void()> OnChange;

 private:
  std::shared_ptr<const Picture> picture_;
};

// Reads the pixel size from a PNG header; false when the file is not a readable PNG.
bool ReadPngSize(const std::string& path, int& width, int& height);

}  // namespace fw
