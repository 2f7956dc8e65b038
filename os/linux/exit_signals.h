// SIGTERM, SIGHUP and SIGINT (a desktop logout, a closed terminal, Ctrl+C) as requests to
// leave: they are taken off the default action (ending the process at once) and delivered on
// the main loop, where the program ends in order.
#pragma once

#include <functional>

#include "glib/source_id.h"

namespace os {

class ExitSignals {
 public:
  explicit ExitSignals(std::function<void()> on_exit_request);
  ExitSignals(const ExitSignals&) = delete;
  ExitSignals& operator=(const ExitSignals&) = delete;

 private:
  std::function<void()> on_exit_request_;
  glib::SourceId term_;
  glib::SourceId hangup_;
  glib::SourceId interrupt_;
};

}  // namespace os
