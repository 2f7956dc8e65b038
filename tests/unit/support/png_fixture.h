// Writes PNG files whose header gives a chosen size: enough for fw::Bitmap, which only reads
// the size (the headless backend draws nothing).
#pragma once

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "framework/bitmap.h"

namespace testing_support {

// One folder per test process (ctest runs tests of the same binary in parallel processes),
// removed when the process ends.
inline std::filesystem::path FixtureDir() {
  struct Folder {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("vornhal-unit-png-" + std::to_string(::getpid()));
    Folder() { std::filesystem::create_directories(path); }
    ~Folder() {
      std::error_code ignored;
      std::filesystem::remove_all(path, ignored);
    }
  };
  static const Folder folder;
  return folder.path;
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

namespace testing_support {

// A folder holding every picture the windows load, at their design sizes.
inline std::string FixtureAssets() {
  struct Picture {
    const char* stem;
    int width, height;
  } const pictures[] = {
      {"close", 36, 36},         {"link_site", 130, 60},  {"link_topup", 130, 60},
      {"link_service", 130, 60}, {"link_forum", 130, 60}, {"btn_menu", 30, 30},
      {"btn_min", 30, 30},       {"btn_max", 30, 30},     {"btn_restore", 30, 30},
      {"btn_close", 30, 30},
  };
  for (const Picture& p : pictures) {
    for (const char* state : {"_normal", "_over", "_down"}) {
      WritePng(std::string(p.stem) + state + ".png", p.width, p.height);
    }
  }
  WritePng("launcher_background.png", 1115, 691);
  WritePng("launcher_icon.png", 202, 46);
  WritePng("title_background.png", 400, 30);
  WritePng("title_logo.png", 146, 30);
  WritePng("tray_icon.png", 16, 16);
  WritePng("program_icon.png", 64, 64);
  return FixtureDir().string();
}

}  // namespace testing_support
