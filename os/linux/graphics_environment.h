// The engine's renderer switches set in this process's environment, where the engine and its
// helper processes (web, network) read them when they start.
#pragma once

namespace os {

// Probes the kernel's modules, chooses the switches (see os/graphics_stack.h) and sets them.
// Call before GTK and the engine start, while the process has one thread (setenv). The choice
// is traced once.
void PrepareGraphicsEnvironment(bool safe_graphics);

}  // namespace os
