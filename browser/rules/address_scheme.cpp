#include "browser/rules/address_scheme.h"

#include <array>
#include <regex>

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

// The scheme, "//", any user name up to the authority's last "@", then the host: one ending in
// "]" (a bracketed IPv6 address) as it stands, else what stands before the last ":" (the port),
// else all of it, and that not empty; then the path, query or fragment, or the end.
const char* const kAbsoluteWebAddressPattern =
    R"(^https?://(?:[^/?#\\]*@)?(?:[^@/?#\\]*\]|[^@/?#\\:]+|[^@/?#\\]+:[^@/?#\\:]*)(?:[/?#\\]|$))";

bool IsAbsoluteWebAddress(std::string_view address) {
  static const std::regex kAbsoluteWebAddress(kAbsoluteWebAddressPattern, std::regex::ECMAScript |
                                                                              std::regex::icase |
                                                                              std::regex::optimize);
  return std::regex_search(address.begin(), address.end(), kAbsoluteWebAddress);
}

bool IsBlankPage(std::string_view address) {
  return address == kBlankPage;
}

bool NamesNoPage(std::string_view address) {
  return address.empty() || IsBlankPage(address);
}

}  // namespace browser
