// Where a navigation comes from, as the browser tells the rules that judge it.
#pragma once

#include <string>

namespace browser {

// Where a navigation comes from, as far as the browser can tell, for checks that trust only the
// top page and frames of its own site. top_page: the top document started it, or the program
// did (Navigate), or it is a redirect of the top page's own load. Otherwise site is the site
// (scheme and registrable domain, or the host where there is none) of the document that started
// it, empty when the browser cannot tell. top_site is the site of the top document.
struct NavigationSource {
  bool top_page = false;
  std::string site;
  std::string top_site;
};

}  // namespace browser
