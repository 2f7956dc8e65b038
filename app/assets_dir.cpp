/*
 * Returns the first place that applies, and falls through to the source tree when the program's
 * own path cannot be read.
 */
#include "app/assets_dir.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

std::string FindAssetsDir() {
  if (const char* env = std::getenv("VORNHAL_ASSETS_DIR"); env && *env) return env;
  std::error_code error;
  const fs::path program = fs::read_symlink("/proc/self/exe", error);
  if (!error) {
    // For /opt/x/bin/vornhal these are /opt/x/bin/assets, then /opt/x/share/vornhal/assets.
    for (const fs::path& candidate :
         {program.parent_path() / "assets",
          program.parent_path().parent_path() / "share" / "vornhal" / "assets"}) {
      if (fs::exists(candidate / "launcher_background.png", error)) return candidate.string();
    }
  }
  return std::string(VORNHAL_SOURCE_DIR) + "/assets";
}
