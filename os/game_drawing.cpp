/*
 * Reduces the GL probe and the player's switches to one drawing choice, and that choice to at most
 * one setting.
 */
#include "os/game_drawing.h"

namespace os {

bool SoftwareRenderer(std::string_view renderer) {
  for (std::string_view name : {"llvmpipe", "softpipe", "swrast"}) {
    if (renderer.find(name) != std::string_view::npos) return true;
  }
  return false;
}

bool SoftwareGl(const GlStackProbe& probe) {
  return !probe.render_node || SoftwareRenderer(probe.renderer);
}

GameDrawing ChooseGameDrawing(const GameDrawingInput& input) {
  // Presence counts, not value: a switch set to "0" still gives PlayersChoice.
  if (input.disable_compositing_mode || input.force_compositing_mode) {
    return GameDrawing::PlayersChoice;
  }
  if (input.safe_graphics) return GameDrawing::SafeGraphics;
  return input.software_gl ? GameDrawing::ByProcessor : GameDrawing::Accelerated;
}

std::optional<EnvironmentSetting> DrawingSetting(GameDrawing drawing) {
  // SafeGraphics yields nothing here either.
  if (drawing != GameDrawing::ByProcessor) return std::nullopt;
  return EnvironmentSetting{kDisableCompositingMode, "1"};
}

}  // namespace os
