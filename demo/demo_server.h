// The built-in demo partner site (`vornhal --demo`): an HTTP server on the loopback
// interface serving a login page, a server list with launch links, the four link pages and
// a small game, so the whole road from login to game can be walked offline.
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace demo {

// How many connections the server holds at once, and how long each may take to send a request
// head, from when it connects or was last answered.
struct ConnectionLimits {
  std::size_t max_connections = 32;
  std::chrono::milliseconds head_timeout{5000};
};

class DemoServer {
 public:
  // `port` 0 lets the system pick any free port when the server starts.
  explicit DemoServer(std::uint16_t port = 0, ConnectionLimits limits = {});
  ~DemoServer();
  DemoServer(const DemoServer&) = delete;
  DemoServer& operator=(const DemoServer&) = delete;

  // Listens on 127.0.0.1. Requests are served on the main context that is the calling
  // thread's default when Start runs (the UI thread's; no thread is started). False when the
  // port cannot be had. Once started, further calls change nothing and return true.
  bool Start();

  // The port listened on; 0 before a successful Start.
  std::uint16_t Port() const;
  // "http://127.0.0.1:PORT", without a trailing slash.
  std::string BaseUrl() const;
  // BASE/login?channel=N&partner=demo; for channel 17 followed by "&mac=", so the machine
  // identifier the launcher appends becomes the value of `mac`.
  std::string LoginPage(int channel) const;
  // Game site, top-up, customer service and forum, in that order: BASE/site/game,
  // BASE/site/topup, BASE/site/service, BASE/site/forum.
  std::array<std::string, 4> LinkPages() const;

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace demo
