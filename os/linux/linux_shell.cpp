/*
 * Passes addresses to GIO, and puts them in the log only through glib::TraceAddress.
 */
#include "os/linux/linux_shell.h"

#include <gio/gio.h>

#include "glib/owned.h"
#include "glib/trace_address.h"

namespace os {

bool LinuxShell::OpenDefault(const std::string& address) {
  GError* raw_error = nullptr;
  const bool opened = g_app_info_launch_default_for_uri(address.c_str(), nullptr, &raw_error);
  // Owns the error from here on, so both returns release it.
  const glib::GErrorPtr error(raw_error);
  if (!opened || error != nullptr) {
    g_warning("opening %s with the default handler failed: %s", glib::TraceAddress(address).c_str(),
              error != nullptr ? error->message : "no reason given");
    return false;
  }
  g_debug("opened %s with the default handler", glib::TraceAddress(address).c_str());
  return true;
}

std::string LinuxShell::DefaultProgramName(const std::string& address) {
  const glib::GCharPtr scheme(g_uri_parse_scheme(address.c_str()));
  // Text without a scheme, such as "readme.txt", has no handler to look up and gives an empty
  // name.
  if (!scheme) return {};
  const glib::GObjectPtr<GAppInfo> program =
      glib::Adopt(g_app_info_get_default_for_uri_scheme(scheme.get()));
  if (!program) return {};
  // The name belongs to program, so it is copied into the result before program is released.
  const char* name = g_app_info_get_display_name(program.get());
  return name ? name : "";
}

}  // namespace os
