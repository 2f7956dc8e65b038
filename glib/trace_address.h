// How the platform layers name an address in a trace: by its scheme, host and path only. The
// query, the fragment and any user name or password are left out, since they carry tickets,
// tokens and the machine identifier of the login address; so is the content of data: and
// javascript: addresses.
#pragma once

#include <string>
#include <string_view>

namespace glib {

// "https://user:pw@login.example:8443/a/b?ticket=1#x" gives "https://login.example:8443/a/b";
// "data:text/html,..." gives "data:"; text without a scheme keeps what stands before any "?"
// or "#".
std::string TraceAddress(std::string_view address);

}  // namespace glib
