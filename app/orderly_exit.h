// The runtime's orderly exit: flushes the standard streams and ends the process through
// std::exit, so registered clean-up runs. The web views' helper processes end with the
// connection to this process.
#pragma once

#include "os/process_exit.h"

class OrderlyExit : public os::ProcessExit {
 public:
  [[noreturn]] void Exit(int status) override;
};
