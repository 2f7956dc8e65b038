// The start-up sequence: the application object, the three windows in their order, the loop.
#pragma once

#include <cstdint>

#include "framework/application.h"
#include "os/platform.h"

// Creates Form1 (the launcher, main window), Form3 (clean-cache dialog) and Form2 (game
// window) in that order and runs the loop. Whatever escapes is shown in the standard error
// box. Returns the process's exit status: always 0.
int RunLauncher(fw::Application& app, const os::Platform& platform, std::int32_t channel);
