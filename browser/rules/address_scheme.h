// What kind of address a text is, by its scheme: one the browser shows itself, one that belongs
// to another program (mailto:, a messenger's own scheme), an absolute web address, or the empty
// page.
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

// An absolute http or https address: the scheme in any letter case, "//" and a host (what
// stands after any user name and before any port, up to the path, query or fragment).
bool IsAbsoluteWebAddress(std::string_view address);
// The same test as an ECMAScript regular expression, to be matched ignoring letter case: for
// the program's scripts that must decide it inside the page.
extern const char* const kAbsoluteWebAddressPattern;

// The empty page.
inline constexpr const char* kBlankPage = "about:blank";
// The address is the empty page's, exactly.
bool IsBlankPage(std::string_view address);
// The address names no page of its own: the empty page, or none at all.
bool NamesNoPage(std::string_view address);

}  // namespace browser
