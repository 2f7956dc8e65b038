/*
 * Sorts the engine's load errors into stopped, server not reached and other failures, and loads a
 * failed address again when the retry rule says so. Failed keeps the address and asks the rule
 * what comes next; a timer or the network monitor's signal then asks the rule once more before the
 * reload runs. A committed page drops the address, the timer and the rule's wait together. The
 * callbacks get a plain pointer to the object, so it must stay at one place in memory.
 */
#include "browser/webkit/page_end/failed_load.h"

#include <webkit2/webkit2.h>

#include <utility>

#include "glib/trace_address.h"

namespace browser {

namespace {

// The server was not reached: the network, the name or the server itself is not there.
bool Unreachable(const GError* error) {
  // Reads the error without a null check; FaultOf has dealt with null before it calls this.
  if (error->domain == G_RESOLVER_ERROR) return true;
  if (g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_TRANSPORT)) return true;
  if (error->domain != G_IO_ERROR) return false;
  switch (error->code) {
    case G_IO_ERROR_CONNECTION_REFUSED:
    case G_IO_ERROR_TIMED_OUT:
    case G_IO_ERROR_NETWORK_UNREACHABLE:
    case G_IO_ERROR_HOST_UNREACHABLE:
    case G_IO_ERROR_HOST_NOT_FOUND:
    case G_IO_ERROR_NOT_CONNECTED:
    case G_IO_ERROR_PROXY_FAILED:
      return true;
    default:
      return false;
  }
}

}  // namespace

std::optional<LoadFault> FaultOf(const GError* error) {
  if (error == nullptr) return LoadFault::Other;
  // Stopped by the program or the page, or turned into a download: no failure.
  if (g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED) ||
      g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED) ||
      g_error_matches(error, WEBKIT_POLICY_ERROR,
                      WEBKIT_POLICY_ERROR_FRAME_LOAD_INTERRUPTED_BY_POLICY_CHANGE)) {
    return std::nullopt;
  }
  return Unreachable(error) ? LoadFault::NoConnection : LoadFault::Other;
}

FailedLoad::FailedLoad(Reload reload)
    : reload_(std::move(reload)),
      network_(g_network_monitor_get_default(), "network-changed", G_CALLBACK(OnNetworkChanged),
               this) {}

void FailedLoad::Failed(const std::string& address, LoadFault why, const GError* error) {
  g_warning("load of %s failed (%s): %s", glib::TraceAddress(address).c_str(),
            why == LoadFault::NoConnection ? "server not reached" : "page not loaded",
            error ? error->message : "");
  address_ = address;
  // A newer failure replaces the pause of the one before, so two timers never run for one view.
  pause_.Remove();
  switch (rule_.Failed(why)) {
    case LoadRetry::Next::AfterPause:
      pause_.Set(g_timeout_add(LoadRetry::kPauseMs, OnPauseEnded, this));
      break;
    // No timer is needed here: OnNetworkChanged is connected for the object's whole life and finds
    // the address kept above.
    case LoadRetry::Next::WhenNetworkBack:
      g_debug("%s is loaded again when the network is back", glib::TraceAddress(address).c_str());
      break;
    case LoadRetry::Next::Nothing:
      break;
  }
}

void FailedLoad::Committed() {
  address_.reset();
  pause_.Remove();
  rule_.Committed();
}

void FailedLoad::OnNetworkChanged(GNetworkMonitor*, gboolean available, gpointer self) {
  auto* failed = static_cast<FailedLoad*>(self);
  // The signal also comes when the network goes away, and when no load has failed; neither reaches
  // the rule.
  if (!available || !failed->address_) return;
  if (failed->rule_.NetworkAvailable()) {
    g_debug("the network is back: loading %s again", glib::TraceAddress(*failed->address_).c_str());
    failed->ReloadNow();
  }
}

gboolean FailedLoad::OnPauseEnded(gpointer self) {
  auto* failed = static_cast<FailedLoad*>(self);
  // This source ends by its return value. Its id is dropped before the reload, because a reload
  // that fails at once calls Failed, which removes the pause it holds and may set a new one.
  failed->pause_.Forget();
  // The rule is told that the pause is over even when no address is left.
  if (failed->rule_.PauseEnded() && failed->address_) {
    g_debug("loading %s once more", glib::TraceAddress(*failed->address_).c_str());
    failed->ReloadNow();
  }
  return G_SOURCE_REMOVE;
}

void FailedLoad::ReloadNow() {
  // The reload may fail at once and come back here: the address is taken first.
  const std::string address = *address_;
  reload_(address);
}

}  // namespace browser
