// How much memory the engine's web process may take before the engine ends it. Heavy WebGL
// games take 1 to 2 GiB, and the launcher's and the game's pages share the process, so it gets
// 2.5 GiB, or a quarter of the machine's memory where that is more, up to 4 GiB: nothing a
// launcher or a game shows needs more, and a page growing without end is stopped there, long
// before the desktop runs short. It never gets more than half the machine's memory.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace browser {

// The limit in MiB for a machine with ram_mib of memory.
std::uint32_t WebProcessMemoryLimitMib(std::uint64_t ram_mib);

// A limit set by hand (VORNHAL_WEB_MEMORY_LIMIT_MIB, for tests and for machines the rule does
// not suit): a whole number of MiB, at least 64; nothing for any other text.
std::optional<std::uint32_t> MemoryLimitOverride(std::string_view text);

}  // namespace browser
