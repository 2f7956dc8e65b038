// The demo server's own limits on its connections, over real loopback sockets: the server
// runs on this thread's main context, which the test turns while it waits on its sockets.
#include <arpa/inet.h>
#include <glib.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "demo/demo_server.h"
#include "http_exchange.h"

namespace {

using namespace std::chrono_literals;

// A connection of the test's own, closed when it goes.
class Client {
 public:
  explicit Client(std::uint16_t port) : fd_(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connected_ = connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  }
  ~Client() { close(fd_); }
  Client(const Client&) = delete;
  Client& operator=(const Client&) = delete;

  bool Connected() const { return connected_; }
  void Send(const std::string& text) { (void)!write(fd_, text.data(), text.size()); }

  // Turns the main context until the server ends the connection (or `wait` has passed). True
  // when it ended; whatever the server sent first is kept in Received().
  bool EndedWithin(std::chrono::milliseconds wait) {
    const auto deadline = std::chrono::steady_clock::now() + wait;
    while (std::chrono::steady_clock::now() < deadline) {
      while (g_main_context_iteration(nullptr, FALSE)) {
      }
      pollfd ready{fd_, POLLIN, 0};
      if (poll(&ready, 1, 10) > 0) {
        char buffer[512];
        const ssize_t n = read(fd_, buffer, sizeof buffer);
        if (n <= 0) return true;
        received_.append(buffer, static_cast<std::size_t>(n));
      }
    }
    return false;
  }

  const std::string& Received() const { return received_; }

 private:
  int fd_;
  bool connected_ = false;
  std::string received_;
};

TEST(ConnectionGuard, ConnectionsBeyondTheCapAreClosedAtOnce) {
  demo::DemoServer server(0, demo::ConnectionLimits{.max_connections = 3, .head_timeout = 60s});
  ASSERT_TRUE(server.Start());
  Client a(server.Port()), b(server.Port()), c(server.Port());
  a.Send("GET /login HTTP/1.1\r\nHo");
  ASSERT_TRUE(a.Connected() && b.Connected() && c.Connected());
  // The three are taken in (and held: their heads never come) before the fourth arrives.
  EXPECT_FALSE(c.EndedWithin(300ms));
  Client d(server.Port());
  EXPECT_TRUE(d.EndedWithin(10s));
  EXPECT_FALSE(a.EndedWithin(100ms));
  EXPECT_FALSE(b.EndedWithin(100ms));
}

TEST(ConnectionGuard, AHeadThatDoesNotComeInTimeIsClosedAndOthersAreServed) {
  demo::DemoServer server(0, demo::ConnectionLimits{.max_connections = 2, .head_timeout = 300ms});
  ASSERT_TRUE(server.Start());
  Client silent(server.Port()), partial(server.Port());
  partial.Send("GET /login HTTP/1.1\r\nHost: 127.0.0.1\r\n");
  EXPECT_TRUE(silent.EndedWithin(10s));
  EXPECT_TRUE(partial.EndedWithin(10s));
  // Their places are free again: a whole request is answered.
  EXPECT_EQ(demo_test::RawExchange(
                server.Port(), "GET /login?channel=135 HTTP/1.1\r\nHost: 127.0.0.1:" +
                                   std::to_string(server.Port()) + "\r\nConnection: close\r\n\r\n"),
            200u);
}

TEST(ConnectionGuard, AKeptAliveConnectionIdleAfterItsAnswerIsClosed) {
  demo::DemoServer server(0, demo::ConnectionLimits{.max_connections = 1, .head_timeout = 300ms});
  ASSERT_TRUE(server.Start());
  const std::string host = "Host: 127.0.0.1:" + std::to_string(server.Port()) + "\r\n";
  Client kept(server.Port());
  // HTTP/1.1 keeps the connection alive after the answer; no second request follows.
  kept.Send("GET /login?channel=135 HTTP/1.1\r\n" + host + "\r\n");
  EXPECT_TRUE(kept.EndedWithin(10s));
  EXPECT_EQ(kept.Received().rfind("HTTP/1.1 200", 0), 0u) << kept.Received();
  // Its place is free again.
  EXPECT_EQ(demo_test::RawExchange(server.Port(), "GET /login?channel=135 HTTP/1.1\r\n" + host +
                                                      "Connection: close\r\n\r\n"),
            200u);
}

}  // namespace
