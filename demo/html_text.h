// Turning untrusted text into HTML that shows it literally.
#pragma once

#include <string>
#include <string_view>

namespace demo {

// Escapes the five characters that carry meaning in HTML text and in quoted attribute
// values (& < > " '), so the result is safe in either place.
std::string HtmlEscape(std::string_view text);

}  // namespace demo
