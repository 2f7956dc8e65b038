// The runtime's orderly process exit.
#pragma once

#include <functional>

namespace os {

class ProcessExit {
 public:
  virtual ~ProcessExit() = default;
  // Ends the process with the status after the registered clean-up ran; returns only in tests.
  virtual void Exit(int status) = 0;
};

}  // namespace os
