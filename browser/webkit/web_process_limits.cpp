#include "browser/webkit/web_process_limits.h"

#include <unistd.h>

#include <cstdint>
#include <optional>

#include "browser/rules/memory_limit.h"

namespace browser {

namespace {

constexpr const char* kLimitVariable = "VORNHAL_WEB_MEMORY_LIMIT_MIB";
// Fractions of the limit: above the first the engine drops what it can rebuild, above the
// second all it can, above the last it ends the process.
constexpr double kConservative = 0.5;
constexpr double kStrict = 0.75;
constexpr double kKill = 1.0;
// How often the engine looks at a web process's memory. Each look reads the process's whole
// memory map (/proc/self/smaps): some 17 ms of processor time for a game's process. Every
// second, that was two thirds of what a hidden game costs (1.5 % of a core, against 1.1 % now);
// a page running away still ends within five seconds.
constexpr double kPollSeconds = 5.0;

std::uint64_t MachineMemoryMib() {
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long page_size = sysconf(_SC_PAGE_SIZE);
  if (pages <= 0 || page_size <= 0) return 0;
  return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(page_size) / (1024 * 1024);
}

}  // namespace

MemoryPressureSettings WebProcessMemorySettings() {
  std::optional<std::uint32_t> limit;
  if (const char* text = g_getenv(kLimitVariable)) {
    limit = MemoryLimitOverride(text);
    if (!limit)
      g_warning("%s=%s is no number of MiB (at least 64): not used", kLimitVariable, text);
  }
  if (!limit) limit = WebProcessMemoryLimitMib(MachineMemoryMib());
  MemoryPressureSettings settings(webkit_memory_pressure_settings_new());
  webkit_memory_pressure_settings_set_memory_limit(settings.get(), *limit);
  // Each threshold must lie below the next one already set: from the top down.
  webkit_memory_pressure_settings_set_kill_threshold(settings.get(), kKill);
  webkit_memory_pressure_settings_set_strict_threshold(settings.get(), kStrict);
  webkit_memory_pressure_settings_set_conservative_threshold(settings.get(), kConservative);
  webkit_memory_pressure_settings_set_poll_interval(settings.get(), kPollSeconds);
  g_debug("web processes may take %u MiB", *limit);
  return settings;
}

void SandboxWebProcesses(WebKitWebContext* context, const std::string& data_dir,
                         const std::string& cache_dir) {
  webkit_web_context_set_sandbox_enabled(context, TRUE);
  webkit_web_context_add_path_to_sandbox(context, data_dir.c_str(), FALSE);
  webkit_web_context_add_path_to_sandbox(context, cache_dir.c_str(), FALSE);
}

}  // namespace browser
