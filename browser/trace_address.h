// How a trace names an address: scheme, host (with port) and path only. Queries and fragments
// carry tickets, tokens and user names; user names and passwords before the host too.
#pragma once

#include <string>
#include <string_view>

namespace browser {

// "https://user:pw@host:8443/a/b?t=1#x" gives "https://host:8443/a/b"; an address without a
// host ("data:...", "javascript:...") gives its scheme alone ("data:"), "blob:" the traced form
// of the address it holds, "about:blank" stays as it is.
std::string AddressForTrace(std::string_view address);

}  // namespace browser
