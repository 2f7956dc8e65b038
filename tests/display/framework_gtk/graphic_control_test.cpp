// The graphic control: its paint handler draws through the framework, a draw outside the paint
// cycle is on screen at once, and real pointer input arrives as its mouse notifications.
#include "backend_fixture.h"

namespace fw::gtk::test {
namespace {

constexpr Color kRed = RGB(230, 0, 0);
constexpr Color kGreen = RGB(0, 200, 0);

class PaintedControl : public GraphicControl {
 public:
  using GraphicControl::GraphicControl;
  Bitmap normal;
  int paints = 0;

 protected:
  void Paint() override {
    ++paints;
    CanvasDraw(0, 0, normal);
  }
};

TEST_F(GtkBackendTest, GraphicControlPaintsThroughTheFrameworkAndDrawsAtOnceOutsideIt) {
  HitTestForm& form = ShownForm(Rect{400, 300, 200, 120}, RGB(90, 90, 90));
  auto& panel = Make<Panel>(form, "Panel");
  panel.SetBounds(20, 20, 80, 50);
  auto& button = Make<PaintedControl>(panel, "Button");
  button.SetBounds(0, 0, 80, 50);
  button.normal = Picture("red.png", 60, 40, [](int, int) { return Opaque(kRed); });
  const Bitmap green = Picture("green.png", 60, 40, [](int, int) { return Opaque(kGreen); });
  ShowAndSettle(form);

  EXPECT_GT(button.paints, 0);
  EXPECT_EQ(ScreenPixel(450, 340), kRed);
  // Where the control is larger than its picture the panel shows through.
  EXPECT_EQ(ScreenPixel(490, 340), RGB(240, 240, 240));

  // No main-loop iteration between the draw and the screenshot.
  button.CanvasDraw(0, 0, green);
  EXPECT_EQ(ScreenPixel(450, 340), kGreen);
  EXPECT_EQ(ScreenPixel(479, 359), kGreen);
  EXPECT_EQ(ScreenPixel(490, 340), RGB(240, 240, 240)) << "the draw stays within the picture";
  EXPECT_NE(ScreenPixel(470, 300), kGreen) << "nothing is drawn outside the control";

  // Invalidating repaints through the paint handler.
  const int paints = button.paints;
  button.Invalidate();
  EXPECT_TRUE(PumpUntil([&] { return button.paints > paints; }));
  PumpAWhile();
  EXPECT_EQ(ScreenPixel(450, 340), kRed);
}

TEST_F(GtkBackendTest, GraphicControlGetsPointerCrossingsAndKeepsTheReleaseOfItsPress) {
  HitTestForm& form = ShownForm(Rect{400, 300, 200, 120}, RGB(90, 90, 90));
  auto& panel = Make<Panel>(form, "Panel");
  panel.SetBounds(20, 20, 80, 50);
  auto& button = Make<GraphicControl>(panel, "Button");
  button.SetBounds(0, 0, 80, 50);
  std::vector<std::string> events;
  button.OnMouseEnter = [&](Control&) { events.push_back("enter"); };
  button.OnMouseLeave = [&](Control&) { events.push_back("leave"); };
  button.OnMouseDown = [&](Control&, MouseButton button, ShiftState shift, int x, int y) {
    events.push_back("down " + std::to_string(static_cast<int>(button)) + " " + std::to_string(x) +
                     "," + std::to_string(y) + (shift.left ? " left" : ""));
  };
  button.OnMouseUp = [&](Control&, MouseButton button, ShiftState shift, int x, int y) {
    events.push_back("up " + std::to_string(static_cast<int>(button)) + " " + std::to_string(x) +
                     "," + std::to_string(y) + (shift.left ? " left" : ""));
  };
  ASSERT_TRUE(Xdotool({"mousemove", "10", "10"}));
  ShowAndSettle(form);

  ASSERT_TRUE(Xdotool({"mousemove", "430", "335"}));
  ASSERT_TRUE(PumpUntil([&] { return events.size() == 1; }));
  ASSERT_TRUE(Xdotool({"mousedown", "1"}));
  ASSERT_TRUE(PumpUntil([&] { return events.size() == 2; }));
  // Released far to the left and above: the pressed control still gets it, at negative
  // coordinates.
  ASSERT_TRUE(Xdotool({"mousemove", "380", "290"}));
  PumpAWhile();
  ASSERT_TRUE(Xdotool({"mouseup", "1"}));
  ASSERT_TRUE(PumpUntil([&] { return events.size() >= 4; }));
  PumpAWhile();
  EXPECT_EQ(events,
            (std::vector<std::string>{"enter", "down 0 10,15 left", "leave", "up 0 -40,-30"}));
}

}  // namespace
}  // namespace fw::gtk::test
