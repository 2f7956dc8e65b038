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
  for (const auto& c : cases) {
    EXPECT_EQ(browser::ShownByBrowser(c.address), c.shown) << c.address;
  }
}

}  // namespace
