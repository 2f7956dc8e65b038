// Percent-encoding of query values.
#pragma once

#include <string>
#include <string_view>

namespace demo {

// Encodes every byte except the URL's unreserved characters (A-Z a-z 0-9 - . _ ~) as %XX
// with upper-case hex digits, so the value can stand in a query without changing its
// structure (no &, =, #, space or | survives unencoded).
std::string PercentEncode(std::string_view value);

}  // namespace demo
