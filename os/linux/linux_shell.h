// Hands an address to the desktop's default handler for its scheme through GIO.
#pragma once

#include <string>

#include "os/shell.h"

namespace os {

class LinuxShell : public Shell {
 public:
  // GIO starts the handler with the address as one argument; no shell parses it. False, and
  // nothing printed, when no handler could be started.
  bool OpenDefault(const std::string& address) override;
  // GIO's default program for the address's scheme, by its display name.
  std::string DefaultProgramName(const std::string& address) override;
};

}  // namespace os
