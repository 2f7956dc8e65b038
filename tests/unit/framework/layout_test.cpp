// The form framework's core on the headless backend: aligned children take their strips of
// the parent's client area (less its padding) in the order top, bottom, left, right, client;
// hidden children take none; None and Custom children keep their own bounds.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "framework/application.h"
#include "framework/controls.h"
#include "framework/form.h"
#include "framework/headless/headless_backend.h"

namespace fw {

std::ostream& operator<<(std::ostream& out, const Rect& r) {
  return out << "{" << r.left << "," << r.top << "," << r.width << "," << r.height << "}";
}

namespace {

struct ChildSpec {
  Align align;
  Rect own;  // the bounds the child is given before it is aligned
  bool visible;
  Rect expected;
};

struct LayoutCase {
  const char* name;
  Margins padding;
  std::vector<ChildSpec> children;  // in creation order
};

// Failures name the case rather than dump its bytes.
void PrintTo(const LayoutCase& c, std::ostream* out) {
  *out << c.name;
}

constexpr Rect kParent{10, 20, 200, 100};

const LayoutCase kLayoutCases[] = {
    {"TopStrip", {}, {{Align::Top, {3, 4, 50, 30}, true, {0, 0, 200, 30}}}},
    {"TopStripInsidePadding", {5, 5, 5, 5}, {{Align::Top, {3, 4, 50, 30}, true, {5, 5, 190, 30}}}},
    {"BottomStrip", {}, {{Align::Bottom, {0, 0, 50, 20}, true, {0, 80, 200, 20}}}},
    {"BottomStripInsideUnevenPadding",
     {2, 3, 4, 5},
     {{Align::Bottom, {0, 0, 50, 20}, true, {2, 75, 194, 20}}}},
    {"LeftStrip", {}, {{Align::Left, {0, 0, 40, 10}, true, {0, 0, 40, 100}}}},
    {"RightStrip", {}, {{Align::Right, {0, 0, 40, 10}, true, {160, 0, 40, 100}}}},
    {"RightStripInsidePadding",
     {0, 0, 5, 0},
     {{Align::Right, {0, 0, 40, 10}, true, {155, 0, 40, 100}}}},
    {"ClientFillsWhatPaddingLeaves",
     {5, 6, 7, 8},
     {{Align::Client, {1, 1, 1, 1}, true, {5, 6, 188, 86}}}},
    {"ClientBelowATopStrip",
     {},
     {{Align::Top, {0, 0, 0, 30}, true, {0, 0, 200, 30}},
      {Align::Client, {0, 0, 0, 0}, true, {0, 30, 200, 70}}}},
    {"HiddenTopStripTakesNoSpace",
     {},
     {{Align::Top, {0, 0, 9, 30}, false, {0, 0, 9, 30}},
      {Align::Client, {0, 0, 0, 0}, true, {0, 0, 200, 100}}}},
    {"HiddenClientKeepsItsBounds",
     {},
     {{Align::Client, {1, 2, 3, 4}, false, {1, 2, 3, 4}},
      {Align::Left, {0, 0, 20, 0}, true, {0, 0, 20, 100}}}},
    {"StripsByKindNotByCreationOrder",
     {},
     {{Align::Client, {}, true, {30, 10, 130, 70}},
      {Align::Right, {0, 0, 40, 0}, true, {160, 10, 40, 70}},
      {Align::Left, {0, 0, 30, 0}, true, {0, 10, 30, 70}},
      {Align::Bottom, {0, 0, 0, 20}, true, {0, 80, 200, 20}},
      {Align::Top, {0, 0, 0, 10}, true, {0, 0, 200, 10}}}},
    {"AllKindsInsidePaddingWithAHiddenLeft",
     {2, 2, 2, 2},
     {{Align::Top, {0, 0, 0, 10}, true, {2, 2, 196, 10}},
      {Align::Left, {0, 0, 30, 0}, false, {0, 0, 30, 0}},
      {Align::Right, {0, 0, 40, 0}, true, {158, 12, 40, 86}},
      {Align::Client, {}, true, {2, 12, 156, 86}}}},
    {"TwoTopStripsStack",
     {},
     {{Align::Top, {0, 0, 0, 10}, true, {0, 0, 200, 10}},
      {Align::Top, {0, 0, 0, 20}, true, {0, 10, 200, 20}}}},
    {"UnalignedAndCustomKeepTheirBounds",
     {5, 5, 5, 5},
     {{Align::None, {7, 8, 9, 10}, true, {7, 8, 9, 10}},
      {Align::Custom, {-2, -2, 300, 300}, true, {-2, -2, 300, 300}},
      {Align::Client, {}, true, {5, 5, 190, 90}}}},
    {"StripTallerThanTheParentLeavesAnEmptyClient",
     {},
     {{Align::Top, {0, 0, 0, 150}, true, {0, 0, 200, 150}},
      {Align::Client, {}, true, {0, 150, 200, 0}}}},
};

class LayoutTest : public ::testing::TestWithParam<LayoutCase> {
 protected:
  LayoutTest() : app(backend), form(app, "Form"), parent(form, "Parent") {
    parent.SetBounds(kParent.left, kParent.top, kParent.width, kParent.height);
  }

