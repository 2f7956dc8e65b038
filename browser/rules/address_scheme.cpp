#include "browser/rules/address_scheme.h"

#include <array>

namespace browser {

namespace {

bool IsAlpha(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsSchemeChar(char c) {
  return IsAlpha(c) || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr std::array<std::string_view, 7> kBrowserSchemes = {"http", "https", "about",     "data",
                                                             "blob", "file",  "javascript"};

}  // namespace

std::string SchemeOf(std::string_view address) {
  // A scheme is a letter, then letters, digits, "+", "-" or ".", up to the first ":".
  if (address.empty() || !IsAlpha(address.front())) return {};
  std::string scheme;
  for (const char c : address) {
    if (c == ':') return scheme;
    if (!IsSchemeChar(c)) return {};
    scheme += Lower(c);
  }
  return {};
}

bool ShownByBrowser(std::string_view address) {
  const std::string scheme = SchemeOf(address);
  if (scheme.empty()) return true;
  for (const std::string_view shown : kBrowserSchemes) {
    if (scheme == shown) return true;
  }
  return false;
}

bool IsAbsoluteWebAddress(std::string_view address) {
  const std::string scheme = SchemeOf(address);
  if (scheme != "http" && scheme != "https") return false;
  const std::string_view rest = address.substr(scheme.size() + 1);
  if (!rest.starts_with("//")) return false;
  // The host: what stands between "//" (and any user name before an "@") and the path, query
  // or fragment.
  std::string_view authority = rest.substr(2);
  authority = authority.substr(0, authority.find_first_of("/?#\\"));
  const std::size_t at = authority.rfind('@');
  if (at != std::string_view::npos) authority.remove_prefix(at + 1);
  // A port after the last ":", unless that ":" belongs to a bracketed IPv6 address.
  std::string_view host = authority;
  const std::size_t colon = host.rfind(':');
  if (colon != std::string_view::npos && host.back() != ']') host = host.substr(0, colon);
  return !host.empty();
}

}  // namespace browser
