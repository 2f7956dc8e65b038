/*
 * Writes each address to GLib's debug log after passing it through glib::TraceAddress.
 */
#include "os/linux/log_trace.h"

#include <glib.h>

#include "glib/trace_address.h"

namespace os {

void LogTrace::Address(const std::string& what, const std::string& address) {
  g_debug("%s: %s", what.c_str(), glib::TraceAddress(address).c_str());
}

}  // namespace os
