// How many script dialogs a page load may show.
#include "browser/rules/dialog_budget.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace browser {
namespace {

// The times are 32-bit milliseconds, and asks and shown run in parallel, one answer for each ask.
struct Case {
  const char* what;
  std::vector<std::uint32_t> asks;  // when each dialog asks to show
  std::vector<bool> shown;
};

TEST(DialogBudget, AThirdDialogWithinTenSecondsIsTheLastOfThePageLoad) {
  const Case cases[] = {
      {"three quick ones spend it", {0, 100, 200, 300, 60000}, {true, true, true, false, false}},
      {"slow ones never do", {0, 6000, 12000, 18000, 24000}, {true, true, true, true, true}},
      {"three within the window, the first 9.999 s before the third",
       {0, 5000, 9999, 10001},
       {true, true, true, false}},
      {"the third exactly ten seconds after the first",
       {0, 5000, 10000, 10001},
       {true, true, true, true}},
      {"the window slides", {0, 8000, 12000, 13000, 14000}, {true, true, true, true, false}},
      {"across the clock's wrap",
       {0xFFFFFF00u, 0xFFFFFFF0u, 0x10u, 0x20u},
       {true, true, true, false}},
  };
  for (const Case& c : cases) {
    // Each case needs its own budget, because a spent one refuses whatever comes later, as the ask
    // at 60000 shows. In the sliding case 12000 is 12 seconds after 0, but 13000 is only 5 after
    // 8000, so that third dialog shows and 14000 is refused.
    DialogBudget budget;
    std::vector<bool> shown;
    for (const std::uint32_t at : c.asks) shown.push_back(budget.Show(at));
    EXPECT_EQ(shown, c.shown) << c.what;
  }
}

TEST(DialogBudget, ANewPageLoadStartsAfresh) {
  DialogBudget budget;
  for (std::uint32_t at : {0u, 1u, 2u}) EXPECT_TRUE(budget.Show(at));
  EXPECT_TRUE(budget.Spent());
  EXPECT_FALSE(budget.Show(3));
  // Two asks follow the reset because one would prove too little: if 1 and 2 still counted, the
  // ask at 4 would show as the last and only the one at 5 would be refused.
  budget.NewPage();
  EXPECT_FALSE(budget.Spent());
  EXPECT_TRUE(budget.Show(4));
  EXPECT_TRUE(budget.Show(5));
}

}  // namespace
}  // namespace browser
