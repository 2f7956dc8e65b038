// How the game window's page is drawn: with the engine's accelerated compositing (GL) or by the
// processor. On a software GL stack (no GPU render node, or Mesa told to draw in software) the
// engine's GL compositing runs on the processor too and costs the game frames, so no view of the
// program composites with GL there; on a GPU the game keeps the accelerated path.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "os/graphics_stack.h"

namespace os {

// The engine's switch that forces compositing on; with WEBKIT_DISABLE_COMPOSITING_MODE
// (os/graphics_stack.h) one of the two compositing switches a player may set.
inline constexpr char kForceCompositingMode[] = "WEBKIT_FORCE_COMPOSITING_MODE";

// What the probe of the GL stack found (see os/linux/gl_probe.h).
struct GlStackProbe {
  bool render_node = false;  // a GPU render node (/dev/dri/renderD*) is there
  std::string renderer;      // the software renderer Mesa is told to use, else empty
};

// Whether GL is drawn by the processor: no render node, or a software renderer (llvmpipe,
// softpipe, swrast) named.
bool SoftwareGl(const GlStackProbe& probe);

// Whether a renderer name is one of Mesa's processor renderers.
bool SoftwareRenderer(std::string_view renderer);

struct GameDrawingInput {
  bool software_gl = false;
  bool safe_graphics = false;                           // --safe-graphics
  std::optional<std::string> disable_compositing_mode;  // the player's, as found
  std::optional<std::string> force_compositing_mode;    // the player's, as found
};

enum class GameDrawing {
  Accelerated,    // the engine's default for the game: hardware acceleration always
  ByProcessor,    // software GL: compositing off for every view, the game's too
  SafeGraphics,   // --safe-graphics: compositing off for every view, the game's too
  PlayersChoice,  // the player set a compositing switch: the engine follows it
};

// The player's compositing switches win, then --safe-graphics, then the stack.
GameDrawing ChooseGameDrawing(const GameDrawingInput& input);

// The engine switch that choice sets before the engine starts, if any. On a software GL stack
// the engine's compositing goes off for every view: besides the game's frames, its UI process
// then brings up no GL display before the first view's web process starts (some 70 ms of a
// start-up of 0.35 s here), and a page window draws as the launcher and the game do.
// --safe-graphics sets its switches through ChooseGraphicsSettings.
std::optional<EnvironmentSetting> DrawingSetting(GameDrawing drawing);

// Whether the game view asks for hardware acceleration under that choice.
inline bool GameHardwareAcceleration(GameDrawing drawing) {
  return drawing == GameDrawing::Accelerated || drawing == GameDrawing::PlayersChoice;
}

}  // namespace os
