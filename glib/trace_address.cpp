/*
 * Reduces an address to what a trace may show by copying the wanted pieces into a new string.
 * TraceAddress finds the scheme, stops after its colon for two of them, and otherwise adds the
 * host and the path up to the first "?" or "#".
 */
#include "glib/trace_address.h"

namespace glib {

namespace {

bool IsAlpha(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsSchemeChar(char c) {
  return IsAlpha(c) || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

// The length of the scheme at the start of address (without its ":"), 0 when there is none.
std::size_t SchemeLength(std::string_view address) {
  if (address.empty() || !IsAlpha(address.front())) return 0;
  for (std::size_t i = 1; i < address.size(); ++i) {
    if (address[i] == ':') return i;
    if (!IsSchemeChar(address[i])) return 0;
  }
  return 0;
}

// Only scheme is lowered, so name must be given in lower case: "DATA" matches "data".
bool SchemeIs(std::string_view scheme, std::string_view name) {
  if (scheme.size() != name.size()) return false;
  for (std::size_t i = 0; i < scheme.size(); ++i) {
    const char c =
        scheme[i] >= 'A' && scheme[i] <= 'Z' ? static_cast<char>(scheme[i] + 32) : scheme[i];
    if (c != name[i]) return false;
  }
  return true;
}

std::string_view BeforeQuery(std::string_view text) {
  return text.substr(0, text.find_first_of("?#"));
}

}  // namespace

std::string TraceAddress(std::string_view address) {
  const std::size_t scheme_length = SchemeLength(address);
  if (scheme_length == 0) return std::string(BeforeQuery(address));
  const std::string_view scheme = address.substr(0, scheme_length);
  std::string traced(scheme);
  traced += ':';
  if (SchemeIs(scheme, "data") || SchemeIs(scheme, "javascript")) return traced;
  std::string_view rest = address.substr(scheme_length + 1);
  if (rest.starts_with("//")) {
    rest.remove_prefix(2);
    std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    rest.remove_prefix(authority.size());
    // The last "@" ends the user part, so "u:p@q@host" leaves "host". The authority already stops
    // at the first "/", "?" or "#", so an "@" in the path does not count.
    const std::size_t at = authority.rfind('@');
    if (at != std::string_view::npos) authority.remove_prefix(at + 1);
    traced += "//";
    traced += authority;
  }
  traced += BeforeQuery(rest);
  return traced;
}

}  // namespace glib
