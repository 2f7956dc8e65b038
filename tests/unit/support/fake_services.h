// Small test doubles of OS services that the windows use.
#pragma once

#include <cstdint>
#include <vector>

#include "os/clock.h"
#include "os/process_exit.h"

namespace testing_support {

// GetTickCount under the test's control.
class FakeClock : public os::Clock {
 public:
  std::uint32_t TickCount() override { return now; }
  std::uint32_t now = 0;
};

// Records exit requests instead of ending the test process.
class RecordingExit : public os::ProcessExit {
 public:
  void Exit(int status) override { statuses.push_back(status); }
  std::vector<int> statuses;
};

}  // namespace testing_support
