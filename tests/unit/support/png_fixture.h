// Writes PNG files whose header gives a chosen size: enough for fw::Bitmap, which only reads
// the size (the headless backend draws nothing).
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "framework/bitmap.h"

namespace testing_support {

inline std::filesystem::path FixtureDir() {
  auto dir = std::filesystem::temp_directory_path() / "vornhal-unit-png";
  std::filesystem::create_directories(dir);
  return dir;
}

inline std::string WritePng(const std::string& name, int width, int height) {
  const std::filesystem::path path = FixtureDir() / name;
  std::ofstream out(path, std::ios::binary);
  const unsigned char signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n',
                                     0,    0,   0,   13,  'I',  'H',  'D',  'R'};
  out.write(reinterpret_cast<const char*>(signature), sizeof signature);
  for (std::uint32_t v : {static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height)}) {
    const char be[] = {static_cast<char>(v >> 24), static_cast<char>(v >> 16),
                       static_cast<char>(v >> 8), static_cast<char>(v)};
    out.write(be, 4);
  }
  return path.string();
}

inline fw::Bitmap PngBitmap(const std::string& name, int width, int height) {
  return fw::Bitmap::FromFile(WritePng(name, width, height));
}

}  // namespace testing_support
