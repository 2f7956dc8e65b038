// Text made safe for where the demo pages put it: HTML text and attributes, query values.
#pragma once

#include <string>
#include <string_view>

namespace demo {

// Escapes the characters that carry meaning in HTML text and in quoted attribute values
// (& < > " ' as entities, control characters as character references), so the result is safe
// in either place.
std::string HtmlEscape(std::string_view text);

// Encodes every byte except the URL's unreserved characters (A-Z a-z 0-9 - . _ ~) as %XX with
// upper-case hex digits, so the value can stand in a query without changing its structure (no
// &, =, #, space or | survives unencoded).
std::string PercentEncode(std::string_view value);

}  // namespace demo
