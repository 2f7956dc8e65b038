// GetTickCount: milliseconds of a monotonic clock, wrapping at 2^32.
#pragma once

#include <cstdint>

namespace os {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual std::uint32_t TickCount() = 0;
};

}  // namespace os
