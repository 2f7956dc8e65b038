// Whether a page gets a new window, and the shape it gets.
#include <gtest/gtest.h>

#include "browser/rules/new_window_policy.h"
#include "browser/rules/window_features.h"

namespace browser {
namespace {

// The second argument is the number of page windows already open, so the last one allowed opens at
// kMaxPageWindows - 1.
TEST(NewWindow, OnlyAfterTheirClickAndAHandfulAtOnce) {
  EXPECT_EQ(DecideNewWindow(true, 0), NewWindowAnswer::Open);
  EXPECT_EQ(DecideNewWindow(true, kMaxPageWindows - 1), NewWindowAnswer::Open);
  EXPECT_EQ(DecideNewWindow(true, kMaxPageWindows), NewWindowAnswer::TooMany);
  EXPECT_EQ(DecideNewWindow(false, 0), NewWindowAnswer::NoUserGesture);
  EXPECT_NE(RefusalReason(NewWindowAnswer::TooMany), RefusalReason(NewWindowAnswer::NoUserGesture));
}

TEST(NewWindow, FeatureTextAsBrowsersReadIt) {
  // One text covers several habits at once: spaces around names and values, mixed case, a "px"
  // suffix, a negative place, screenY in place of top, and a bare name that means yes.
  const WindowRequest request =
      ParseWindowFeatures(" Width = 640px ,HEIGHT=480,left=-20,screenY=30,resizable=no,fullscreen");
  EXPECT_EQ(request.width, 640);
  EXPECT_EQ(request.height, 480);
  EXPECT_EQ(request.left, -20);
  EXPECT_EQ(request.top, 30);
  EXPECT_FALSE(request.resizable);
  EXPECT_TRUE(request.full_screen);

  // The link buttons' features: nothing about size or place, resizable, not full screen.
  const WindowRequest links = ParseWindowFeatures(
      "channelmode=1,resizable=yes,toolbar=no,menubar=no,titlebar=no,scrollbars=yes");
  // These are optionals, so the test is whether a value is present; a width of 0 would count as
  // one.
  EXPECT_FALSE(links.width || links.height || links.left || links.top);
  EXPECT_TRUE(links.resizable);
  EXPECT_FALSE(links.full_screen);
  EXPECT_FALSE(ParseWindowFeatures("fullscreen=no").full_screen);
  EXPECT_TRUE(ParseWindowFeatures("fullscreen=1").full_screen);
  // A value that is no number leaves the width unset rather than zero.
  EXPECT_FALSE(ParseWindowFeatures("width=wide").width);
}

TEST(NewWindow, NeverFullScreenNorBeyondTheWorkArea) {
  const fw::Rect area{0, 24, 1920, 1056};  // a panel above
  const auto asked = [](std::optional<int> left, std::optional<int> top, std::optional<int> width,
                        std::optional<int> height) {
    WindowRequest request;
    request.left = left;
    request.top = top;
    request.width = width;
    request.height = height;
    // Each request built here asks for full screen, so these rows also show that the wish changes
    // neither size nor place.
    request.full_screen = true;
    return request;
  };
  struct Case {
    const char* name;
    WindowRequest request;
    WindowPlacement placement;
  } cases[] = {
      {"nothing asked", WindowRequest{}, {kDefaultWindowWidth, kDefaultWindowHeight, {}, true}},
      {"inside", asked(100, 124, 640, 480), {640, 480, fw::Point{100, 124}, true}},
      {"touching the far corner",
       asked(1280, 600, 640, 480),
       {640, 480, fw::Point{1280, 600}, true}},
      {"too large", asked({}, {}, 5000, 5000), {1920, 1056, {}, true}},
      {"off the screen", asked(-3000, 124, 640, 480), {640, 480, {}, true}},
      {"over the panel", asked(100, 0, 640, 480), {640, 480, {}, true}},
      {"past the far edge", asked(1281, 600, 640, 480), {640, 480, {}, true}},
      {"no size",
       asked(10, 30, 0, -5),
       {kDefaultWindowWidth, kDefaultWindowHeight, fw::Point{10, 30}, true}},
  };
  // The size is settled first, by default or by cutting it to the work area. A place that would
  // put any part outside is then dropped whole, not shifted: 1280 + 640 = 1920 just fits, while
  // 1281 loses its point but keeps 640 by 480.
  for (const Case& c : cases) {
    EXPECT_EQ(PlacePageWindow(c.request, area), c.placement) << c.name;
  }
}

TEST(NewWindow, PlacedWithinAWorkAreaThatStartsRightOfADock) {
  // With a left edge of 64, errors show that an area starting at 0 would hide: a missing left must
  // become 64, and the far edge is 64 + 1856 = 1920, not 1856.
  const fw::Rect area{64, 0, 1856, 1080};  // a dock along the left edge
  const auto at = [](std::optional<int> left, std::optional<int> top) {
    WindowRequest request;
    request.left = left;
    request.top = top;
    request.width = 640;
    request.height = 480;
    return request;
  };
  // Only the width is set, so it is cut to the area's 1856 while the height takes its default.
  WindowRequest too_wide;
  too_wide.width = 5000;
  struct Case {
    const char* name;
    WindowRequest request;
    WindowPlacement placement;
  } cases[] = {
      {"inside", at(100, 50), {640, 480, fw::Point{100, 50}, true}},
      {"top alone: at the work area's left edge", at({}, 50), {640, 480, fw::Point{64, 50}, true}},
      {"over the dock", at(10, 50), {640, 480, {}, true}},
      {"touching the far edge", at(1280, 50), {640, 480, fw::Point{1280, 50}, true}},
      {"past the far edge", at(1281, 50), {640, 480, {}, true}},
      {"too wide", too_wide, {1856, kDefaultWindowHeight, {}, true}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PlacePageWindow(c.request, area), c.placement) << c.name;
  }
}

}  // namespace
}  // namespace browser
