/*
 * Probes the modules folder, then turns that answer, the safe-graphics flag and the variables
 * already present into a list of settings; it returns them and sets nothing itself.
 */
#include "os/graphics_stack.h"

#include <system_error>

namespace os {

bool NvidiaDriverLoaded(const std::filesystem::path& modules_folder) {
  for (const char* module : {"nvidia_drm", "nvidia"}) {
    // With an error_code, is_directory reports failure as false instead of throwing.
    std::error_code error;
    if (std::filesystem::is_directory(modules_folder / module, error)) return true;
  }
  return false;
}

GraphicsStackChoice ChooseGraphicsSettings(const GraphicsStackInput& input) {
  GraphicsStackChoice choice;
  choice.nvidia_driver = NvidiaDriverLoaded(input.modules_folder);
  if ((choice.nvidia_driver || input.safe_graphics) && !input.dmabuf_renderer) {
    choice.settings.push_back({kDisableDmabufRenderer, "1"});
  }
  if (input.safe_graphics && !input.compositing_mode) {
    choice.settings.push_back({kDisableCompositingMode, "1"});
  }
  return choice;
}

}  // namespace os
