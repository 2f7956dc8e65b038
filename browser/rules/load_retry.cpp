#include "browser/rules/load_retry.h"

namespace browser {

LoadRetry::Next LoadRetry::Failed(LoadFault why) {
  pause_running_ = false;
  if (why == LoadFault::NoConnection) {
    // Trying again before the network is back would fail the same way.
    waiting_for_network_ = true;
    return Next::WhenNetworkBack;
  }
  waiting_for_network_ = false;
  if (paused_retry_used_) return Next::Nothing;
  paused_retry_used_ = true;
  pause_running_ = true;
  return Next::AfterPause;
}

bool LoadRetry::NetworkAvailable() {
  if (!waiting_for_network_) return false;
  // Once per failure: a further change of the network finds the rule waiting only if this
  // retry fails for the network again.
  waiting_for_network_ = false;
  return true;
}

bool LoadRetry::PauseEnded() {
  const bool retry = pause_running_;
  pause_running_ = false;
  return retry;
}

void LoadRetry::Committed() {
  waiting_for_network_ = false;
  pause_running_ = false;
  paused_retry_used_ = false;
}

}  // namespace browser
