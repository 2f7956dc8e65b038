// What kind of address a text is, by its scheme: one the browser shows itself, one that belongs
// to another program (mailto:, a messenger's own scheme), or an absolute web address.
#pragma once

#include <string>
#include <string_view>

namespace browser {

// The address's scheme in lower case ("mailto" for "MAILTO:x"); empty when the text does not
// start with one (a relative address, say).
std::string SchemeOf(std::string_view address);

// Whether the browser shows addresses of this scheme itself: http, https, about, data, blob,
// file and javascript, and addresses without a scheme (relative to the page). Any other scheme
// is handled by another program of the desktop.
bool ShownByBrowser(std::string_view address);

// An absolute http or https address: the scheme, "//" and a host.
bool IsAbsoluteWebAddress(std::string_view address);

}  // namespace browser
