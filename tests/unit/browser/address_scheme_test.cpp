/*
 * Checks the browser's address rules against tables: which schemes it shows itself, which
 * addresses are absolute web addresses, and which name no page. A failed EXPECT does not stop the
 * loop, so a run reports all the failing addresses of a table.
 */
#include "browser/rules/address_scheme.h"

#include <gtest/gtest.h>

namespace {

TEST(AddressScheme, OtherProgramsSchemesAreNotShownByTheBrowser) {
  const struct {
    const char* address;
    bool shown;
  } cases[] = {
      {"http://a.example/", true},
      {"HTTPS://a.example/", true},
      {"about:blank", true},
      {"data:text/html,x", true},
      {"blob:https://a.example/0c4f", true},
      {"file:///etc/passwd", true},
      {"javascript:void(0)", true},
      {"/relative?x=mailto:y", true},
      {"", true},
      {"mailto:service@partner.com?subject=hi", false},
      {"MailTo:service@partner.com", false},
      {"chat://contact/?uin=800012345", false},
      {"client://loadgame|http://g.example/", false},
      {"tencent+im.v2://chat", false},
  };
  // A colon marks a scheme only near the front: in /relative?x=mailto:y it follows a slash and a
  // question mark, so the address is shown. Letter case does not matter, as MailTo shows.
  for (const auto& c : cases) {
    EXPECT_EQ(browser::ShownByBrowser(c.address), c.shown) << c.address;
  }
}

TEST(AddressScheme, AnAbsoluteWebAddressHasAHostAfterAnyUserAndBeforeAnyPort) {
  const struct {
    const char* address;
    bool web;
  } cases[] = {
      {"http://s3.game.com/play?s=3", true},
      {"HTTPS://S3.GAME.COM", true},
      {"http://player@[::1]:8080/p", true},
      {"http://a:b@host:80", true},
      {"http://[::1]", true},
      {"http://host:", true},
      {"http://::80", true},
      {"https://host?x", true},
      {"https://host\\path", true},
      {"http://", false},
      {"http://@/x", false},
      {"http://user@", false},
      {"http://:80/", false},
      {"http://?x", false},
      {"http:/host/", false},
      {"//host/", false},
      {" http://host/", false},
      {"ftp://host/", false},
      {"httpx://host/", false},
      {"", false},
  };
  // What counts is whether a host is left once user and port are taken off: a:b@host:80 leaves
  // host, while user@ and :80 leave nothing.
  for (const auto& c : cases) {
    EXPECT_EQ(browser::IsAbsoluteWebAddress(c.address), c.web) << c.address;
  }
}

TEST(AddressScheme, TheEmptyPageIsExactlyAboutBlankAndNoPageIsThatOrNothing) {
  const struct {
    const char* address;
    bool blank;
    bool no_page;
  } cases[] = {
      {"about:blank", true, true},
      {"", false, true},
      {"about:blank#x", false, false},
      {"ABOUT:BLANK", false, false},
      {"http://a/about:blank", false, false},
  };
  // The empty address sets the two rules apart: it is not the blank page, yet it names no page.
  // The match is exact, so a fragment or capitals make another address.
  for (const auto& c : cases) {
    EXPECT_EQ(browser::IsBlankPage(c.address), c.blank) << c.address;
    EXPECT_EQ(browser::NamesNoPage(c.address), c.no_page) << c.address;
  }
}

}  // namespace
