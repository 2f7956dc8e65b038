// The demo partner site served over real loopback HTTP, fetched with libsoup's client.
#include "demo/demo_server.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "http_exchange.h"

namespace {

using demo_test::Get;
using demo_test::PostForm;
using demo_test::QueryValue;
using demo_test::RawExchange;
using demo_test::ServerLinks;

bool Has(const std::string& text, std::string_view part) {
  return text.find(part) != std::string::npos;
}

// The end of a request head announcing `body`, then the body.
std::string WithBody(const std::string& body) {
  // The length counts bytes, not characters, and the empty line ends the head, so this must come
  // last: "a=1" gives "Content-Length: 3", the empty line, then the body.
  return "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

class DemoServerTest : public testing::Test {
 protected:
  // The base address holds the port, so it is read only after Start() has succeeded. A failed
  // assertion here keeps the test body from running.
  void SetUp() override {
    ASSERT_TRUE(server_.Start());
    base_ = server_.BaseUrl();
  }

  // Sends the three fields that the login page's form has, with the channel as decimal text.
  demo_test::HttpReply Login(int channel, const std::string& user,
                             const std::string& password = "secret") {
    return PostForm(base_ + "/login",
                    {{"channel", std::to_string(channel)}, {"user", user}, {"password", password}},
                    base_);
  }

  // Ends with its own line break, so the tests can join it to other header lines.
  std::string Host() const { return "Host: 127.0.0.1:" + std::to_string(server_.Port()) + "\r\n"; }

  demo::DemoServer server_;
  std::string base_;
};

TEST_F(DemoServerTest, AddressesAreOnLoopback) {
  ASSERT_NE(server_.Port(), 0);
  EXPECT_EQ(base_, "http://127.0.0.1:" + std::to_string(server_.Port()));
  for (int channel : {0, 5, 135, 974}) {
    EXPECT_EQ(server_.LoginPage(channel),
              base_ + "/login?channel=" + std::to_string(channel) + "&partner=demo");
  }
  // Channel 17 gets an open "mac=" at the very end, ready for the machine id to be appended.
  EXPECT_EQ(server_.LoginPage(17), base_ + "/login?channel=17&partner=demo&mac=");
  // The order is game site, top-up, service, forum. The test of the headings below pairs them by
  // the same index.
  const std::array<std::string, 4> links{base_ + "/site/game", base_ + "/site/topup",
                                         base_ + "/site/service", base_ + "/site/forum"};
  EXPECT_EQ(server_.LinkPages(), links);
}

TEST_F(DemoServerTest, LoginPageHasTheForm) {
  const auto reply = Get(server_.LoginPage(135));
  ASSERT_EQ(reply.status, 200u);
  EXPECT_EQ(reply.headers.at("content-type"), "text/html; charset=utf-8");
  EXPECT_TRUE(Has(reply.body, R"(<form id="login" method="post" action="/login">)"));
  EXPECT_TRUE(Has(reply.body, R"(<input type="hidden" name="channel" value="135">)"));
  EXPECT_TRUE(Has(reply.body, R"(<input id="user" name="user" type="text")"));
  EXPECT_TRUE(Has(reply.body, R"(<input id="password" name="password" type="password")"));
  EXPECT_TRUE(Has(reply.body, R"(<button type="submit">)"));
}

TEST_F(DemoServerTest, LoginPageOfChannel17TakesTheMachineId) {
  const std::string page = server_.LoginPage(17);
  ASSERT_TRUE(page.ends_with("&mac="));
  // Appends the id the way the open key invites. The form must still name channel 17, since the
  // login that follows takes the channel from that field.
  const auto reply = Get(page + "0A1B2C3D4E5F");
  ASSERT_EQ(reply.status, 200u);
  EXPECT_TRUE(Has(reply.body, R"(<input type="hidden" name="channel" value="17">)"));
}

// The launch links of each kind of channel lead, the way the launcher takes them, to a game
// page that answers with the entry's server.
TEST_F(DemoServerTest, LoginGivesLaunchLinksOfTheChannelsKind) {
  struct Case {
    int channel;
    int load_game_links;
    int open_mode_links;
    int client_pc_links;
  };
  // Each row adds up to the four links of a page. Channels 5 and 135 get three loadgame links and
  // one with openmode; channel 17 gets four marked client=pc.
  const Case cases[] = {{5, 3, 1, 0}, {135, 3, 1, 0}, {17, 0, 0, 4}};
  const std::string game = base_ + "/game?";
  for (const Case& c : cases) {
    SCOPED_TRACE("channel " + std::to_string(c.channel));
    const auto reply = Login(c.channel, "勇者");
    ASSERT_EQ(reply.status, 200u);
    EXPECT_TRUE(Has(reply.body, "<h1>选择服务器</h1>"));
    const std::vector<std::string> links = ServerLinks(reply.body);
    ASSERT_EQ(links.size(), 4u);
    int load_game = 0, open_mode = 0, client_pc = 0, full_screen = 0;
    for (const std::string& link : links) {
      SCOPED_TRACE(link);
      std::string address;  // what the launcher hands to the game window
      if (link.starts_with("client://loadgame|")) {
        ++load_game;
        address = link.substr(18);
        EXPECT_FALSE(Has(address, "openmode=1"));
      } else if (link.starts_with(game + "client=pc&")) {
        ++client_pc;
        address = link;
      } else if (link.starts_with(game) && Has(link, "&openmode=1")) {
        ++open_mode;
        address = link;
      }
      // A link of none of the three kinds leaves address empty and stops here. For channel 17
      // client=pc must come directly before server.
      ASSERT_TRUE(address.starts_with(game + (c.channel == 17 ? "client=pc&server=" : "server=")));
      // The value is compared still encoded: each of the two characters is three bytes in UTF-8,
      // so six %XX groups.
      EXPECT_EQ(QueryValue(address, "user"), "%E5%8B%87%E8%80%85");
      // Adds 1 when the address asks for the largest window; exactly one of the four links may.
      full_screen += Has(address, "windowsize=max");
      const auto played = Get(address);
      ASSERT_EQ(played.status, 200u);
      EXPECT_TRUE(Has(played.body,
                      "<title>Vornhal - 服务器 " + QueryValue(address, "server") + "</title>"));
      EXPECT_TRUE(Has(played.body, R"(<b id="player">勇者</b>)"));
    }
    EXPECT_EQ(load_game, c.load_game_links);
    EXPECT_EQ(open_mode, c.open_mode_links);
    EXPECT_EQ(client_pc, c.client_pc_links);
    EXPECT_EQ(full_screen, 1);
    // Finds the entry's label, then goes back to the nearest href before it. The text between the
    // two is that entry's own link, which ties windowsize=max to the entry with this label and not
    // just to some link on the page.
    const std::size_t full_entry = reply.body.find("全屏服务器");
    ASSERT_NE(full_entry, std::string::npos);
    const std::size_t href = reply.body.rfind("href=", full_entry);
    EXPECT_TRUE(Has(reply.body.substr(href, full_entry - href), "windowsize=max"));
  }
}

TEST_F(DemoServerTest, EscapesAUserNameWithScript) {
  // The name already holds "&amp;", which must come out as "&amp;amp;". A server that left
  // existing entities alone would show the user a different name.
  const std::string user = R"(<script>alert("x")</script>&amp;)";
  const auto reply = Login(5, user);
  ASSERT_EQ(reply.status, 200u);
  EXPECT_FALSE(Has(reply.body, "<script>alert"));
  EXPECT_TRUE(Has(reply.body, "&lt;script&gt;alert(&quot;x&quot;)&lt;/script&gt;&amp;amp;"));
  const std::vector<std::string> links = ServerLinks(reply.body);
  ASSERT_EQ(links.size(), 4u);
  for (const std::string& link : links) {
    // In a link the same name is percent-encoded instead, so its '&' becomes %26 and cannot start
    // another query item.
    EXPECT_EQ(QueryValue(link, "user"), "%3Cscript%3Ealert%28%22x%22%29%3C%2Fscript%3E%26amp%3B");
  }
  // Relies on the first link of channel 5 being a loadgame link, whose 18 characters of prefix are
  // cut off here. The game page decodes the name and must escape it again for its own HTML.
  const auto played = Get(links.front().substr(18));
  ASSERT_EQ(played.status, 200u);
  EXPECT_FALSE(Has(played.body, "<script>alert"));
  EXPECT_TRUE(Has(played.body, "&lt;script&gt;alert(&quot;x&quot;)&lt;/script&gt;"));
}

TEST_F(DemoServerTest, EmptyUserGetsTheReasonAndNoPasswordIsShown) {
  // An empty name is not an HTTP error: the answer is 200 with the reason in the page and no
  // server links.
  const auto empty = Login(135, "");
  ASSERT_EQ(empty.status, 200u);
  EXPECT_TRUE(Has(empty.body, "请输入用户名"));
  EXPECT_TRUE(ServerLinks(empty.body).empty());

  const std::string password = "Tr0ub4dor&3";
  for (const std::string& user : {std::string(), std::string("hero")}) {
    const auto reply = Login(135, user, password);
    EXPECT_FALSE(Has(reply.body, password));
    // The password holds a '&', which HTML or percent encoding would rewrite, so the search for
    // the whole text could miss an encoded copy. The part before it has only letters and digits
    // and is found either way.
    EXPECT_FALSE(Has(reply.body, "Tr0ub4dor"));
  }
}

TEST_F(DemoServerTest, LinkPagesCarryTheirHeadings) {
  const std::array<std::string, 4> headings{"游戏官网", "快速充值", "客服中心", "火爆论坛"};
  const auto pages = server_.LinkPages();
  for (std::size_t i = 0; i < pages.size(); ++i) {
    const auto reply = Get(pages[i]);
    EXPECT_EQ(reply.status, 200u) << pages[i];
    EXPECT_TRUE(Has(reply.body, "<h1>" + headings[i] + "</h1>")) << pages[i];
  }
}

TEST_F(DemoServerTest, UnknownAddressesGet404) {
  // "/site/games" and "/login/x" show that a known path followed by more text is not accepted.
  // "/game" without its query and with server 0 gets the same page as an unknown path.
  for (const std::string path : {"/", "/nope", "/site/", "/site/games", "/login/x", "/game",
                                 "/game?server=0&user=a", "/favicon.ico"}) {
    const auto reply = Get(base_ + path);
    EXPECT_EQ(reply.status, 404u) << path;
    EXPECT_TRUE(Has(reply.body, "页面不存在")) << path;
  }
}

TEST_F(DemoServerTest, PagesLoadNothingFromOutside) {
  const auto login = Login(135, "hero");
  const std::vector<std::string> bodies{Get(server_.LoginPage(17)).body, login.body,
                                        Get(base_ + "/game?server=1&user=hero").body,
                                        Get(server_.LinkPages()[1]).body, Get(base_ + "/x").body};
  for (std::string body : bodies) {
    // An empty body would pass all the searches below, so it must fail first.
    ASSERT_FALSE(body.empty());
    // The server's own address is allowed and is cut out first; an "http:" left after that points
    // elsewhere. body is a copy, so the erasing touches nothing else, and each round shortens it,
    // so the loop ends.
    for (std::size_t at = body.find(base_); at != std::string::npos; at = body.find(base_)) {
      body.erase(at, base_.size());
    }
    EXPECT_FALSE(Has(body, "http:"));
    EXPECT_FALSE(Has(body, "https:"));
    EXPECT_FALSE(Has(body, "src="));
    EXPECT_FALSE(Has(body, "<link"));
  }
  EXPECT_TRUE(Has(login.headers.at("content-security-policy"), "default-src 'none'"));
  EXPECT_EQ(login.headers.at("cache-control"), "no-store");
}

// The requests are written out by hand, since each needs exact control over its head: a wrong
// Host, an absolute target or a missing length.
TEST_F(DemoServerTest, RefusesRequestsNotMeantForIt) {
  const std::string port = std::to_string(server_.Port());
  const std::string close = "Connection: close\r\n";
  const std::string form = "Content-Type: application/x-www-form-urlencoded\r\n";
  struct Case {
    const char* what;
    std::string request;
    unsigned status;
  };
  // The two GETs at the top are accepted, by number and by the name localhost. Each later case
  // changes one thing. The absolute target comes with a correct Host, so the target alone must
  // lead to the 403, and the chunked body gets 411 because it announces no length.
  const Case cases[] = {
      {"own host", "GET /site/game HTTP/1.1\r\n" + Host() + close + "\r\n", 200},
      {"localhost", "GET /site/game HTTP/1.1\r\nHost: localhost:" + port + "\r\n" + close + "\r\n",
       200},
      {"foreign host",
       "GET /site/game HTTP/1.1\r\nHost: evil.example:" + port + "\r\n" + close + "\r\n", 403},
      {"absolute target elsewhere",
       "GET http://evil.example:" + port + "/site/game HTTP/1.1\r\n" + Host() + close + "\r\n",
       403},
      {"foreign origin",
       "POST /login HTTP/1.1\r\n" + Host() + close + form + "Origin: http://evil.example\r\n" +
           WithBody("channel=5&user=a&password=b"),
       403},
      {"PUT", "PUT /login HTTP/1.1\r\n" + Host() + close + "Content-Length: 0\r\n\r\n", 405},
      {"chunked body",
       "POST /login HTTP/1.1\r\n" + Host() + close + form +
           "Transfer-Encoding: chunked\r\n\r\n5\r\nuser=\r\n0\r\n\r\n",
       411},
      {"large body",
       "POST /login HTTP/1.1\r\n" + Host() + close + form + WithBody(std::string(100000, 'a')),
       413},
      {"long target",
       "GET /game?server=1&user=" + std::string(3000, 'a') + " HTTP/1.1\r\n" + Host() + close +
           "\r\n",
       414},
  };
  for (const Case& c : cases) EXPECT_EQ(RawExchange(server_.Port(), c.request), c.status) << c.what;
  // libsoup drops a connection whose request head passes 64 KiB, before any handler runs.
  const std::string huge_head = "GET /site/game HTTP/1.1\r\n" + Host() + close +
                                "X-Pad: " + std::string(70 * 1024, 'a') + "\r\n\r\n";
  // Any result but 200 will do, since a dropped connection may give no status at all. The padding
  // of 70 KiB is over the limit by itself.
  EXPECT_NE(RawExchange(server_.Port(), huge_head), 200u);
  // Still serving after all of that.
  EXPECT_EQ(Get(server_.LinkPages()[0]).status, 200u);
}

// The port is 0 until Start() succeeds. A second Start() on a running server reports success and
// keeps the port, while another server asking for that port fails and still reports 0.
TEST(DemoServer, ListensOnTheGivenPortAndOnlyOnce) {
  demo::DemoServer first;
  EXPECT_EQ(first.Port(), 0);
  ASSERT_TRUE(first.Start());
  const std::uint16_t port = first.Port();
  EXPECT_TRUE(first.Start());
  EXPECT_EQ(first.Port(), port);

  demo::DemoServer rival(port);
  EXPECT_FALSE(rival.Start());
  EXPECT_EQ(rival.Port(), 0);
}

TEST(DemoServer, StartsOnAPortGivenFree) {
  // A port found free can be taken by another program before the server binds it; only then
  // is another port tried, so a server that cannot start on a free port still fails here.
  for (int attempt = 0;; ++attempt) {
    std::uint16_t port = 0;
    {
      // The inner scope ends the probe, and so gives up its port, before the real server asks for
      // the same one.
      demo::DemoServer probe;
      ASSERT_TRUE(probe.Start());
      port = probe.Port();
    }
    demo::DemoServer server(port);
    if (!server.Start()) {
      // Tells the two causes apart: if a second server cannot start on the port either, it was
      // taken in the meantime and another is tried. If it can, the port was free and the failure
      // was the first server's own.
      demo::DemoServer rival(port);
      ASSERT_FALSE(rival.Start()) << "port " << port << " is free, yet the server did not start";
      // Attempts 0 to 9 may each lose their port; the eleventh loss in a row fails the test
      // instead of looping on.
      ASSERT_LT(attempt, 10) << "every free port found was taken again at once";
      continue;
    }
    EXPECT_EQ(server.Port(), port);
    EXPECT_EQ(server.BaseUrl(), "http://127.0.0.1:" + std::to_string(port));
    EXPECT_EQ(Get(server.LinkPages()[3]).status, 200u);
    break;
  }
}

}  // namespace
