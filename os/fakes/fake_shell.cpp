/*
 * Logs every address in order, including those answered with failure.
 */
#include "os/fakes/fake_shell.h"

namespace os {

bool FakeShell::OpenDefault(const std::string& address) {
  opened_.push_back(address);
  return succeed_;
}

}  // namespace os
