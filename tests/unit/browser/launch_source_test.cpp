#include "browser/rules/launch_source.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/unit/fixtures/navigation_origins.h"

namespace {

using browser::CheckLaunch;
using browser::LaunchVerdict;
using browser::NavigationOrigin;
using testing_support::Origin;

const NavigationOrigin kTopPage = Origin(true, {}, "https://partner.com");
const NavigationOrigin kSameSiteFrame = Origin(false, "https://partner.com", "https://partner.com");

TEST(CheckLaunch, OnlyTheTopSiteHandsOverAnAbsoluteWebGameAddress) {
  const struct {
    NavigationOrigin source;
    std::string game;
    LaunchVerdict verdict;
  } cases[] = {
      {kTopPage, "http://s3.game.com/play?s=3", LaunchVerdict::HandOver},
      {kTopPage, "HTTPS://S3.GAME.COM/", LaunchVerdict::HandOver},
      {kTopPage, "http://player@[::1]:8080/p", LaunchVerdict::HandOver},
      // A frame of the top page's own site (another subdomain makes the same site).
      {kSameSiteFrame, "http://s3.game.com/", LaunchVerdict::HandOver},
      // A frame of another site, or a navigation nobody can place.
      {Origin(false, "https://ads.com", "https://partner.com"), "http://s3.game.com/",
       LaunchVerdict::NotFromTheTopSite},
      {Origin(false, {}, "https://partner.com"), "http://s3.game.com/",
       LaunchVerdict::NotFromTheTopSite},
      // Two documents of no site (file: pages) are not of one site.
      {Origin(false, {}, {}), "http://s3.game.com/", LaunchVerdict::NotFromTheTopSite},
      // Game addresses the game window must not open.
      {kTopPage, "file:///home/player/.bashrc", LaunchVerdict::NotAWebGame},
      {kTopPage, "data:text/html,<script>alert(1)</script>", LaunchVerdict::NotAWebGame},
      {kTopPage, "javascript:alert(1)", LaunchVerdict::NotAWebGame},
      {kTopPage, "/game?s=3", LaunchVerdict::NotAWebGame},
      {kTopPage, "//s3.game.com/", LaunchVerdict::NotAWebGame},
      {kTopPage, "http:/s3.game.com/", LaunchVerdict::NotAWebGame},
      {kTopPage, "https://", LaunchVerdict::NotAWebGame},
      {kTopPage, " http://s3.game.com/", LaunchVerdict::NotAWebGame},
      {kTopPage, "", LaunchVerdict::NotAWebGame},
      // What the 18-byte cut leaves of a marker inside a query.
      {kTopPage, "com/?go=client://loadgame|x", LaunchVerdict::NotAWebGame},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CheckLaunch(c.source, c.game), c.verdict)
        << c.game << " from " << c.source.site << " on " << c.source.top_site;
  }
}

}  // namespace
