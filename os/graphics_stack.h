// The engine's renderer switches for the graphics stack it will draw on, chosen before it
// starts. The engine's DMA-BUF renderer leaves pages blank on NVIDIA's proprietary driver, so
// there it is turned off; a player whose stack fails even then asks for compositing to be
// turned off too. A switch the player set in the environment is never changed.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace os {

// The engine's switches (environment variables its UI process and helpers read at start).
inline constexpr char kDisableDmabufRenderer[] = "WEBKIT_DISABLE_DMABUF_RENDERER";
inline constexpr char kDisableCompositingMode[] = "WEBKIT_DISABLE_COMPOSITING_MODE";

// Where the kernel lists its loaded modules, one folder each. Read directly: /proc/modules
// may be hidden, as in containers.
inline constexpr char kSystemModulesFolder[] = "/sys/module";

// Whether NVIDIA's proprietary driver is loaded: a `nvidia_drm` or `nvidia` folder in the
// modules folder. A missing or unreadable folder says no.
bool NvidiaDriverLoaded(const std::filesystem::path& modules_folder);

struct EnvironmentSetting {
  std::string name;
  std::string value;
  bool operator==(const EnvironmentSetting&) const = default;
};

struct GraphicsStackInput {
  std::filesystem::path modules_folder;
  std::optional<std::string> dmabuf_renderer;   // the WEBKIT_DISABLE_DMABUF_RENDERER found
  std::optional<std::string> compositing_mode;  // the WEBKIT_DISABLE_COMPOSITING_MODE found
  bool safe_graphics = false;                   // --safe-graphics
};

struct GraphicsStackChoice {
  bool nvidia_driver = false;
  // What to set before the engine starts; empty on stacks that draw as they are.
  std::vector<EnvironmentSetting> settings;
  bool operator==(const GraphicsStackChoice&) const = default;
};

// The DMA-BUF renderer goes off on NVIDIA's driver or with --safe-graphics, compositing with
// --safe-graphics; each only where the player has not set that variable (to any value).
GraphicsStackChoice ChooseGraphicsSettings(const GraphicsStackInput& input);

}  // namespace os
