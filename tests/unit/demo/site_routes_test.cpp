// The demo site's pages chosen and built from decoded requests, without a socket.
#include "demo/site_routes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using demo::Fields;

constexpr std::string_view kBase = "http://127.0.0.1:4321";
constexpr std::string_view kForm = "application/x-www-form-urlencoded";

// Calls Route with an empty form and no content type, so the query is the only input besides the
// path.
demo::SiteResponse Get(std::string_view path, const Fields& query = {}) {
  const Fields none;
  return demo::Route({"GET", path, query, none, {}}, kBase);
}

// Posts with an empty query, so the channel has to come from the form. The content type can be
// replaced to test how other body types are refused.
demo::SiteResponse PostLogin(const Fields& form, std::string_view type = kForm) {
  const Fields none;
  return demo::Route({"POST", "/login", none, form, type}, kBase);
}

bool Has(const std::string& text, std::string_view part) {
  return text.find(part) != std::string::npos;
}

// The channel arrives in the query and must reappear as a hidden input; otherwise the post that
// follows would lack it and end in 400.
TEST(Route, LoginFormCarriesTheChannel) {
  const auto page = Get("/login", {{"channel", "135"}, {"partner", "demo"}});
  EXPECT_EQ(page.status, 200u);
  EXPECT_TRUE(Has(page.body, R"(<form id="login" method="post" action="/login">)"));
  EXPECT_TRUE(Has(page.body, R"(<input type="hidden" name="channel" value="135">)"));
}

// The mac value ends in a newline, yet the request is still served with 200, and the value does
// not appear in the page.
TEST(Route, LoginOfChannel17IgnoresTheMachineId) {
  const auto page =
      Get("/login", {{"channel", "17"}, {"partner", "demo"}, {"mac", "0A1B2C3D4E5F\n"}});
  EXPECT_EQ(page.status, 200u);
  EXPECT_TRUE(Has(page.body, R"(name="channel" value="17")"));
  EXPECT_FALSE(Has(page.body, "0A1B2C3D4E5F"));
}

// A rejected login is still a 200 page: it shows the reason, lists no servers and keeps the
// channel for the next try. A missing user field is treated like an empty one.
TEST(Route, LoginRejectionsShowTheReasonAndNoServers) {
  struct Case {
    Fields form;
    std::string reason;
  };
  const Case cases[] = {
      {{{"channel", "5"}, {"user", ""}, {"password", "pw"}}, "请输入用户名"},
      {{{"channel", "5"}, {"password", "pw"}}, "请输入用户名"},
      {{{"channel", "5"}, {"user", "hero"}, {"password", ""}}, "请输入密码"},
      {{{"channel", "5"}, {"user", std::string(65, 'a')}, {"password", "pw"}}, "用户名过长"},
      {{{"channel", "5"}, {"user", "a\x01"}, {"password", "pw"}}, "用户名含有无效字符"},
  };
  for (const Case& c : cases) {
    const auto page = PostLogin(c.form);
    EXPECT_EQ(page.status, 200u) << c.reason;
    // Matching the whole paragraph, not just the text, also pins the id and the alert role.
    EXPECT_TRUE(
        Has(page.body, "<p class=\"error\" id=\"error\" role=\"alert\">" + c.reason + "</p>"))
        << c.reason;
    EXPECT_FALSE(Has(page.body, "class=\"server\"")) << c.reason;
    EXPECT_TRUE(Has(page.body, R"(name="channel" value="5")")) << c.reason;
  }
}

// The empty password brings the form back with the name filled in. The name would close the value
// attribute if copied raw, so `"><b>` must appear as &quot;&gt;&lt;b&gt; and nowhere unescaped.
TEST(Route, MissingPasswordRefillsTheEscapedName) {
  const auto page = PostLogin({{"channel", "5"}, {"user", "\"><b>"}, {"password", ""}});
  EXPECT_TRUE(Has(page.body, R"(value="&quot;&gt;&lt;b&gt;")"));
  EXPECT_FALSE(Has(page.body, "\"><b>"));
}

