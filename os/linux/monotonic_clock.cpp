/*
 * Narrows steady-clock milliseconds to 32 bits, so a count of 4,294,967,301 reads as 5.
 */
#include "os/linux/monotonic_clock.h"

#include <chrono>

namespace os {

std::uint32_t MonotonicClock::TickCount() {
  const auto since_boot = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<std::uint32_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(since_boot).count());
}

}  // namespace os
