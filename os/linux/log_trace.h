// The trace in the "vornhal" GLib log domain, at debug level: what it records (a launch address
// refused, say) is the program keeping to its rules, no fault (G_MESSAGES_DEBUG=vornhal prints
// it).
#pragma once

#include "os/trace.h"

namespace os {

class LogTrace : public Trace {
 public:
  void Address(const std::string& what, const std::string& address) override;
};

}  // namespace os
