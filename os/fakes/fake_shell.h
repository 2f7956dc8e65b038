// A shell that records the addresses it is asked to open; the test decides whether opening
// succeeds.
#pragma once

#include <string>
#include <vector>

#include "os/shell.h"

namespace os {

class FakeShell : public Shell {
 public:
  // Records the address and answers as the test set.
  bool OpenDefault(const std::string& address) override;

  void SetSucceed(bool succeed) { succeed_ = succeed; }
  const std::vector<std::string>& Opened() const { return opened_; }

 private:
  bool succeed_ = true;
  std::vector<std::string> opened_;
};

}  // namespace os
