/*
 * Decides from the facts of the request head whether a request is served and, if not, with which
 * status it is refused. RefusalStatus runs its checks in a fixed order and the first failure sets
 * the status; the host and origin checks both end in IsOwnAuthority.
 */
#include "demo/request_guard.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace demo {
namespace {

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  // Sizes are compared first because std::equal reads as many characters of b as a has.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

// This server's own authority: its loopback address or "localhost", with its port.
bool IsOwnAuthority(std::string_view authority, std::uint16_t port) {
  // With the colon in the suffix, port 8080 does not match an authority ending in :18080.
  const std::string suffix = ":" + std::to_string(port);
  if (!authority.ends_with(suffix)) return false;
  const std::string_view name = authority.substr(0, authority.size() - suffix.size());
  return name == "127.0.0.1" || EqualsIgnoringCase(name, "localhost");
}

bool IsOwnOrigin(std::string_view origin, std::uint16_t port) {
  constexpr std::string_view kScheme = "http://";
  // An Origin of "null" is shorter than the scheme and is refused here.
  if (origin.size() < kScheme.size() || !EqualsIgnoringCase(origin.substr(0, 7), kScheme)) {
    return false;
  }
  return IsOwnAuthority(origin.substr(kScheme.size()), port);
}

}  // namespace

unsigned RefusalStatus(const RequestFacts& request) {
  if (!request.from_loopback) return 403;
  if (request.authority && !IsOwnAuthority(*request.authority, request.port)) return 403;
  if (request.method != "GET" && request.method != "POST") return 405;
  if (request.target_bytes > kMaxTargetBytes) return 414;
  if (request.body == BodyFraming::kChunked) return 411;
  if (request.body == BodyFraming::kLength && request.body_bytes > kMaxBodyBytes) return 413;
  if (request.origin && !IsOwnOrigin(*request.origin, request.port)) return 403;
  return 0;
}

}  // namespace demo
