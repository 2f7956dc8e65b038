/*
 * Works out a memory limit from the machine's memory and separately parses one set by hand; the
 * parsed value is not held to kMost.
 */
#include "browser/rules/memory_limit.h"

#include <algorithm>
#include <charconv>

namespace browser {

namespace {

constexpr std::uint64_t kRoomForGames = 2560;  // MiB
constexpr std::uint64_t kMost = 4096;
constexpr std::uint32_t kLeastOverride = 64;

}  // namespace

std::uint32_t WebProcessMemoryLimitMib(std::uint64_t ram_mib) {
  // 4096 MiB gives max(1024, 2048) = 2048; 8192 gives 2560; 32768 gives 8192, cut to 4096.
  const std::uint64_t wanted = std::max(ram_mib / 4, std::min(kRoomForGames, ram_mib / 2));
  return static_cast<std::uint32_t>(std::min(wanted, kMost));
}

std::optional<std::uint32_t> MemoryLimitOverride(std::string_view text) {
  std::uint32_t value = 0;
  const char* end = text.data() + text.size();
  const auto [at, error] = std::from_chars(text.data(), end, value);
  // from_chars stops at the first non-digit, so "512M" leaves `at` short of `end`.
  if (text.empty() || error != std::errc() || at != end || value < kLeastOverride) {
    return std::nullopt;
  }
  return value;
}

}  // namespace browser
