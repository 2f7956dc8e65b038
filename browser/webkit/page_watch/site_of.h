// The site of an address, as browsers group pages for "same site" checks.
#pragma once

#include <string>
#include <string_view>

namespace browser {

// The scheme and the registrable domain, as libsoup works it out from the public suffix list:
// "https://example.co.uk" for "https://login.example.co.uk:8443/x". A host that has none (an IP
// address, localhost, a single name) is its own site: "http://127.0.0.1". Empty for an address
// without a host (file:, data:, about:blank) and for "null" (an opaque origin): such a document
// is of no site, not even its own.
std::string SiteOf(std::string_view address);

}  // namespace browser
