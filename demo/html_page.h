// The frame every demo page shares: document head, the dark theme and a body.
#pragma once

#include <string>
#include <string_view>

namespace demo {

// A complete UTF-8 HTML document. `title` is plain text (escaped here); `body`, `page_css`
// and `body_attributes` (attributes of the body element, e.g. ` data-x="1"`) are markup made
// by the page builders, which escape every value they put in. Nothing in the document loads
// an outside resource.
std::string HtmlPage(std::string_view title, std::string_view body, std::string_view page_css = {},
                     std::string_view body_attributes = {});

}  // namespace demo
