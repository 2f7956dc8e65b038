// The partner pages behind the launcher's four link buttons.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace demo {

struct LinkSite {
  std::string_view path;     // below the server's base address
  std::string_view heading;  // the page's heading
  std::string_view content;  // fixed markup under the heading
};

// Game site, top-up, customer service and forum, in the order of the launcher's buttons.
std::span<const LinkSite> LinkSites();

// The site served at `path`, or nullptr.
const LinkSite* FindLinkSite(std::string_view path);

std::string LinkSitePage(const LinkSite& site);

}  // namespace demo
