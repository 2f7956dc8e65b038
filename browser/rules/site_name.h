// A site ("https://partner.example", as SiteOf gives it) the way a player reads it in the
// program's questions, titles and notices: "partner.example".
#pragma once

#include <string>

namespace browser {

// The site without its scheme; "" for no site.
std::string SiteName(const std::string& site);

}  // namespace browser
