/*
 * Reads the two switches from the environment, lets ChooseGraphicsSettings decide, and applies the
 * result with setenv. The values found beforehand stay in input, so the closing debug line can
 * tell what was set here from what the player had set. A failed setenv is logged and the loop goes
 * on to the next setting.
 */
#include "os/linux/graphics_environment.h"

#include <glib.h>

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <string>

#include "os/graphics_stack.h"

namespace os {
namespace {

// Keeps unset (nullopt) apart from set but empty, because even an empty value counts as the
// player's choice.
std::optional<std::string> Variable(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

}  // namespace

void PrepareGraphicsEnvironment(bool safe_graphics) {
  GraphicsStackInput input;
  input.modules_folder = kSystemModulesFolder;
  input.dmabuf_renderer = Variable(kDisableDmabufRenderer);
  input.compositing_mode = Variable(kDisableCompositingMode);
  input.safe_graphics = safe_graphics;
  const GraphicsStackChoice choice = ChooseGraphicsSettings(input);

  std::string set;
  for (const EnvironmentSetting& setting : choice.settings) {
    if (setenv(setting.name.c_str(), setting.value.c_str(), 1) != 0) {
      g_warning("%s cannot be set: %s", setting.name.c_str(), g_strerror(errno));
      continue;
    }
    set += " " + setting.name + "=" + setting.value;
  }
  std::string kept;
  for (const auto& [name, value] : {std::pair{kDisableDmabufRenderer, input.dmabuf_renderer},
                                    std::pair{kDisableCompositingMode, input.compositing_mode}}) {
    if (value) kept += std::string(" ") + name + "=" + *value;
  }
  // The temporary joined string lives until the call ends, so its c_str() stays valid here.
  g_debug("graphics stack: %s%s; %s%s%s",
          choice.nvidia_driver ? "NVIDIA's proprietary driver loaded" : "no NVIDIA driver module",
          safe_graphics ? ", --safe-graphics" : "", set.empty() ? "nothing set" : "set",
          set.c_str(), kept.empty() ? "" : ("; set by the player:" + kept).c_str());
}

}  // namespace os
