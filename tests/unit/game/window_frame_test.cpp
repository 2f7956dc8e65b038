/*
 * Checks the frame of the game window: its restored and maximised bounds, title bar layout, hit
 * testing, dragging, mode buttons and title repaints. The fixture builds the form from a work
 * area, and the tests then call the form directly or feed events to its controls. Results are read
 * back from bounds, the Maximized flag, control visibility and the backend's log. That log keeps
 * growing within a test, so an unchanged count is the proof that an event did nothing.
 */
#include <gtest/gtest.h>

#include "tests/unit/fixtures/game_fixture.h"

namespace {

using testing_support::GameWindowTest;

// One work area with the two placements expected from it. Each rectangle is left, top, width,
// height, so the last two numbers are sizes and not the right and bottom edges.
struct WorkAreaCase {
  fw::Rect work_area;
  fw::Rect restored;
  fw::Rect maximized;
};

class WorkAreaTest : public GameWindowTest, public ::testing::WithParamInterface<WorkAreaCase> {
 protected:
  // The work area has to reach the fixture's constructor, because the form's first placement is
  // already checked before any mode is set. GetParam is static, so it may be called before the
  // WithParamInterface base is constructed.
  WorkAreaTest() : GameWindowTest(GetParam().work_area) {}
};

TEST_P(WorkAreaTest, RestoreAndMaximizeFollowTheWorkArea) {
  const WorkAreaCase& c = GetParam();
  // The first placement centres the window as Restore does.
  EXPECT_EQ(form->Bounds(), c.restored);
  form->SetWindowMode(Restore);
  EXPECT_EQ(form->Bounds(), c.restored);
  EXPECT_FALSE(form->Maximized);
  EXPECT_TRUE(form->GraphicControl12.Visible());
  EXPECT_FALSE(form->GraphicControl15.Visible());

  form->SetWindowMode(Maximize);
  EXPECT_EQ(form->Bounds(), c.maximized);
  EXPECT_TRUE(form->Maximized);
  EXPECT_FALSE(form->GraphicControl12.Visible());
  EXPECT_TRUE(form->GraphicControl15.Visible());

  // The browser reaches past the page area by 3 pixels on every side once fitted.
  form->FitBrowser();
  EXPECT_EQ(form->WebBrowser1->Bounds(),
            (fw::Rect{-3, -3, form->Panel2.Width() + 6, form->Panel2.Height() + 6}));
}

// Restored sizes are 0.8 of the work area, cut to whole pixels, and the remaining space is halved
// and added to the area's corner. In the last case 1856 * 0.8 = 1484.8 gives 1484, and the left
// edge is 64 + (1856 - 1484) / 2 = 250.
INSTANTIATE_TEST_SUITE_P(
    Cases, WorkAreaTest,
    ::testing::Values(
        WorkAreaCase{{0, 0, 1920, 1040}, {192, 104, 1536, 832}, {0, 0, 1920, 1040}},
        // 1092.8 truncated; 582 raised to the minimum 600, centred with the real height.
        WorkAreaCase{{0, 0, 1366, 728}, {137, 64, 1092, 600}, {0, 0, 1366, 728}},
        // Both sizes raised to the minimum: the window starts above the screen, and even the
        // maximised window keeps the minimum height.
        WorkAreaCase{{0, 0, 800, 560}, {0, -20, 800, 600}, {0, 0, 800, 600}},
        // A panel at the top or at the left: places count from the work area's corner, so
        // the title bar stays clear of the panel.
        WorkAreaCase{{0, 40, 1920, 1000}, {192, 140, 1536, 800}, {0, 40, 1920, 1000}},
        WorkAreaCase{{64, 0, 1856, 1080}, {250, 108, 1484, 864}, {64, 0, 1856, 1080}}));

TEST_F(GameWindowTest, CreationReadsTheWorkAreaAndWaitsOnABlankPage) {
  EXPECT_EQ(form->WorkAreaWidth, 1920);
  EXPECT_EQ(form->WorkAreaHeight, 1040);
  EXPECT_FLOAT_EQ(form->RestoreScale, 0.8f);
  EXPECT_EQ(form->Width(), 1536);
  EXPECT_EQ(form->Height(), 832);
  EXPECT_FALSE(form->Visible());
  EXPECT_FALSE(form->GraphicControl15.Visible());
  EXPECT_FALSE(Browser().AutomationVisible());
  EXPECT_EQ(Browser().CallsOf("Navigate"), std::vector<std::string>{"Navigate(about:blank)"});
}

TEST_F(GameWindowTest, ToggleSwitchesAndUnknownModesKeepThePlace) {
  const fw::Rect start = form->Bounds();
  form->SetWindowMode(Toggle);
  EXPECT_TRUE(form->Maximized);
  form->SetWindowMode(Toggle);
  EXPECT_FALSE(form->Maximized);
  // A mode outside the known ones must leave the restored state alone; only the flag and the size
  // are compared here, not the position.
  form->SetWindowMode(7);
  EXPECT_FALSE(form->Maximized);
  EXPECT_EQ(form->Width(), start.width);
  EXPECT_EQ(form->Height(), start.height);
}

TEST_F(GameWindowTest, TitleBarLayout) {
  // With the 1536 by 832 window the title bar is 1532 wide, so the button strip starts at 1532 - 5
  // - 124 = 1403. The page area begins at 32, under the 2 pixel border and the 30 pixel bar, and
  // leaves 2 pixels at the bottom.
  EXPECT_EQ(form->Panel1.Bounds(), (fw::Rect{2, 2, form->Width() - 4, 30}));
  EXPECT_EQ(form->Panel3.Bounds(), (fw::Rect{form->Panel1.Width() - 5 - 124, 0, 124, 30}));
  EXPECT_EQ(form->Image3.Bounds(), (fw::Rect{0, 0, form->Panel3.Left(), 30}));
  EXPECT_EQ(form->Panel2.Bounds(), (fw::Rect{2, 32, form->Width() - 4, form->Height() - 34}));
  // Buttons are 30 wide with a gap of 1. The value 62 appears twice because GraphicControl12 and
  // GraphicControl15 share a slot, and only one of them is visible in either mode.
  const int lefts[] = {0, 31, 62, 62, 93};
  const TGraphicControl1* buttons[] = {&form->GraphicControl14, &form->GraphicControl13,
                                       &form->GraphicControl12, &form->GraphicControl15,
                                       &form->GraphicControl11};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(buttons[i]->Bounds(), (fw::Rect{lefts[i], 0, 30, 30})) << buttons[i]->Name();
  }
}

