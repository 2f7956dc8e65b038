/*
 * Answers shell calls from memory, so no program is started.
 */
#include "os/fakes/fake_shell.h"

namespace os {

bool FakeShell::OpenDefault(const std::string& address) {
  opened_.push_back(address);
  return succeed_;
}

std::string FakeShell::DefaultProgramName(const std::string& address) {
  // Without a colon, the whole address is the key.
  const auto found = programs_.find(address.substr(0, address.find(':')));
  return found == programs_.end() ? std::string() : found->second;
}

}  // namespace os
