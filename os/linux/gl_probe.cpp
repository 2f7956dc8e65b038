#include "os/linux/gl_probe.h"

#include <cctype>
#include <cstdlib>
#include <string>
#include <string_view>
#include <system_error>

namespace os {
namespace {

// Mesa's reading of a boolean variable: "1", "y", "yes", "t", "true" in any case.
bool MesaTrue(const char* value) {
  if (value == nullptr) return false;
  std::string lower(value);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower == "1" || lower == "y" || lower == "yes" || lower == "t" || lower == "true";
}

bool HasRenderNode(const std::filesystem::path& dri_folder) {
  std::error_code error;
  for (std::filesystem::directory_iterator it(dri_folder, error), end; !error && it != end;
       it.increment(error)) {
    if (std::string_view(it->path().filename().native()).starts_with("renderD")) return true;
  }
  return false;
}

}  // namespace

GlStackProbe ProbeGlStack(const std::filesystem::path& dri_folder) {
  GlStackProbe probe;
  probe.render_node = HasRenderNode(dri_folder);
  // With LIBGL_ALWAYS_SOFTWARE Mesa draws with its software driver, GALLIUM_DRIVER's choice
  // (llvmpipe unless it names another), whatever GPU is there.
  if (MesaTrue(std::getenv("LIBGL_ALWAYS_SOFTWARE"))) {
    const char* driver = std::getenv("GALLIUM_DRIVER");
    probe.renderer = driver != nullptr && *driver != '\0' ? driver : "llvmpipe";
  }
  return probe;
}

}  // namespace os
