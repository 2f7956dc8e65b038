// The engine's renderer switches set in this process's environment, where the engine and its
// helper processes (web, network) read them when they start.
#pragma once

#include "os/game_drawing.h"

namespace os {

// Probes the kernel's modules and the GL stack, chooses the switches (see os/graphics_stack.h)
// and sets them, and says how the game window's page is drawn (os/game_drawing.h). Call before
// GTK and the engine start, while the process has one thread (setenv). The choice is traced
// once.
GameDrawing PrepareGraphicsEnvironment(bool safe_graphics);

}  // namespace os
