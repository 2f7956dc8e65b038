/*
 * Reads a PNG's pixel size from its header and keeps it with the path in an immutable Picture that
 * copied bitmaps share.
 */
#include "framework/bitmap.h"

#include <array>
#include <cstdint>
#include <fstream>

namespace fw {

// A file that cannot be opened or has fewer than 24 bytes fails at the read. The outputs are
// written only on success.
bool ReadPngSize(const std::string& path, int& width, int& height) {
  std::ifstream in(path, std::ios::binary);
  std::array<unsigned char, 24> head{};
  if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return false;
  static constexpr std::array<unsigned char, 8> kSignature{0x89, 'P',  'N',  'G',
                                                           '\r', '\n', 0x1A, '\n'};
  for (std::size_t i = 0; i < kSignature.size(); ++i) {
    if (head[i] != kSignature[i]) return false;
  }
  auto be32 = [&](std::size_t at) {
    // Big-endian: bytes 00 00 02 80 give 640. Widening before the shift keeps a high top byte out
    // of int's sign bit.
    return (std::uint32_t{head[at]} << 24) | (std::uint32_t{head[at + 1]} << 16) |
           (std::uint32_t{head[at + 2]} << 8) | std::uint32_t{head[at + 3]};
  };
  const std::uint32_t w = be32(16), h = be32(20);
  if (w == 0 || h == 0 || w > 65535 || h > 65535) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

Bitmap Bitmap::FromFile(const std::string& path) {
  Bitmap bitmap;
  Picture picture{path, 0, 0};
  if (ReadPngSize(path, picture.width, picture.height)) {
    bitmap.picture_ = std::make_shared<const Picture>(std::move(picture));
  }
  return bitmap;
}

// OnChange itself is not copied, and it runs even when the picture is the same.
void Bitmap::Assign(const Bitmap& other) {
  picture_ = other.picture_;
  if (OnChange) OnChange();
}

const std::string& Bitmap::Path() const {
  static const std::string kNone;
  return picture_ ? picture_->path : kNone;
}

}  // namespace fw
