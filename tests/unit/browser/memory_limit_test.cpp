// How much memory the web process may take.
#include "browser/rules/memory_limit.h"

#include <gtest/gtest.h>

namespace browser {
namespace {

TEST(MemoryLimit, RoomForAHeavyGameNeverHalfTheMachineAndNeverMoreThanFourGib) {
  const struct {
    std::uint64_t ram_mib;
    std::uint32_t limit;
  } cases[] = {
      {2048, 1024},   // a small machine: half of it
      {4096, 2048},   // half, still short of the games' room
      {8192, 2560},   // room for a 2 GiB game and the launcher
      {12288, 3072},  // a quarter
      {16384, 4096},  // a quarter, which is the most
      {24099, 4096}, {65536, 4096},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WebProcessMemoryLimitMib(c.ram_mib), c.limit) << c.ram_mib << " MiB";
  }
}

TEST(MemoryLimit, AnOverrideIsAWholeNumberOfAtLeast64Mib) {
  EXPECT_EQ(MemoryLimitOverride("300"), 300u);
  EXPECT_EQ(MemoryLimitOverride("64"), 64u);
  for (const char* text : {"", "63", "0", "-5", "300M", " 300", "3e2", "99999999999"}) {
    EXPECT_FALSE(MemoryLimitOverride(text).has_value()) << text;
  }
}

}  // namespace
}  // namespace browser
