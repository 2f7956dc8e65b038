// When a page that failed to load is tried again by the program itself. A page that could not
// reach its server (no network, connection refused, name not found, timed out) waits for the
// network to come back and is then loaded once more; a load that failed for another reason is
// tried once more after kPauseMs. Every other retry is the player's (F5): the program never
// loads a failing page again and again on its own. A page that commits starts the rule afresh.
#pragma once

#include <cstdint>

namespace browser {

// Why a load failed, as far as the rule is concerned.
enum class LoadFault {
  NoConnection,  // the server was not reached: no network, refused, not found, timed out
  Other,         // anything else the engine reports as a failed load
};

class LoadRetry {
 public:
  // The pause before the one retry of a load that failed for another reason than the network.
  static constexpr std::uint32_t kPauseMs = 2000;

  enum class Next {
    Nothing,          // the notice stays until the player asks
    AfterPause,       // load the address again after kPauseMs, then call PauseEnded
    WhenNetworkBack,  // load it again when the network is reported available
  };

  // A load failed for why; says what the program does about it by itself.
  Next Failed(LoadFault why);
  // The network is reported available again: true when the failed page loads again now.
  bool NetworkAvailable();
  // The pause asked for by Failed has passed: true when the failed page loads again now.
  bool PauseEnded();
  // A page committed: whatever failed before is over.
  void Committed();

 private:
  bool waiting_for_network_ = false;
  bool pause_running_ = false;
  // The one retry after a pause has been used since the last page committed.
  bool paused_retry_used_ = false;
};

}  // namespace browser
