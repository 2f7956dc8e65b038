// The trace in the "vornhal" GLib log domain, at message level (printed on standard error).
#pragma once

#include "os/trace.h"

namespace os {

class LogTrace : public Trace {
 public:
  void Address(const std::string& what, const std::string& address) override;
};

}  // namespace os
