// Keeps the trace lines the code under test writes, address whole, in order.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "os/trace.h"

namespace os {

class RecordingTrace : public Trace {
 public:
  void Address(const std::string& what, const std::string& address) override {
    lines.emplace_back(what, address);
  }
  std::vector<std::pair<std::string, std::string>> lines;
};

}  // namespace os
