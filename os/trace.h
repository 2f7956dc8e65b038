// The program's trace of choices its own code makes about addresses (a launch address it
// refused, say). The product writes them to the "vornhal" log domain, naming the address by its
// scheme, host and path only; tests record them.
#pragma once

#include <string>

namespace os {

class Trace {
 public:
  virtual ~Trace() = default;
  // One line: what happened, then the address it happened to.
  virtual void Address(const std::string& what, const std::string& address) = 0;
};

}  // namespace os
