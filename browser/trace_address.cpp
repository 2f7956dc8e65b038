/*
 * Takes the address apart from the left: the scheme is split off, query and fragment are dropped,
 * and the scheme then decides how much of the remainder is kept.
 */
#include "browser/trace_address.h"

namespace browser {

std::string AddressForTrace(std::string_view address) {
  const std::size_t colon = address.find(':');
  // A colon after a slash, question mark or hash is no scheme's end: "/a?t=1:2" is relative and
  // gives an empty result.
  if (colon == std::string_view::npos || address.find_first_of("/?#") < colon) return "";
  const std::string_view scheme = address.substr(0, colon);
  std::string_view rest = address.substr(colon + 1);
  // Cut before the scheme is looked at, so "blob:" and "about:" addresses lose their query as
  // well.
  rest = rest.substr(0, rest.find_first_of("?#"));
  if (scheme == "blob") return "blob:" + AddressForTrace(rest);
  if (scheme == "about") return std::string(address.substr(0, colon + 1 + rest.size()));
  if (!rest.starts_with("//")) return std::string(scheme) + ":";
  rest.remove_prefix(2);
  const std::size_t path = rest.find('/');
  std::string_view authority = rest.substr(0, path);
  const std::size_t at = authority.rfind('@');
  if (at != std::string_view::npos) authority.remove_prefix(at + 1);
  std::string traced(scheme);
  traced += "://";
  traced += authority;
  if (path != std::string_view::npos) traced += rest.substr(path);
  return traced;
}

}  // namespace browser