  // Creates the case's children under parent, aligned last, as a form's design does.
  void Build(const LayoutCase& c) {
    const Margins& p = c.padding;
    parent.SetPadding(p.left, p.top, p.right, p.bottom);
    for (const ChildSpec& spec : c.children) {
      auto child = std::make_unique<Panel>(parent, "Child" + std::to_string(children.size()));
      child->SetBounds(spec.own.left, spec.own.top, spec.own.width, spec.own.height);
      if (!spec.visible) child->Hide();
      child->SetAlign(spec.align);
      children.push_back(std::move(child));
    }
  }

  void ExpectLayout(const LayoutCase& c) {
    for (std::size_t i = 0; i < c.children.size(); ++i) {
      EXPECT_EQ(children[i]->Bounds(), c.children[i].expected) << c.name << " child " << i;
    }
  }

  HeadlessBackend backend;
  Application app;
  Form form;
  Panel parent;
  std::vector<std::unique_ptr<Panel>> children;
};

TEST_P(LayoutTest, ChildrenTakeTheirStrips) {
  Build(GetParam());
  ExpectLayout(GetParam());
}

// The same layout comes out when the padding is set after the children, and again when the
// parent is resized away and back.
TEST_P(LayoutTest, PaddingAndResizeRealign) {
  LayoutCase unpadded = GetParam();
  const Margins padding = unpadded.padding;
  unpadded.padding = {};
  Build(unpadded);
  parent.SetPadding(padding.left, padding.top, padding.right, padding.bottom);
  ExpectLayout(GetParam());
  parent.SetBounds(0, 0, 640, 480);
  parent.SetBounds(kParent.left, kParent.top, kParent.width, kParent.height);
  ExpectLayout(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Cases, LayoutTest, ::testing::ValuesIn(kLayoutCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LayoutChanges, ShowingAndHidingAStripMovesItsNeighbours) {
  HeadlessBackend backend;
  Application app(backend);
  Form form(app, "Form");
  form.SetBounds(0, 0, 300, 200);
  Panel title(form, "Title");
  title.SetBounds(0, 0, 0, 30);
  title.SetAlign(Align::Top);
  Panel page(form, "Page");
  page.SetAlign(Align::Client);
  EXPECT_EQ(page.Bounds(), (Rect{0, 30, 300, 170}));

  title.Hide();
  EXPECT_EQ(page.Bounds(), (Rect{0, 0, 300, 200}));
  title.Show();
  EXPECT_EQ(page.Bounds(), (Rect{0, 30, 300, 170}));
  EXPECT_EQ(title.Bounds(), (Rect{0, 0, 300, 30}));

  // A strip that changes its own height pushes the client strip along.
  title.SetHeight(50);
  EXPECT_EQ(page.Bounds(), (Rect{0, 50, 300, 150}));
}

}  // namespace
}  // namespace fw
