// The checks every request passes before the demo site serves it. They run as soon as the
// request head has arrived, so a refused request's body is never kept.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace demo {

// Longest request target (path and query) served, in bytes.
inline constexpr std::size_t kMaxTargetBytes = 2048;
// Largest request body accepted (the login form is far smaller), in bytes.
inline constexpr std::uint64_t kMaxBodyBytes = 4096;
// Request heads beyond 64 KiB are refused by libsoup itself before any check here.

enum class BodyFraming { kNone, kLength, kChunked };

// What the guard needs to know of a request.
struct RequestFacts {
  bool from_loopback = false;
  std::uint16_t port = 0;  // the port the server listens on
  std::string_view method;
  // "host:port" the request is addressed to (its Host header or absolute target), if any.
  std::optional<std::string_view> authority;
  std::optional<std::string_view> origin;  // the Origin header, if sent
  std::size_t target_bytes = 0;
  BodyFraming body = BodyFraming::kNone;
  std::uint64_t body_bytes = 0;  // with BodyFraming::kLength
};

// 0 when the request may be served; otherwise the status to refuse it with:
// 403 for a peer off the loopback interface, an authority other than this server (a page of
// another site reaching it through a rebound name) or a foreign Origin (a cross-site post);
// 405 for methods other than GET and POST; 414 for an overlong target; 411 for a body of
// unannounced length; 413 for a body over kMaxBodyBytes.
unsigned RefusalStatus(const RequestFacts& request);

}  // namespace demo
