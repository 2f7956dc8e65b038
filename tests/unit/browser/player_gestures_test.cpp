/*
 * Checks how a user's press becomes leave for one navigation, and which documents may move the top
 * window. Pressed records a site and a time, and Spend later tries to use that press for an origin
 * at a given moment. DecideTopNavigation takes the origin and a plain gesture flag, so its table
 * needs no recorded press.
 */
#include "browser/rules/player_gestures.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/unit/fixtures/navigation_origins.h"

namespace {

using browser::NavigationOrigin;
using browser::PlayerGestures;
using testing_support::Origin;

const std::string kPartner = "http://partner.com";
const std::string kAds = "http://ads.com";
const NavigationOrigin kTopPage = Origin(true, {}, kPartner);
const NavigationOrigin kPartnerFrame = Origin(false, kPartner, kPartner);
const NavigationOrigin kAdFrame = Origin(false, kAds, kPartner);
// Like the top page, this origin has an empty site of its own; only the first argument tells the
// two apart.
const NavigationOrigin kNobody = Origin(false, {}, kPartner);

TEST(PlayerGestures, OnePressInADocumentStartsOneThingOfItsOwnSiteSoon) {
  struct Spend {
    NavigationOrigin origin;
    std::int64_t at_ms;
    bool spent;
  };
  const struct {
    const char* what;
    // No value means Pressed is not called at all, while an empty string is a real press in a
    // document without a site.
    std::optional<std::string> press_site;  // pressed at 1000 ms
    std::vector<Spend> spends;
  } cases[] = {
      {"a click in the top page: one window, not two",
       kPartner,
       {{kTopPage, 1100, true}, {kTopPage, 1100, false}}},
      {"a click in a frame of the partner's site serves the top page",
       kPartner,
       {{kTopPage, 1100, true}}},
      {"and the top page's click that frame", kPartner, {{kPartnerFrame, 1100, true}}},
      {"a click in the top page is not the advertisement's",
       kPartner,
       {{kAdFrame, 1100, false}, {kTopPage, 1100, false}}},
      {"a click in the advertisement is its own", kAds, {{kAdFrame, 1100, true}}},
      {"and not the top page's", kAds, {{kTopPage, 1100, false}}},
      {"a document of no site gets nothing", std::string(), {{kNobody, 1100, false}}},
      {"a press is good for a while",
       kPartner,
       {{kTopPage, 1000 + browser::kGestureLifetimeMs, true}}},
      {"and then no more", kPartner, {{kTopPage, 1001 + browser::kGestureLifetimeMs, false}}},
      {"no press, nothing", std::nullopt, {{kTopPage, 1100, false}}},
  };
  for (const auto& c : cases) {
    // Each case starts without a press, but the spends within one case share it. A refused spend
    // uses it up too: after kAdFrame is turned down at 1100, kTopPage gets nothing either. The
    // lifetime limit is inclusive, so a press at 1000 still counts at exactly 1000 +
    // kGestureLifetimeMs.
    PlayerGestures gestures;
    if (c.press_site) gestures.Pressed(*c.press_site, 1000);
    for (const Spend& spend : c.spends) {
      EXPECT_EQ(gestures.Spend(spend.origin, spend.at_ms), spend.spent) << c.what;
    }
  }
}

TEST(PlayerGestures, ANewerPressTakesThePlaceOfOneNotSpent) {
  PlayerGestures gestures;
  gestures.Pressed(kAds, 1000);
  gestures.Pressed(kPartner, 1200);
  EXPECT_FALSE(gestures.Spend(kAdFrame, 1300));
  // Both presses are made again because the refused spend above has already used up the partner's
  // press.
  gestures.Pressed(kAds, 1400);
  gestures.Pressed(kPartner, 1500);
  EXPECT_TRUE(gestures.Spend(kTopPage, 1600));
}

TEST(DecideTopNavigation, OnlyTheTopSiteTakesTheTopWindowAndAClickedAdGoesToTheDesktop) {
  const struct {
    NavigationOrigin origin;
    bool gesture;
    browser::TopNavigation answer;
  } cases[] = {
      {kTopPage, false, browser::TopNavigation::Take},
      {kPartnerFrame, false, browser::TopNavigation::Take},
      {kAdFrame, true, browser::TopNavigation::ToDesktop},
      {kAdFrame, false, browser::TopNavigation::Refuse},
      {kNobody, true, browser::TopNavigation::ToDesktop},
      {kNobody, false, browser::TopNavigation::Refuse},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(browser::DecideTopNavigation(c.origin, c.gesture), c.answer)
        << c.origin.site << " gesture " << c.gesture;
  }
}

}  // namespace
