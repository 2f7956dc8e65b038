/*
 * Keeps a single pending press that Spend uses up even when the answer is false.
 * DecideTopNavigation reads no press itself and relies on the caller to pass in that answer as
 * gesture.
 */
#include "browser/rules/player_gestures.h"

namespace browser {

void PlayerGestures::Pressed(std::string site, std::int64_t now_ms) {
  press_ = Press{std::move(site), now_ms};
}

bool PlayerGestures::Spend(const NavigationOrigin& origin, std::int64_t now_ms) {
  std::optional<Press> press = std::move(press_);
  // Moving out of an optional leaves it engaged, so this reset is what makes a second Spend fail.
  press_.reset();
  if (!press || now_ms - press->at_ms > kGestureLifetimeMs || now_ms < press->at_ms) return false;
  const std::string& starter = origin.top_page ? origin.top_site : origin.site;
  return !press->site.empty() && press->site == starter;
}

bool FromAStranger(const NavigationOrigin& origin) {
  return !origin.top_page && IsStranger(origin.site, origin.top_site);
}

TopNavigation DecideTopNavigation(const NavigationOrigin& origin, bool gesture) {
  if (!FromAStranger(origin)) return TopNavigation::Take;
  return gesture ? TopNavigation::ToDesktop : TopNavigation::Refuse;
}

}  // namespace browser
