// A view's load that failed: what the failure was, in the trace, and the address, which the
// view loads again by itself as LoadRetry rules: once GLib's network monitor reports the network
// available again (network-changed), or once after a short pause. Loads that were stopped (by
// the program, the page or a download) are no failures and are only traced at debug level.
#pragma once

#include <gio/gio.h>

#include <functional>
#include <optional>
#include <string>

#include "browser/rules/load_retry.h"
#include "glib/signal_connection.h"
#include "glib/source_id.h"

namespace browser {

// What a load-failed error of the engine is: none for a load that was stopped, not failed.
std::optional<LoadFault> FaultOf(const GError* error);

class FailedLoad {
 public:
  // Called when the failed address is to be loaded again.
  using Reload = std::function<void(const std::string& address)>;

  explicit FailedLoad(Reload reload);
  FailedLoad(const FailedLoad&) = delete;
  FailedLoad& operator=(const FailedLoad&) = delete;

  // The load of address failed with error for why: traced as a warning with the engine's error,
  // and kept for a retry.
  void Failed(const std::string& address, LoadFault why, const GError* error);
  // A page committed: nothing is waiting to be loaded again.
  void Committed();
  // The address that failed, until a page commits.
  const std::optional<std::string>& Address() const { return address_; }

 private:
  static void OnNetworkChanged(GNetworkMonitor* monitor, gboolean available, gpointer self);
  static gboolean OnPauseEnded(gpointer self);
  void ReloadNow();

  Reload reload_;
  LoadRetry rule_;
  std::optional<std::string> address_;
  glib::SourceId pause_;
  glib::SignalConnection network_;
};

}  // namespace browser
