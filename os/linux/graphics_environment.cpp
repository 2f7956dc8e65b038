/*
 * Reads the player's own switches, lets ChooseGraphicsSettings and ChooseGameDrawing decide from
 * them and from the probes, then writes the outcome into the process environment. The player's
 * values are read before anything is set, so the trace can list them apart from what was set here.
 * The returned drawing mode is the one whose setting was exported.
 */
#include "os/linux/graphics_environment.h"

#include <glib.h>

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "os/graphics_stack.h"
#include "os/linux/gl_probe.h"

namespace os {
namespace {

// Copies the value, since a later setenv may change or free what getenv points to. A variable set
// to nothing yields an empty string, distinct from nullopt for an unset one.
std::optional<std::string> Variable(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

const char* Words(GameDrawing drawing) {
  switch (drawing) {
    case GameDrawing::Accelerated:
      return "game window accelerated";
    case GameDrawing::ByProcessor:
      return "software GL: no view composited with GL";
    case GameDrawing::SafeGraphics:
      return "game window without hardware acceleration (--safe-graphics)";
    case GameDrawing::PlayersChoice:
      return "game window as the player's compositing switch says";
  }
  // Reached only by a value outside the enumerators; the trace's %s still gets a valid string.
  return "";
}

}  // namespace

GameDrawing PrepareGraphicsEnvironment(bool safe_graphics) {
  GraphicsStackInput input;
  input.modules_folder = kSystemModulesFolder;
  input.dmabuf_renderer = Variable(kDisableDmabufRenderer);
  input.compositing_mode = Variable(kDisableCompositingMode);
  input.safe_graphics = safe_graphics;
  const GraphicsStackChoice choice = ChooseGraphicsSettings(input);
  const GlStackProbe gl = ProbeGlStack(kDriNodesFolder);
  GameDrawingInput game;
  game.software_gl = SoftwareGl(gl);
  game.safe_graphics = safe_graphics;
  game.disable_compositing_mode = input.compositing_mode;
  game.force_compositing_mode = Variable(kForceCompositingMode);
  const GameDrawing drawing = ChooseGameDrawing(game);

  // The drawing setting goes last, so should two settings share a name, its value is the one that
  // stays.
  std::vector<EnvironmentSetting> settings = choice.settings;
  if (const std::optional<EnvironmentSetting> drawing_setting = DrawingSetting(drawing)) {
    settings.push_back(*drawing_setting);
  }
  std::string set;
  for (const EnvironmentSetting& setting : settings) {
    // The 1 lets setenv replace an existing value. A failed setting is skipped, so the trace names
    // only those that took effect.
    if (setenv(setting.name.c_str(), setting.value.c_str(), 1) != 0) {
      g_warning("%s cannot be set: %s", setting.name.c_str(), g_strerror(errno));
      continue;
    }
    set += " " + setting.name + "=" + setting.value;
  }
  std::string kept;
  for (const auto& [name, value] :
       {std::pair{kDisableDmabufRenderer, input.dmabuf_renderer},
        std::pair{kDisableCompositingMode, input.compositing_mode},
        std::pair{kForceCompositingMode, game.force_compositing_mode}}) {
    if (value) kept += std::string(" ") + name + "=" + *value;
  }
  const std::string gl_words =
      std::string(gl.render_node ? "a GPU render node" : "no render node") +
      (gl.renderer.empty() ? "" : ", Mesa told to draw with " + gl.renderer);
  // Both lists begin each item with a space, so "set" followed by " A=1" prints as "set A=1".
  g_debug("graphics stack: %s, %s%s; %s%s%s; %s",
          choice.nvidia_driver ? "NVIDIA's proprietary driver loaded" : "no NVIDIA driver module",
          gl_words.c_str(), safe_graphics ? ", --safe-graphics" : "",
          set.empty() ? "nothing set" : "set", set.c_str(),
          kept.empty() ? "" : ("; set by the player:" + kept).c_str(), Words(drawing));
  return drawing;
}

}  // namespace os
