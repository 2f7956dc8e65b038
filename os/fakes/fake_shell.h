// A shell that records the addresses it is asked to open; the test decides whether opening
// succeeds.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "os/shell.h"

namespace os {

class FakeShell : public Shell {
 public:
  // Records the address and answers as the test set.
  bool OpenDefault(const std::string& address) override;
  // The program set for the address's scheme, "" for the others.
  std::string DefaultProgramName(const std::string& address) override;
  void SetProgram(const std::string& scheme, const std::string& name) { programs_[scheme] = name; }

  void SetSucceed(bool succeed) { succeed_ = succeed; }
  const std::vector<std::string>& Opened() const { return opened_; }

 private:
  bool succeed_ = true;
  std::vector<std::string> opened_;
  std::map<std::string, std::string> programs_;
};

}  // namespace os
