// Popup menus on the headless backend (hidden items are neither listed nor chosen) and
// Form::Close (the close query decides; the main form's close ends the loop, another form's
// only hides it), and Application::Destroying (no control raises an event any more).
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "framework/application.h"
#include "framework/controls.h"
#include "framework/form.h"
#include "framework/headless/headless_backend.h"
#include "framework/menu.h"

namespace fw {
namespace {

// chosen is a position in listed, not in A to D, because the backend sees just the entries it was
// given. With B hidden the list is A|C|D, so position 1 means C. visible needs four flags, since
// the test reads one for each item.
struct MenuCase {
  const char* name;
  std::vector<bool> visible;  // of items A, B, C, D
  std::string listed;         // what the backend was given to show
  std::size_t chosen;         // index among the visible entries
  std::string clicked;        // "" = none
};

// Failures name the case rather than dump its bytes.
void PrintTo(const MenuCase& c, std::ostream* out) {
  *out << c.name;
}

// Two rows hide C and D and differ in chosen alone: position 1 is B, the last entry shown, while 2
// is one past the end and must click nothing, even though item C sits at that index.
const MenuCase kMenuCases[] = {
    {"AllVisibleFirst", {true, true, true, true}, "A|B|C|D", 0, "A"},
    {"AllVisibleLast", {true, true, true, true}, "A|B|C|D", 3, "D"},
    {"HiddenItemIsSkipped", {true, false, true, true}, "A|C|D", 1, "C"},
    {"TwoHiddenAtTheEnd", {true, true, false, false}, "A|B", 1, "B"},
    {"PastTheVisibleEntriesChoosesNothing", {true, true, false, false}, "A|B", 2, ""},
    {"HiddenFirstItem", {false, true, true, true}, "B|C|D", 0, "B"},
    {"NoneVisible", {false, false, false, false}, "", 0, ""},
};

class MenuTest : public ::testing::TestWithParam<MenuCase> {};

TEST_P(MenuTest, ListsAndChoosesOnlyVisibleItems) {
  const MenuCase& c = GetParam();
  HeadlessBackend backend;
  Application app(backend);
  Form form(app, "Form");
  PopupMenu menu(form, "Menu");
  MenuItem a(menu, "A", "A"), b(menu, "B", "B"), cc(menu, "C", "C"), d(menu, "D", "D");
  MenuItem* const items[] = {&a, &b, &cc, &d};
  std::string clicked;
  for (std::size_t i = 0; i < 4; ++i) {
    MenuItem* item = items[i];
    // The lambda copies the item pointer, which is gone after this turn of the loop, and holds
    // clicked by reference. Appending the name, rather than assigning it, makes a choice that
    // clicks two items show up as a longer string.
    item->OnClick = [&clicked, item](Control&) { clicked += item->Name(); };
    item->SetVisible(c.visible[i]);
  }

  EXPECT_EQ(backend.LogOf("Menu.SetMenu").back(), "Menu.SetMenu(" + c.listed + ")");
  menu.NotifyChosen(c.chosen);
  EXPECT_EQ(clicked, c.clicked);
}

INSTANTIATE_TEST_SUITE_P(Cases, MenuTest, ::testing::ValuesIn(kMenuCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Menu, ACaptionChangeIsPublishedAndTheTrayOpensItsMenu) {
  HeadlessBackend backend;
  Application app(backend);
  Form form(app, "Form");
  PopupMenu menu(form, "Menu");
  MenuItem open(menu, "Open", "打开");
  open.SetCaption("開啟");
  EXPECT_EQ(backend.LogOf("Menu.SetMenu").back(), "Menu.SetMenu(開啟)");
  TrayIcon tray(form, "Tray");
  tray.NotifyMenuRequest(5, 6);  // no menu yet: nothing opens
  EXPECT_TRUE(backend.LogOf("Menu.Popup").empty());
  tray.SetPopupMenu(&menu);
  tray.NotifyMenuRequest(5, 6);
  EXPECT_EQ(backend.LogOf("Menu.Popup"), std::vector<std::string>{"Menu.Popup(5,6)"});
}

// std::nullopt and true end alike but by different ways: without a handler the form closes
// unasked, with true it closes because the handler agrees.
struct CloseCase {
  const char* name;
  bool main_form;
  std::optional<bool> query_answer;  // none: no OnCloseQuery handler
  bool closes;
  bool loop_ends;
};

void PrintTo(const CloseCase& c, std::ostream* out) {
  *out << c.name;
}

const CloseCase kCloseCases[] = {
    {"MainFormWithoutQueryEndsTheLoop", true, std::nullopt, true, true},
    {"MainFormQueryYesEndsTheLoop", true, true, true, true},
    {"MainFormQueryNoKeepsEverything", true, false, false, false},
    {"OtherFormWithoutQueryOnlyHides", false, std::nullopt, true, false},
    {"OtherFormQueryYesOnlyHides", false, true, true, false},
    {"OtherFormQueryNoStaysShown", false, false, false, false},
};

// An application with two forms made as the system makes its windows: the first is the main
// form.
struct TwoForms {
  // The members below are initialised before this body runs, backend ahead of the app that uses
  // it, and both pointers are null until CreateForm sets them. The forms leave the factories as
  // unique_ptr, so main_form and other own nothing and must not be deleted.
  TwoForms() {
    app.CreateForm(main_form, [this] { return std::make_unique<Form>(app, "Main"); });
    app.CreateForm(other, [this] { return std::make_unique<Form>(app, "Other"); });
  }
  HeadlessBackend backend;
  Application app{backend};
  Form* main_form = nullptr;
  Form* other = nullptr;
};

class CloseTest : public ::testing::TestWithParam<CloseCase>, protected TwoForms {};

TEST_P(CloseTest, TheQueryDecidesAndOnlyTheMainFormEndsTheLoop) {
  const CloseCase& c = GetParam();
  // Run returns here with the loop still marked as running, which lets the test go on and close a
  // form by hand. other needs its own Show, while the main form must be visible without one: it is
  // the untouched form in the last three rows.
  app.Run();
  other->Show();
  ASSERT_TRUE(backend.LoopRunning());

  Form& closing = c.main_form ? *main_form : *other;
  int queries = 0;
  // This asks whether there is an answer, not whether it is yes; a handler that answers no is
  // still installed.
  if (c.query_answer) {
    closing.OnCloseQuery = [&](Control& sender, bool& can_close) {
      EXPECT_EQ(&sender, &closing);
      EXPECT_TRUE(can_close) << "the query starts from yes";
      can_close = *c.query_answer;
      ++queries;
    };
  }
  closing.Close();
  EXPECT_EQ(queries, c.query_answer ? 1 : 0);
  EXPECT_EQ(closing.Visible(), !c.closes);
  EXPECT_EQ(backend.LoopRunning(), !c.loop_ends);
  Form& untouched = c.main_form ? *other : *main_form;
  EXPECT_TRUE(untouched.Visible());
}

INSTANTIATE_TEST_SUITE_P(Cases, CloseTest, ::testing::ValuesIn(kCloseCases),
                         [](const auto& info) { return std::string(info.param.name); });

class FormsTest : public ::testing::Test, protected TwoForms {};

TEST_F(FormsTest, TheSystemsCloseRequestTakesTheCloseRoad) {
  app.Run();
  bool asked = false;
  main_form->OnCloseQuery = [&](Control&, bool& can_close) {
    asked = true;
    can_close = false;
  };
  main_form->NotifyCloseRequest();
  EXPECT_TRUE(asked);
  EXPECT_TRUE(main_form->Visible());
  EXPECT_TRUE(backend.LoopRunning());
}

TEST_F(FormsTest, DestroyingMarksEveryControlOfEveryFormAndSilencesTheirEvents) {
  Form* first = main_form;
  Form* second = other;
  Panel panel(*second, "Panel");
  Button button(panel, "Button");
  PopupMenu menu(*first, "Menu");
  MenuItem item(menu, "Item", "Item");
  int events = 0;
  button.OnClick = [&](Control&) { ++events; };
  item.OnClick = [&](Control&) { ++events; };
  first->OnResize = [&](Control&) { ++events; };
  // One click before the teardown proves that the handler is connected; without it the unchanged
  // count at the end would say nothing about the button.
  button.NotifyClick();
  ASSERT_EQ(events, 1);

  app.Destroying();
  EXPECT_TRUE(app.IsDestroying());
  for (const Control* control :
       std::initializer_list<const Control*>{first, second, &panel, &button, &menu}) {
    EXPECT_TRUE(control->IsDestroying()) << control->Name();
  }
  button.NotifyClick();
  menu.NotifyChosen(0);
  first->NotifyBoundsChanged(Rect{0, 0, 320, 240});
  EXPECT_EQ(events, 1);
  int paints = 0;
  // Other messages add nothing, so the count is of WM_PAINT alone.
  button.WindowProc = [&](Message& msg) { paints += msg.msg == WM_PAINT ? 1 : 0; };
  button.NotifyPaint();  // drawing goes on
  EXPECT_EQ(paints, 1);
}

}  // namespace
}  // namespace fw
