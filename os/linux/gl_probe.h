// A cheap probe of the GL stack the engine will draw with, taken before any GL library is
// loaded: whether a GPU render node is there, and whether Mesa is told to draw in software.
// It reads one folder and two environment variables: 40-80 microseconds the first time, where
// making a GL context to read its renderer string loads the GL driver into the launcher (on a
// Mesa software stack 35 ms and 60 MiB resident, measured with EGL's surfaceless platform).
#pragma once

#include <filesystem>

#include "os/game_drawing.h"

namespace os {

// The kernel's folder of DRM device nodes.
inline constexpr char kDriNodesFolder[] = "/dev/dri";

// Looks for a `renderD*` node in dri_folder and at LIBGL_ALWAYS_SOFTWARE / GALLIUM_DRIVER.
GlStackProbe ProbeGlStack(const std::filesystem::path& dri_folder);

}  // namespace os
