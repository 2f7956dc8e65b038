// Who started a navigation, for tests that build one by hand.
#pragma once

#include <string>
#include <utility>

#include "browser/rules/navigation_origin.h"

namespace testing_support {

// The top page or a document of site started it, on a page of top_site; the default referrer.
inline browser::NavigationOrigin Origin(bool top_page, std::string site, std::string top_site) {
  browser::NavigationOrigin origin;
  origin.top_page = top_page;
  origin.site = std::move(site);
  origin.top_site = std::move(top_site);
  return origin;
}

}  // namespace testing_support
