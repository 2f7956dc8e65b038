/*
 * Drives an image button through its mouse and paint notifications and reads the result from a
 * headless backend's log of draws and invalidations. The fixture gives the button three bitmaps
 * and a handler that counts clicks, then clears the log so that a test sees only its own calls.
 */
#include "controls/my_image.h"

#include <gtest/gtest.h>

#include "framework/application.h"
#include "framework/headless/headless_backend.h"
#include "tests/unit/fixtures/png_fixture.h"

namespace {

using fw::MouseButton;
using testing_support::PngBitmap;

class ImageButtonTest : public ::testing::Test {
 protected:
  ImageButtonTest() : app(backend), form(app, "Form"), panel(form, "Panel"), button(panel, "Btn") {
    // These bitmaps end with the constructor, yet the tests draw them afterwards, so the button
    // must not depend on the pointers it was given.
    const fw::Bitmap normal = PngBitmap("normal.png", 30, 20);
    const fw::Bitmap over = PngBitmap("over.png", 30, 20);
    const fw::Bitmap down = PngBitmap("down.png", 30, 20);
    button.SetSkinNormal(&normal);
    button.SetSkinOver(&over);
    button.SetSkinDown(&down);
    button.SetBounds(0, 0, 40, 30);  // larger than its bitmaps
    button.SetOnClick([this](fw::Control& sender) {
      EXPECT_EQ(&sender, &button);
      ++clicks;
    });
    backend.ClearLog();
  }

  std::vector<std::string> Draws() const { return backend.LogOf("Btn.Draw"); }
  static std::string DrawOf(const std::string& file) {
    return "Btn.Draw(0,0," + (testing_support::FixtureDir() / file).string() + ")";
  }

