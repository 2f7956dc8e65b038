/*
 * Launches through GIO and logs either outcome, with the address passed through glib::TraceAddress
 * rather than written raw.
 */
#include "os/linux/linux_shell.h"

#include <gio/gio.h>

#include "glib/owned.h"
#include "glib/trace_address.h"

namespace os {

bool LinuxShell::OpenDefault(const std::string& address) {
  GError* raw_error = nullptr;
  const bool opened = g_app_info_launch_default_for_uri(address.c_str(), nullptr, &raw_error);
  // Takes ownership, so both returns free the error; it is null when GIO reported none.
  const glib::GErrorPtr error(raw_error);
  if (!opened || error != nullptr) {
    g_warning("opening %s with the default handler failed: %s", glib::TraceAddress(address).c_str(),
              error != nullptr ? error->message : "no reason given");
    return false;
  }
  g_debug("opened %s with the default handler", glib::TraceAddress(address).c_str());
  return true;
}

}  // namespace os
