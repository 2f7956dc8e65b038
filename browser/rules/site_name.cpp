/*
 * Cuts at the first "://", so a port in the site stays in the name.
 */
#include "browser/rules/site_name.h"

namespace browser {

std::string SiteName(const std::string& site) {
  const std::size_t separator = site.find("://");
  return separator == std::string::npos ? std::string() : site.substr(separator + 3);
}

}  // namespace browser