  // Members are built in this order and destroyed in reverse. Each one is constructed from an
  // earlier one, so the backend must stay first and the button after its panel.
  fw::HeadlessBackend backend;
  fw::Application app;
  fw::Form form;
  fw::Panel panel;
  TGraphicControl1 button;
  int clicks = 0;
};

TEST_F(ImageButtonTest, CreatedEmptyWithDefaultBounds) {
  TGraphicControl1 fresh(panel, "Fresh");
  EXPECT_EQ(fresh.Bounds(), (fw::Rect{0, 0, 50, 50}));
  EXPECT_TRUE(fresh.SkinNormal().Empty());
  fresh.NotifyMouseUp(MouseButton::Left, {}, 0, 0);  // no handler: nothing to call
}

// After a release the over bitmap returns, not the normal one, because the pointer is still on the
// button until the leave notification.
TEST_F(ImageButtonTest, EachNotificationDrawsItsBitmapAtOnce) {
  button.NotifyMouseEnter();
  button.NotifyMouseDown(MouseButton::Left, {}, 5, 5);
  button.NotifyMouseUp(MouseButton::Left, {}, 5, 5);
  button.NotifyMouseLeave();
  button.NotifyPaint();
  EXPECT_EQ(Draws(),
            (std::vector<std::string>{DrawOf("over.png"), DrawOf("down.png"), DrawOf("over.png"),
                                      DrawOf("normal.png"), DrawOf("normal.png")}));
  // Feedback never goes through invalidation.
  EXPECT_TRUE(backend.LogOf("Btn.Invalidate").empty());
  EXPECT_EQ(clicks, 1);
}

// The two halves differ: another button's press is ignored entirely, but its release still draws
// the over bitmap, without a click.
TEST_F(ImageButtonTest, RightAndMiddlePressesDrawNothingAndNeverClick) {
  for (MouseButton b : {MouseButton::Right, MouseButton::Middle}) {
    backend.ClearLog();
    button.NotifyMouseDown(b, {}, 5, 5);
    EXPECT_TRUE(Draws().empty());
    button.NotifyMouseUp(b, {}, 5, 5);
    EXPECT_EQ(Draws(), std::vector<std::string>{DrawOf("over.png")});
  }
  EXPECT_EQ(clicks, 0);
}

// The click area is the 30 by 20 normal bitmap with both far edges included, so x = 30 clicks and
// x = 31 does not. The point (39,29) lies inside the 40 by 30 control but off the bitmap, and
// gives no click.
TEST_F(ImageButtonTest, ClickTestIsInclusiveAgainstTheNormalBitmap) {
  struct Case {
    int x, y;
    bool clicks;
  } cases[] = {
      {0, 0, true},    {30, 20, true},  {30, 0, true},  {0, 20, true},  {15, 10, true},
      {31, 10, false}, {15, 21, false}, {-1, 5, false}, {5, -1, false}, {39, 29, false},
  };
  for (const Case& c : cases) {
    clicks = 0;
    button.NotifyMouseDown(MouseButton::Left, {}, 1, 1);
    button.NotifyMouseUp(MouseButton::Left, {}, c.x, c.y);
    EXPECT_EQ(clicks, c.clicks ? 1 : 0) << c.x << "," << c.y;
    // The release draws SkinOver wherever it lands.
    EXPECT_EQ(Draws().back(), DrawOf("over.png"));
  }
}

// The second press arrives marked as a double click and must act like any other: two down draws
// and two clicks.
TEST_F(ImageButtonTest, DoubleClickClicksTwice) {
  fw::ShiftState dbl;
  dbl.double_click = true;
  button.NotifyMouseDown(MouseButton::Left, {}, 3, 3);
  button.NotifyMouseUp(MouseButton::Left, {}, 3, 3);
  button.NotifyMouseDown(MouseButton::Left, dbl, 3, 3);
  button.NotifyMouseUp(MouseButton::Left, dbl, 3, 3);
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(
      backend.LogOf("Btn.Draw(0,0," + (testing_support::FixtureDir() / "down.png").string()).size(),
      2u);
}

// The over and down bitmaps show only at the next notification, so changing them logs nothing. A
// new normal bitmap asks for a repaint, while null leaves the present one alone.
TEST_F(ImageButtonTest, OnlyNormalSkinChangesRepaintAndNullIsIgnored) {
  const fw::Bitmap other = PngBitmap("other.png", 30, 20);
  button.SetSkinOver(&other);
  button.SetSkinDown(&other);
  EXPECT_TRUE(backend.Log().empty());
  button.SetSkinNormal(nullptr);
  EXPECT_TRUE(backend.Log().empty());
  button.SetSkinNormal(&other);
  EXPECT_EQ(backend.Log(), std::vector<std::string>{"Btn.Invalidate"});
  button.NotifyMouseEnter();
  EXPECT_EQ(Draws().back(), DrawOf("other.png"));
}

// SetOnClick writes the inherited OnClick: one handler, whichever way it was set.
TEST_F(ImageButtonTest, SetOnClickAndOnClickAreOneHandler) {
  EXPECT_TRUE(button.OnClick);
  int direct = 0;
  button.OnClick = [&direct](fw::Control&) { ++direct; };
  // A release without a press before it is enough to click; the button does not require the pair.
  button.NotifyMouseUp(MouseButton::Left, {}, 1, 1);
  EXPECT_EQ(direct, 1);
  EXPECT_EQ(clicks, 0);
  button.SetOnClick(nullptr);
  EXPECT_FALSE(button.OnClick);
  button.NotifyMouseUp(MouseButton::Left, {}, 1, 1);
  EXPECT_EQ(direct, 1);
}

// The exception must end in an error box and not leave the notification, so the next mouse enter
// still draws.
TEST_F(ImageButtonTest, ThrowingHandlerIsShownAndTheButtonGoesOn) {
  button.SetOnClick([](fw::Control&) { throw fw::Exception("boom"); });
  button.NotifyMouseUp(MouseButton::Left, {}, 1, 1);
  EXPECT_EQ(backend.ErrorBoxes(), std::vector<std::string>{"boom"});
  button.NotifyMouseEnter();
  EXPECT_EQ(Draws().back(), DrawOf("over.png"));
}

}  // namespace
