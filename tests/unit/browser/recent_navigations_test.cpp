/*
 * Checks the short memory of decided navigations: Decided adds a record, Take removes and returns
 * the newest one for an address, and the oldest drop out once kKept is exceeded.
 */
#include "browser/rules/recent_navigations.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/unit/fixtures/navigation_origins.h"

namespace {

using browser::RecentNavigations;
using testing_support::Origin;

TEST(RecentNavigations, TheLatestToAnAddressIsTakenOnceAndTheOldestGoFirst) {
  RecentNavigations recent;
  recent.Decided({"http://ads.com/land", Origin(false, "http://ads.com", "http://p.com"), true});
  recent.Decided({"http://p.com/", Origin(true, {}, "http://p.com"), false});
  recent.Decided({"http://ads.com/land", Origin(true, {}, "http://p.com"), false});
  auto taken = recent.Take("http://ads.com/land");
  ASSERT_TRUE(taken);
  EXPECT_TRUE(taken->origin.top_page);
  taken = recent.Take("http://ads.com/land");
  ASSERT_TRUE(taken);
  EXPECT_EQ(taken->origin.site, "http://ads.com");
  EXPECT_TRUE(taken->user_gesture);
  EXPECT_FALSE(recent.Take("http://ads.com/land"));

  recent.Decided({"http://first.com/", Origin(false, "http://ads.com", "http://p.com"), true});
  for (std::size_t i = 0; i < RecentNavigations::kKept; ++i) {
    recent.Decided({"http://p.com/" + std::to_string(i), Origin(true, {}, "http://p.com"), false});
  }
  EXPECT_FALSE(recent.Take("http://first.com/"));
  EXPECT_TRUE(recent.Take("http://p.com/0"));
  recent.Clear();
  EXPECT_FALSE(recent.Take("http://p.com/1"));
}

}  // namespace
