/*
 * Works out the Referer and Origin values by splitting both addresses into scheme, host, port and
 * rest, then comparing those parts. ReferrerFor and OriginFor share the parser and the same two
 * questions: whether the origins are equal, and whether the request goes from a trustworthy source
 * to a target that is not. The policy then picks the full address, the origin or nothing. Policy
 * names are read and written through one table.
 */
#include "browser/rules/referrer_policy.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

#include "browser/rules/trim.h"

namespace browser {

namespace {

std::string Lower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

// Order matters here: ReferrerPolicyName returns the first entry with a given value, so the
// current names must stay ahead of the old words. Otherwise NoReferrer could be written out as
// "never".
constexpr std::array<std::pair<std::string_view, ReferrerPolicy>, 12> kNames = {{
    {"no-referrer", ReferrerPolicy::NoReferrer},
    {"no-referrer-when-downgrade", ReferrerPolicy::NoReferrerWhenDowngrade},
    {"same-origin", ReferrerPolicy::SameOrigin},
    {"origin", ReferrerPolicy::Origin},
    {"strict-origin", ReferrerPolicy::StrictOrigin},
    {"origin-when-cross-origin", ReferrerPolicy::OriginWhenCrossOrigin},
    {"strict-origin-when-cross-origin", ReferrerPolicy::StrictOriginWhenCrossOrigin},
    {"unsafe-url", ReferrerPolicy::UnsafeUrl},
    // The words of the first meta referrer drafts, still read by browsers.
    {"never", ReferrerPolicy::NoReferrer},
    {"default", ReferrerPolicy::StrictOriginWhenCrossOrigin},
    {"always", ReferrerPolicy::UnsafeUrl},
    {"origin-when-crossorigin", ReferrerPolicy::OriginWhenCrossOrigin},
}};

// The parts of an http(s) address that the rules look at.
struct WebAddress {
  std::string scheme;  // lower case
  std::string host;    // lower case, IPv6 in brackets
  std::string port;    // "" for the scheme's default
  std::string rest;    // path and query, fragment dropped; "/" at least