TEST(Route, RefusesWhatItCannotServe) {
  const Fields none;
  struct Case {
    const char* what;
    // The responses are computed while the table is being built; the loop below merely compares
    // them.
    demo::SiteResponse response;
    unsigned status;
    std::string allow;
  };
  // A missing or malformed channel gives 400, whereas a missing server or server 0 gives 404, as
  // an unknown page does. Paths match as a whole, so /login/x is not the login page. A wrong
  // method on an existing page gives 405 and names GET in `allow`, which stays empty in the other
  // rows.
  const Case cases[] = {
      {"login without channel", Get("/login"), 400, ""},
      {"login with bad channel", Get("/login", {{"channel", "x"}}), 400, ""},
      {"post without channel", PostLogin({{"user", "a"}, {"password", "b"}}), 400, ""},
      {"post as text", PostLogin({{"channel", "5"}}, "text/plain"), 415, ""},
      {"post as multipart", PostLogin({{"channel", "5"}}, "multipart/form-data; boundary=x"), 415,
       ""},
      {"game without server", Get("/game"), 404, ""},
      {"game on server 0", Get("/game", {{"server", "0"}}), 404, ""},
      {"game with a control character", Get("/game", {{"server", "1"}, {"user", "\x07"}}), 400, ""},
      {"post to the game", demo::Route({"POST", "/game", none, none, kForm}, kBase), 405, "GET"},
      {"post to a link page", demo::Route({"POST", "/site/forum", none, none, kForm}, kBase), 405,
       "GET"},
      {"root", Get("/"), 404, ""},
      {"unknown site", Get("/site/shop"), 404, ""},
      {"login below", Get("/login/x", {{"channel", "5"}}), 404, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.response.status, c.status) << c.what;
    EXPECT_EQ(c.response.allow, c.allow) << c.what;
    // Error pages repeat their status as the heading, so this also catches a body that disagrees
    // with the status.
    EXPECT_TRUE(Has(c.response.body, "<h1>" + std::to_string(c.status) + "</h1>")) << c.what;
  }
}

// The media type is compared without regard to case and without what follows the semicolon.
TEST(Route, FormTypeMayCarryParametersAndAnyCase) {
  const auto page = PostLogin({{"channel", "5"}, {"user", "hero"}, {"password", "pw"}},
                              "Application/X-WWW-Form-Urlencoded; charset=UTF-8");
  EXPECT_EQ(page.status, 200u);
  // Status 200 alone would not prove a login, because rejected ones return it too; the server
  // list's heading does.
  EXPECT_TRUE(Has(page.body, "选择服务器"));
}

// A missing user is allowed here and shown as 游客, unlike at login, where it is rejected.
TEST(Route, GameWithoutUserPlaysAsGuest) {
  const auto page = Get("/game", {{"server", "2"}});
  EXPECT_EQ(page.status, 200u);
  EXPECT_TRUE(Has(page.body, "<title>Vornhal - 服务器 2</title>"));
  EXPECT_TRUE(Has(page.body, R"(<b id="player">游客</b>)"));
}

TEST(Route, GamePageFillsTheWindowAndIsSelfContained) {
  const auto page = Get("/game", {{"server", "3"}, {"user", "<i>x</i>"}, {"windowsize", "max"}});
  // ASSERT stops the test at this point, since the checks below would only add noise on an error
  // page.
  ASSERT_EQ(page.status, 200u);
  EXPECT_TRUE(Has(page.body, "<b id=\"player\">&lt;i&gt;x&lt;/i&gt;</b>"));
  EXPECT_TRUE(Has(page.body, R"(data-server="3")"));
  EXPECT_TRUE(Has(page.body, "width:100%;height:100%"));
  EXPECT_TRUE(Has(page.body, "overflow:hidden"));
  EXPECT_TRUE(Has(page.body, "<canvas id=\"field\""));
  // With neither "src=" nor "http" in the body, the page names no outside resource, and the base
  // address passed to Route does not leak into it either.
  EXPECT_FALSE(Has(page.body, "src="));
  EXPECT_FALSE(Has(page.body, "http"));
}

}  // namespace
