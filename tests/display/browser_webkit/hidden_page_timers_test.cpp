// The game page's view keeps its timers at their rate while hidden: the engine's hidden-page
// timer throttling is off in that view's settings alone; every other view keeps the engine's
// default.
#include <gtest/gtest.h>
#include <webkit2/webkit2.h>

#include <cstring>

#include "tests/display/browser_webkit/browser_fixture.h"

namespace browser_test {
namespace {

// Whether settings throttle a hidden page's timers; false when the engine has no such feature.
bool ThrottlesHiddenTimers(WebKitSettings* settings) {
  bool throttles = false;
  WebKitFeatureList* features = webkit_settings_get_all_features();
  for (gsize i = 0; i < webkit_feature_list_get_length(features); ++i) {
    WebKitFeature* feature = webkit_feature_list_get(features, i);
    if (std::strcmp(webkit_feature_get_identifier(feature), "HiddenPageDOMTimerThrottling") == 0) {
      throttles = webkit_settings_get_feature_enabled(settings, feature);
    }
  }
  webkit_feature_list_unref(features);
  return throttles;
}

class HiddenPageTimersTest : public BrowserFixture {};

TEST_F(HiddenPageTimersTest, OnlyTheGamePagesViewKeepsItsTimersWhileHidden) {
  WebKitSettings* settings = webkit_web_view_get_settings(Browser().View());
  ASSERT_TRUE(ThrottlesHiddenTimers(settings)) << "the engine's default throttles";
  const struct {
    bool game_page;
    bool throttles;
  } steps[] = {{true, false}, {false, true}, {true, false}};
  for (const auto& step : steps) {
    Browser().SetGamePage(step.game_page);
    EXPECT_EQ(ThrottlesHiddenTimers(settings), step.throttles) << "game page " << step.game_page;
  }
  // Another view of the same context keeps the engine's default.
  browser::WebKitBrowser other(panel, "WebBrowser2", factory.Context());
  EXPECT_TRUE(ThrottlesHiddenTimers(webkit_web_view_get_settings(other.View())));
}

}  // namespace
}  // namespace browser_test