  // Has no trailing slash, as the Origin header needs; ReferrerFor adds one when it sends an
  // origin alone.
  std::string Origin() const { return scheme + "://" + host + (port.empty() ? "" : ":" + port); }
  bool SameOrigin(const WebAddress& other) const {
    return scheme == other.scheme && host == other.host && port == other.port;
  }
  // Secure by the rules: https, or a loopback host.
  bool Trustworthy() const {
    return scheme == "https" || host == "localhost" || host.ends_with(".localhost") ||
           host == "[::1]" || host.starts_with("127.");
  }
};

std::optional<WebAddress> ParseWebAddress(std::string_view text) {
  text = Trim(text);
  const auto colon = text.find("://");
  if (colon == std::string_view::npos) return std::nullopt;
  WebAddress address;
  address.scheme = Lower(text.substr(0, colon));
  if (address.scheme != "http" && address.scheme != "https") return std::nullopt;
  std::string_view rest = text.substr(colon + 3);
  // The authority is cut off first, so an '@' or ':' in the path or query is not taken for a user
  // name or a port.
  const auto authority_end = rest.find_first_of("/?#");
  std::string_view authority = rest.substr(0, authority_end);
  rest = authority_end == std::string_view::npos ? std::string_view() : rest.substr(authority_end);
  // The last '@' counts, so a password that itself holds an '@' is dropped whole.
  if (const auto at = authority.rfind('@'); at != std::string_view::npos) {
    authority = authority.substr(at + 1);  // user name and password are never sent
  }
  std::string_view host = authority;
  std::string_view port;
  // Colons inside an IPv6 address are not port separators. In "[::1]:8080" the last colon follows
  // the bracket and starts the port; in "[::1]" it comes before the bracket, so the whole text is
  // the host.
  const auto bracket = authority.rfind(']');
  const auto port_colon = authority.rfind(':');
  if (port_colon != std::string_view::npos &&
      (bracket == std::string_view::npos || port_colon > bracket)) {
    host = authority.substr(0, port_colon);
    port = authority.substr(port_colon + 1);
  }
  if (host.empty()) return std::nullopt;
  address.host = Lower(host);
  const bool default_port = port.empty() || (address.scheme == "http" && port == "80") ||
                            (address.scheme == "https" && port == "443");
  if (!default_port) address.port = std::string(port);
  rest = rest.substr(0, rest.find('#'));
  address.rest = rest.empty() || rest.front() != '/' ? "/" + std::string(rest) : std::string(rest);
  return address;
}

}  // namespace

std::optional<ReferrerPolicy> ParseReferrerPolicy(std::string_view text) {
  std::optional<ReferrerPolicy> policy;
  while (true) {
    const auto comma = text.find(',');
    const std::string token = Lower(Trim(text.substr(0, comma)));
    for (const auto& [name, value] : kNames) {
      // An unknown token leaves the earlier choice in place: "origin, foo" gives Origin.
      if (token == name) policy = value;
    }
    if (comma == std::string_view::npos) break;
    text = text.substr(comma + 1);
  }
  return policy;
}

std::string ReferrerPolicyName(ReferrerPolicy policy) {
  for (const auto& [name, value] : kNames) {
    if (value == policy) return std::string(name);
  }
  return {};
}

std::string ReferrerFor(std::string_view source, std::string_view target, ReferrerPolicy policy) {
  const std::optional<WebAddress> from = ParseWebAddress(source);
  const std::optional<WebAddress> to = ParseWebAddress(target);
  if (!from || !to) return {};
  const std::string full = from->Origin() + from->rest;
  const std::string origin = from->Origin() + "/";
  const bool same = from->SameOrigin(*to);
  // A plain http source on an ordinary host is never downgraded, since it had no protection to
  // lose; https to http on such a host is.
  const bool downgrade = from->Trustworthy() && !to->Trustworthy();
  switch (policy) {
    case ReferrerPolicy::NoReferrer:
      return {};
    case ReferrerPolicy::NoReferrerWhenDowngrade:
      return downgrade ? std::string() : full;
    case ReferrerPolicy::SameOrigin:
      return same ? full : std::string();
    case ReferrerPolicy::Origin:
      return origin;
    case ReferrerPolicy::StrictOrigin:
      return downgrade ? std::string() : origin;
    case ReferrerPolicy::OriginWhenCrossOrigin:
      return same ? full : origin;
    case ReferrerPolicy::StrictOriginWhenCrossOrigin:
      if (same) return full;
      return downgrade ? std::string() : origin;
    case ReferrerPolicy::UnsafeUrl:
      return full;
  }
  return {};
}

// Unlike ReferrerFor, this still answers when the target is not an http(s) address. Both same and
// downgrade are then false, so SameOrigin gives "null" while the strict policies give the source's
// origin.
std::string OriginFor(std::string_view source, std::string_view target, ReferrerPolicy policy) {
  const std::optional<WebAddress> from = ParseWebAddress(source);
  if (!from) return {};
  const std::optional<WebAddress> to = ParseWebAddress(target);
  const bool same = to && from->SameOrigin(*to);
  const bool downgrade = to && from->Trustworthy() && !to->Trustworthy();
  switch (policy) {
    case ReferrerPolicy::NoReferrer:
      return "null";
    case ReferrerPolicy::NoReferrerWhenDowngrade:
    case ReferrerPolicy::StrictOrigin:
    case ReferrerPolicy::StrictOriginWhenCrossOrigin:
      return downgrade ? "null" : from->Origin();
    case ReferrerPolicy::SameOrigin:
      return same ? from->Origin() : "null";
    // Origin, OriginWhenCrossOrigin and UnsafeUrl end here: they reveal at least the origin to
    // every target.
    default:
      return from->Origin();
  }
}

}  // namespace browser