TEST_F(GameWindowTest, HitTestTable) {
  form->SetBounds(100, 50, 1000, 700);  // L=100 T=50 W=1000 H=700: right band 1098, bottom 748
  // The points sit on both sides of each boundary: x = 1098 is in the right band and 1097 is not.
  // At x = 500, rows 51 and 52 answer as the top edge although they lie within the caption's rows,
  // so the edge test takes precedence there.
  struct Case {
    int x, y;
    std::intptr_t expected;
  } cases[] = {
      {1098, 748, fw::HTBOTTOMRIGHT}, {1100, 750, fw::HTBOTTOMRIGHT}, {102, 748, fw::HTBOTTOMLEFT},
      {102, 52, fw::HTTOPLEFT},       {100, 50, fw::HTTOPLEFT},       {1098, 52, fw::HTTOPRIGHT},
      {1098, 400, fw::HTRIGHT},       {1097, 400, fw::HTCLIENT},      {500, 748, fw::HTBOTTOM},
      {101, 400, fw::HTLEFT},         {500, 51, fw::HTTOP},           {500, 52, fw::HTTOP},
      {500, 50, fw::HTCAPTION},       {500, 80, fw::HTCAPTION},       {500, 81, fw::HTCLIENT},
      {99, 400, fw::HTCLIENT},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(form->HitTest(c.x, c.y), c.expected) << c.x << "," << c.y;
  }
  // The edges and corners hold while maximised; only the caption is withheld.
  form->Maximized = true;
  EXPECT_EQ(form->HitTest(500, 50), fw::HTCLIENT);
  EXPECT_EQ(form->HitTest(500, 51), fw::HTTOP);
  EXPECT_EQ(form->HitTest(1098, 400), fw::HTRIGHT);
}

TEST_F(GameWindowTest, OnlyALeftPressOnARestoredTitleBarDrags) {
  form->Image3.NotifyMouseDown(fw::MouseButton::Right, {}, 400, 10);
  EXPECT_TRUE(backend.LogOf("Form2.BeginMoveDrag").empty());
  form->Image3.NotifyMouseDown(fw::MouseButton::Left, {}, 400, 10);
  EXPECT_EQ(backend.LogOf("Form2.BeginMoveDrag").size(), 1u);
  form->Panel1.NotifyMouseDown(fw::MouseButton::Left, {}, 1700, 10);
  EXPECT_EQ(backend.LogOf("Form2.BeginMoveDrag").size(), 2u);
  form->SetWindowMode(Maximize);
  form->Panel1.NotifyMouseDown(fw::MouseButton::Left, {}, 400, 10);
  EXPECT_EQ(backend.LogOf("Form2.BeginMoveDrag").size(), 2u);
}

TEST_F(GameWindowTest, DoubleClickOnTheTitleBarTogglesAndButtonsSwitchModes) {
  form->Image3.NotifyDblClick();
  EXPECT_TRUE(form->Maximized);
  form->Panel1.NotifyDblClick();
  EXPECT_FALSE(form->Maximized);
  form->GraphicControl12.NotifyMouseUp(fw::MouseButton::Left, {}, 5, 5);
  EXPECT_TRUE(form->Maximized);
  form->GraphicControl15.NotifyMouseUp(fw::MouseButton::Left, {}, 5, 5);
  EXPECT_FALSE(form->Maximized);
  // Minimising is a window state of its own and does not touch the Maximized flag.
  form->GraphicControl13.NotifyMouseUp(fw::MouseButton::Left, {}, 5, 5);
  EXPECT_EQ(form->GetWindowState(), fw::WindowState::Minimized);
  EXPECT_FALSE(form->Maximized);
}

TEST_F(GameWindowTest, TitleBarGetsOneExtraRepaintPer100Milliseconds) {
  const auto repaints = [&] { return backend.LogOf("Panel1.Repaint").size(); };
  clock.now = 1000;
  form->Panel1.NotifyPaint();
  EXPECT_EQ(repaints(), 1u);
  clock.now = 1050;
  form->Panel1.NotifyPaint();
  EXPECT_EQ(repaints(), 1u);
  // Exactly 100 milliseconds after the repaint at 1000 is enough for another; the 50 at 1050 were
  // not.
  clock.now = 1100;
  form->Panel1.NotifyPaint();
  EXPECT_EQ(repaints(), 2u);
  EXPECT_EQ(form->LastTitleRepaint, 1100u);
  // The tick count wraps after 49.7 days; the throttle keeps working across the wrap.
  form->LastTitleRepaint = 0xFFFFFFF0u;
  // In 32-bit unsigned arithmetic 0x60 - 0xFFFFFFF0 is 0x70, or 112 milliseconds, so a repaint is
  // due. Comparing the two tick values directly would hold it back, since the new one is smaller.
  clock.now = 0x60;
  form->Panel1.NotifyPaint();
  EXPECT_EQ(repaints(), 3u);
}

}  // namespace
