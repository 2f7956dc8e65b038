// What the engine's web processes, which run the pages' scripts, are held to:
//   - a sandbox (bubblewrap, with xdg-dbus-proxy between them and the session bus): the page
//     process sees no more of the player's files than the program's own data and cache
//     folders, so an exploit in an advertisement cannot read the player's keys or shell files;
//   - a memory limit (WebProcessMemoryLimitMib for this machine, or VORNHAL_WEB_MEMORY_LIMIT_MIB),
//     looked at every five seconds: over it the engine ends the process, and the browser
//     reports the page as ended for its memory.
// Run as root the engine refuses to start a sandbox: there
// WEBKIT_DISABLE_SANDBOX_THIS_IS_DANGEROUS=1 must be set, as the engine itself says.
#pragma once

#include <webkit2/webkit2.h>

#include <string>

#include "glib/owned.h"

namespace browser {

using MemoryPressureSettings =
    glib::Owned<WebKitMemoryPressureSettings, webkit_memory_pressure_settings_free>;

// The web processes' memory settings for this machine.
MemoryPressureSettings WebProcessMemorySettings();

// Turns the sandbox on for context's web processes, with data_dir and cache_dir open to them.
void SandboxWebProcesses(WebKitWebContext* context, const std::string& data_dir,
                         const std::string& cache_dir);

}  // namespace browser
