// GetTickCount on Linux: milliseconds of CLOCK_MONOTONIC, wrapping at 2^32.
#pragma once

#include "os/clock.h"

namespace os {

class MonotonicClock : public Clock {
 public:
  std::uint32_t TickCount() override;
};

}  // namespace os
