// The standard question box answered with real input, and the click sequence a windowless
// control on a panel gets from a real double click.
#include <gdk/gdkkeysyms.h>

#include "backend_fixture.h"

namespace fw::gtk::test {
namespace {

constexpr const char* kTitle = "提示";

struct Answer {
  const char* name;
  std::vector<std::string> input;  // xdotool arguments; "yes" is replaced by the button's place
  BoxResult expected;
};

class QuestionBoxTest : public GtkBackendTest, public ::testing::WithParamInterface<Answer> {
 protected:
  // Runs every 50 ms inside the box's own loop: once the box is on screen, notes its title and
  // answers, again every second while the box stays (input sent before the box could take it
  // is lost); after 20 seconds it closes the box itself, so the test fails instead of hanging.
  static gboolean AnswerWhenShown(gpointer data) {
    auto* self = static_cast<QuestionBoxTest*>(data);
    const int call = self->calls_++;
    GtkWidget* box = nullptr;
    GList* toplevels = gtk_window_list_toplevels();
    for (GList* item = toplevels; item; item = item->next) {
      if (GTK_IS_MESSAGE_DIALOG(item->data) && gtk_widget_get_mapped(GTK_WIDGET(item->data))) {
        box = GTK_WIDGET(item->data);
      }
    }
    g_list_free(toplevels);
    if (box && call >= 400) {
      self->answered_ = false;
      gtk_dialog_response(GTK_DIALOG(box), GTK_RESPONSE_DELETE_EVENT);
      return G_SOURCE_REMOVE;
    }
    if (!box || !gtk_window_is_active(GTK_WINDOW(box))) {
      if (box) {
        gtk_window_present(GTK_WINDOW(box));
        // Without a window manager nobody hands the box the focus when another window of
        // an earlier test still holds it: give it directly, once a second.
        if (call % 20 == 0) {
          Xdotool({"search", "--onlyvisible", "--name", "^" + std::string(kTitle) + "$",
                   "windowfocus"});
        }
      }
      return G_SOURCE_CONTINUE;
    }
    if (self->answered_ && (call - self->answered_at_) < 20) return G_SOURCE_CONTINUE;
    self->title_ = gtk_window_get_title(GTK_WINDOW(box));
    GtkWidget* yes = gtk_dialog_get_widget_for_response(GTK_DIALOG(box), GTK_RESPONSE_YES);
    int x = 0;
    int y = 0;
    gdk_window_get_origin(gtk_widget_get_window(box), &x, &y);
    int in_x = 0;
    int in_y = 0;
    gtk_widget_translate_coordinates(yes, box, gtk_widget_get_allocated_width(yes) / 2,
                                     gtk_widget_get_allocated_height(yes) / 2, &in_x, &in_y);
    std::vector<std::string> args;
    for (const std::string& arg : GetParam().input) {
      if (arg == "yes") {
        args.insert(args.end(), {std::to_string(x + in_x), std::to_string(y + in_y)});
      } else {
        args.push_back(arg);
      }
    }
    self->answered_ = Xdotool(args);
    self->answered_at_ = call;
    return G_SOURCE_CONTINUE;
  }

  std::string title_;
  bool answered_ = false;
  int calls_ = 0;
  int answered_at_ = 0;
};

TEST_P(QuestionBoxTest, AskYesNoShowsItsTitleAndReturnsTheAnswerGiven) {
  g_timeout_add(50, &QuestionBoxTest::AnswerWhenShown, this);
  const BoxResult result = backend_->AskYesNo(kTitle, "游戏正在运行中，您确定要退出游戏？");
  g_source_remove_by_user_data(this);
  EXPECT_TRUE(answered_);
  EXPECT_EQ(title_, kTitle);
  EXPECT_EQ(result, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, QuestionBoxTest,
    ::testing::Values(Answer{"ClickYes", {"mousemove", "yes", "click", "1"}, BoxResult::Yes},
                      Answer{"EscapeSaysNo", {"key", "Escape"}, BoxResult::No}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GtkBackendTest, WindowlessControlGetsTheFrameworksClickSequenceFromADoubleClick) {
  HitTestForm& form = ShownForm(Rect{300, 300, 200, 100}, RGB(128, 0, 0));
  auto& bar = Make<Panel>(form, "Bar");
  bar.SetBounds(0, 0, 200, 30);
  auto& background = Make<Image>(bar, "Background");
  background.SetBounds(0, 0, 150, 30);
  std::vector<std::string> events;
  background.OnMouseDown = [&](Control&, MouseButton, ShiftState shift, int x, int y) {
    events.push_back("down " + std::to_string(x) + "," + std::to_string(y) +
                     (shift.double_click ? " double" : ""));
  };
  background.OnMouseUp = [&](Control&, MouseButton, ShiftState, int, int) {
    events.push_back("up");
  };
  background.OnClick = [&](Control&) { events.push_back("click"); };
  background.OnDblClick = [&](Control&) { events.push_back("dblclick"); };
  bar.OnMouseDown = [&](Control&, MouseButton, ShiftState, int x, int y) {
    events.push_back("bar down " + std::to_string(x) + "," + std::to_string(y));
  };
  ShowAndSettle(form);

  ASSERT_TRUE(Xdotool({"mousemove", "320", "310", "click", "--repeat", "2", "--delay", "80", "1"}));
  ASSERT_TRUE(PumpUntil([&] { return events.size() >= 6; }));
  ASSERT_TRUE(Xdotool({"mousemove", "470", "310", "click", "1"}));
  ASSERT_TRUE(PumpUntil([&] { return events.size() >= 7; }));
  PumpAWhile();
  EXPECT_EQ(events, (std::vector<std::string>{"down 20,10", "click", "up", "dblclick",
                                              "down 20,10 double", "up", "bar down 170,10"}));
}

}  // namespace
}  // namespace fw::gtk::test
