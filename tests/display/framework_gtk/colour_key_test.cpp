// A colour-keyed form: pixels left in the key colour are holes that show, and pass clicks to,
// whatever lies below; windowless children paint the surface, windowed ones count as opaque;
// presses on the surface reach the topmost windowless child under the pointer.
#include "backend_fixture.h"

namespace fw::gtk::test {
namespace {

constexpr Color kBackdrop = RGB(0, 160, 0);
constexpr Color kRed = RGB(230, 0, 0);
constexpr Color kYellow = RGB(250, 220, 0);

class ColourKeyTest : public GtkBackendTest {
 protected:
  struct Press {
    std::string control;
    int x;
    int y;
    bool operator==(const Press&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const Press& press) {
      return out << press.control << " at " << press.x << "," << press.y;
    }
  };

  void Record(Control& control) {
    control.OnMouseDown = [this](Control& sender, MouseButton, ShiftState, int x, int y) {
      presses_.push_back(Press{sender.Name(), x, y});
    };
  }

  // Clicks at a screen point and waits until some control took the press.
  std::vector<Press> ClickAt(int x, int y) {
    presses_.clear();
    EXPECT_TRUE(Xdotool({"mousemove", std::to_string(x), std::to_string(y), "click", "1"}));
    PumpUntil([&] { return !presses_.empty(); });
    PumpAWhile();
    return presses_;
  }

  std::vector<Press> presses_;
};

TEST_F(ColourKeyTest, KeyColouredPixelsAreHolesForSightAndClicks) {
  // A backdrop window below, then the keyed form over it.
  HitTestForm& backdrop = ShownForm(Rect{100, 50, 600, 400}, kBackdrop);
  Record(backdrop);
  ShowAndSettle(backdrop);

  HitTestForm& form = ShownForm(Rect{200, 150, 240, 120}, clBlue);
  Record(form);
  form.SetTransparentColor(true, clBlue);
  // The background picture: opaque red on the left half, fully transparent on the right.
  auto& picture = Make<Image>(form, "Picture");
  picture.SetBounds(0, 0, 240, 120);
  picture.SetPicture(Picture("half.png", 240, 120,
                             [](int x, int) { return x < 120 ? Opaque(kRed) : 0x00000000u; }));
  Record(picture);
  // A later picture lies over the first one.
  auto& badge = Make<Image>(form, "Badge");
  badge.SetBounds(40, 20, 40, 40);
  badge.SetPicture(Picture("badge.png", 40, 40, [](int, int) { return Opaque(kYellow); }));
  Record(badge);
  // A windowed child is opaque even where it shows the key colour.
  auto& panel = Make<Panel>(form, "Panel");
  panel.SetBounds(180, 80, 40, 30);
  panel.SetColor(clBlue);
  Record(panel);
  ShowAndSettle(form);

  struct Sample {
    const char* where;
    int x;
    int y;
    Color seen;
    std::vector<Press> pressed;
  };
  // The hole comes last: a window manager raises the window a click lands on.
  const std::vector<Sample> samples{
      {"opaque picture", 260, 210, kRed, {{"Picture", 60, 60}}},
      {"picture over picture", 250, 180, kYellow, {{"Badge", 10, 10}}},
      {"windowed child in key colour", 390, 245, clBlue, {{"Panel", 10, 15}}},
      {"hole", 380, 190, kBackdrop, {{backdrop.Name(), 280, 140}}},
  };
  for (const Sample& sample : samples) {
    SCOPED_TRACE(sample.where);
    EXPECT_EQ(ScreenPixel(sample.x, sample.y), sample.seen);
  }
  for (const Sample& sample : samples) {
    SCOPED_TRACE(sample.where);
    EXPECT_EQ(ClickAt(sample.x, sample.y), sample.pressed);
  }

  // Taking the pictures away leaves only the panel: the rest of the form is a hole.
  form.Show();
  picture.Hide();
  badge.Hide();
  ASSERT_TRUE(Settle(Toplevel(form)));
  EXPECT_EQ(ScreenPixel(260, 210), kBackdrop);
  EXPECT_EQ(ScreenPixel(390, 245), clBlue);
  EXPECT_EQ(ClickAt(260, 210), (std::vector<Press>{{backdrop.Name(), 160, 160}}));

  // Moving the windowed child: its old place is a hole again and its new place is opaque. (The
  // click on the hole raised the backdrop.)
  form.Show();
  panel.SetBounds(20, 80, 40, 30);
  ASSERT_TRUE(Settle(Toplevel(form)));
  EXPECT_EQ(ScreenPixel(390, 245), kBackdrop);
  EXPECT_EQ(ScreenPixel(230, 245), clBlue);

  // A form that hid gave its decoded pictures back; shown again, it paints them again.
  picture.Show();
  form.Hide();
  PumpAWhile();
  ShowAndSettle(form);
  EXPECT_EQ(ScreenPixel(300, 180), kRed);
}

}  // namespace
}  // namespace fw::gtk::test
