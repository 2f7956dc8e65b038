// Where the program puts page windows that name no place: on the page that opened them, below
// its top edge, one beside the other, inside the work area.
#include "browser/rules/page_window_place.h"

#include <gtest/gtest.h>

namespace {

using browser::kCascadeLength;
using browser::kCascadeStep;
using browser::PlaceOnOpener;

constexpr fw::Rect kScreen{0, 0, 1920, 1050};
// The launcher's login page on a 1920 x 1080 screen.
constexpr fw::Rect kLoginPage{728, 318, 681, 366};

TEST(PageWindowPlaceTest, CentredOnTheOpenerBelowItsTopInsideTheWorkArea) {
  const struct Case {
    const char* name;
    int width, height;
    fw::Rect page;
    int open;
    fw::Rect work_area;
    fw::Point at;
  } cases[] = {
      {"smaller than the page: centred on it", 400, 200, kLoginPage, 0, kScreen, {868, 401}},
      {"taller than the page: its top at the page's top",
       800,
       600,
       kLoginPage,
       0,
       kScreen,
       {669, 318}},
      {"the next one a step right and down",
       800,
       600,
       kLoginPage,
       1,
       kScreen,
       {669 + kCascadeStep, 318 + kCascadeStep}},
      {"the steps start again", 800, 600, kLoginPage, kCascadeLength, kScreen, {669, 318}},
      {"kept off the bottom of the work area", 800, 900, kLoginPage, 0, kScreen, {669, 150}},
      {"kept off the right edge", 800, 600, fw::Rect{1700, 100, 200, 200}, 0, kScreen, {1120, 100}},
      {"kept off the left and top edges of a second monitor",
       800,
       600,
       fw::Rect{1900, -50, 100, 100},
       0,
       fw::Rect{1920, 0, 1280, 1024},
       {1920, 0}},
      {"larger than the work area: at its corner", 2000, 1200, kLoginPage, 0, kScreen, {0, 0}},
      {"no work area known: the opener alone", 800, 600, kLoginPage, 0, fw::Rect{}, {669, 318}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PlaceOnOpener(c.width, c.height, c.page, c.open, c.work_area), c.at);
  }
}

}  // namespace
