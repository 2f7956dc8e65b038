// Hands an address to the desktop's default handler for it.
#pragma once

#include <string>

namespace os {

class Shell {
 public:
  virtual ~Shell() = default;
  // Opens the address with its default handler (an argument vector, never a shell string).
  // False when nothing could open it.
  virtual bool OpenDefault(const std::string& address) = 0;
  // The name the desktop shows for the program that would open the address ("" when none
  // would).
  virtual std::string DefaultProgramName(const std::string& address) = 0;
};

}  // namespace os
