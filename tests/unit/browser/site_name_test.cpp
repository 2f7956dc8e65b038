/*
 * Checks that SiteName drops the scheme and keeps the rest, port and IPv6 brackets included, while
 * text without a scheme gives an empty name.
 */
#include "browser/rules/site_name.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(SiteName, TheSiteWithoutItsScheme) {
  const struct {
    std::string site;
    std::string name;
  } cases[] = {
      {"https://partner.example", "partner.example"},
      {"http://127.0.0.1:8080", "127.0.0.1:8080"},
      {"http://[::1]", "[::1]"},
      {"", ""},
      {"partner.example", ""},  // not a site as SiteOf gives one
  };
  for (const auto& c : cases) EXPECT_EQ(browser::SiteName(c.site), c.name) << c.site;
}

}  // namespace
