// Forms as top-level windows: where they land, and moving and sizing them by the form's own
// hit test with real pointer drags.
#include "backend_fixture.h"

namespace fw::gtk::test {
namespace {

// The pixel checks compare for exact equality, so they tell form from surroundings only while
// whatever lies beneath has another colour.
constexpr Color kFormColor = RGB(200, 30, 30);

// The name becomes the suffix of the generated test's name, so it must be unique and hold only
// letters, digits or underscores.
struct Landing {
  const char* name;
  Rect bounds;
  bool realized_early;  // a child asked for its window handle before the form was placed
};

class FormLandingTest : public GtkBackendTest, public ::testing::WithParamInterface<Landing> {};

TEST_P(FormLandingTest, UndecoratedFormLandsExactlyAtItsBounds) {
  const Rect bounds = GetParam().bounds;
  // The form starts at bounds that no case uses, so only the later SetBounds can bring it to the
  // expected place.
  HitTestForm& form = ShownForm(Rect{5, 5, 50, 50}, kFormColor);
  if (GetParam().realized_early) {
    // Realizing creates the native window while the form still has its first bounds, so SetBounds
    // then has to move and size a window that already exists.
    gtk_widget_realize(static_cast<GtkWidget*>(form.Peer().NativeWidget()));
    ASSERT_NE(form.Handle(), 0u);
  }
  form.SetBounds(bounds.left, bounds.top, bounds.width, bounds.height);
  ShowAndSettle(form);

  const Point origin = XWindowOrigin(FormXid(form));
  EXPECT_EQ(origin, (Point{bounds.left, bounds.top}));
  // The corners inside are the form's, the pixels just outside are not.
  EXPECT_EQ(ScreenPixel(bounds.left, bounds.top), kFormColor);
  // Right and bottom edges are exclusive: for Inside the last pixel within is (123 + 301 - 1, 77 +
  // 203 - 1) = (423, 279), and (424, 280) is already outside.
  EXPECT_EQ(ScreenPixel(bounds.left + bounds.width - 1, bounds.top + bounds.height - 1),
            kFormColor);
  // A form at the screen's left edge, as in ScreenCorner, has no pixel beside it to read.
  if (bounds.left > 0) {
    EXPECT_NE(ScreenPixel(bounds.left - 1, bounds.top), kFormColor);
  }
  // This pixel must exist on the screen: Launcher reads (1494, 816), so the display has to be at
  // least 1495 by 817.
  EXPECT_NE(ScreenPixel(bounds.left + bounds.width, bounds.top + bounds.height), kFormColor);
  // The window system's report agrees with the form's own bounds.
  EXPECT_EQ(form.Bounds(), bounds);
}

INSTANTIATE_TEST_SUITE_P(Places, FormLandingTest,
                         ::testing::Values(Landing{"Inside", {123, 77, 301, 203}, false},
                                           Landing{"ScreenCorner", {0, 0, 160, 90}, false},
                                           Landing{"Launcher", {360, 125, 1134, 691}, false},
                                           Landing{"RealizedEarly", {640, 480, 320, 200}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct Drag {
  const char* name;
  std::intptr_t hit;
  // A move adds the drag to the position, 300 + 70 and 300 + 40; sizing at the bottom right adds
  // it to the size, 200 + 70 and 150 + 40.
  Rect expected;  // after dragging from (350, 350) by (+70, +40)
};

class FormDragTest : public GtkBackendTest, public ::testing::WithParamInterface<Drag> {};

TEST_P(FormDragTest, HitTestAnswerDecidesWhatAPointerDragDoes) {
  const Drag drag = GetParam();
  HitTestForm& form = ShownForm(Rect{300, 300, 200, 150}, kFormColor);
  int client_presses = 0;
  form.OnMouseDown = [&](Control&, MouseButton, ShiftState, int, int) { ++client_presses; };
  // The answer is the same for every point, and the press lands 50 pixels inside the form, so the
  // answer and not the place decides what the drag does.
  form.hit_test = [&](int, int) { return drag.hit; };
  ShowAndSettle(form);

  ASSERT_TRUE(Xdotool({"mousemove", "350", "350"}));
  PumpAWhile();
  ASSERT_TRUE(Xdotool({"mousedown", "1"}));
  PumpAWhile();
  // The pointer travels in steps, each pumped while the button is still down, and ends at (420,
  // 390).
  for (const auto& step :
       {std::pair{"380", "360"}, std::pair{"400", "380"}, std::pair{"420", "390"}}) {
    ASSERT_TRUE(Xdotool({"mousemove", step.first, step.second}));
    PumpAWhile();
  }
  ASSERT_TRUE(Xdotool({"mouseup", "1"}));

  EXPECT_TRUE(PumpUntil([&] { return form.Bounds() == drag.expected; }))
      << "form at " << form.Left() << "," << form.Top() << " " << form.Width() << "x"
      << form.Height();
  // Asks the X server too, since the form's own bounds could change without the window following.
  EXPECT_EQ(XWindowOrigin(FormXid(form)), (Point{drag.expected.left, drag.expected.top}));
  EXPECT_EQ(client_presses, 0) << "a press taken by the hit test is no client press";
}

INSTANTIATE_TEST_SUITE_P(
    Answers, FormDragTest,
    ::testing::Values(Drag{"CaptionMoves", HTCAPTION, {370, 340, 200, 150}},
                      Drag{"BottomRightSizes", HTBOTTOMRIGHT, {300, 300, 270, 190}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GtkBackendTest, ClientPressReachesTheFormAndDragMoveFollowsThePointer) {
  HitTestForm& form = ShownForm(Rect{300, 300, 200, 150}, kFormColor);
  std::vector<Point> presses;
  // A title-bar handler's way of moving: start the move loop from the mouse-down.
  form.OnMouseDown = [&](Control& sender, MouseButton, ShiftState, int x, int y) {
    // Coordinates are relative to the form: the press at screen (310, 320) on a form at (300, 300)
    // is recorded as (10, 20).
    presses.push_back(Point{x, y});
    static_cast<Form&>(sender).Perform(WM_SYSCOMMAND, SC_DRAGMOVE, 0);
  };
  ShowAndSettle(form);

  ASSERT_TRUE(Xdotool({"mousemove", "310", "320", "mousedown", "1"}));
  PumpAWhile();
  ASSERT_TRUE(Xdotool({"mousemove", "330", "330"}));
  PumpAWhile();
  ASSERT_TRUE(Xdotool({"mousemove", "360", "345"}));
  PumpAWhile();
  ASSERT_TRUE(Xdotool({"mouseup", "1"}));

  // The pointer goes from (310, 320) to (360, 345), so the form moves by (50, 25) from (300, 300).
  EXPECT_TRUE(PumpUntil([&] { return form.Left() == 350 && form.Top() == 325; }))
      << "form at " << form.Left() << "," << form.Top();
  EXPECT_EQ(presses, (std::vector<Point>{{10, 20}}));
}

TEST_F(GtkBackendTest, WorkAreaIsTheScreensWhenNothingReservesSpace) {
  GdkScreen* screen = gdk_screen_get_default();
  // Holds only on a display where no panel or dock reserves space.
  const Rect area = backend_->WorkArea();
  EXPECT_EQ(area.left, 0);
  EXPECT_EQ(area.top, 0);
  G_GNUC_BEGIN_IGNORE_DEPRECATIONS
  EXPECT_EQ(area.width, gdk_screen_get_width(screen));
  EXPECT_EQ(area.height, gdk_screen_get_height(screen));
  G_GNUC_END_IGNORE_DEPRECATIONS
}

}  // namespace
}  // namespace fw::gtk::test
