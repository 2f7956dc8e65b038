// A cheap probe of the GL stack the engine will draw with, taken before any GL library is
// loaded: whether a GPU render node is there, and whether Mesa is told to draw in software.
// It reads one folder and two environment variables (a few microseconds), where creating a GL
// context to read its renderer string would load the driver into the launcher (tens of
// milliseconds and megabytes).
#pragma once

#include <filesystem>

#include "os/game_drawing.h"

namespace os {

// The kernel's folder of DRM device nodes.
inline constexpr char kDriNodesFolder[] = "/dev/dri";

// Looks for a `renderD*` node in dri_folder and at LIBGL_ALWAYS_SOFTWARE / GALLIUM_DRIVER.
GlStackProbe ProbeGlStack(const std::filesystem::path& dri_folder);

}  // namespace os
