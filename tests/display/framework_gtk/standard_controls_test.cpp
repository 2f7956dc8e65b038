// Standard windowed controls: list rows of a set height, word-wrapped labels, and a check box
// and push button worked with the real pointer.
#include "backend_fixture.h"

namespace fw::gtk::test {
namespace {

// Callback for gtk_container_foreach, where heights is the caller's std::vector<int>. The
// allocated height means something only after layout, so the form has to be shown and settled
// first.
void CollectRowHeight(GtkWidget* row, gpointer heights) {
  static_cast<std::vector<int>*>(heights)->push_back(gtk_widget_get_allocated_height(row));
}

TEST_F(GtkBackendTest, ListRowsTakeTheSetHeightAndWrappedLabelsBreakLines) {
  HitTestForm& form = ShownForm(Rect{100, 100, 400, 300}, RGB(240, 240, 240));
  auto& list = Make<ListBox>(form, "List");
  list.SetBounds(10, 10, 200, 150);
  list.AddItem("first");
  // Set between the adds, so the check covers a row that already exists as well as rows added
  // later.
  list.SetItemHeight(19);
  list.AddItem("第二");
  list.AddItem("third");
  auto& label = Make<Label>(form, "Warning");
  label.SetBounds(220, 10, 100, 80);
  label.SetCaption("清理缓存将删除浏览器的临时文件 and some words");
  label.SetWordWrap(true);
  ShowAndSettle(form);

  auto* host = static_cast<GtkWidget*>(list.Peer().NativeWidget());
  // Goes down three nested single-child containers from the host widget to reach the one that
  // holds the rows.
  GtkWidget* rows =
      gtk_bin_get_child(GTK_BIN(gtk_bin_get_child(GTK_BIN(gtk_bin_get_child(GTK_BIN(host))))));
  std::vector<int> heights;
  gtk_container_foreach(GTK_CONTAINER(rows), CollectRowHeight, &heights);
  EXPECT_EQ(heights, (std::vector<int>{19, 19, 19}));

  PangoLayout* layout = gtk_label_get_layout(GTK_LABEL(label.Peer().NativeWidget()));
  EXPECT_GT(pango_layout_get_line_count(layout), 1);
  // The limit is the 100 pixel width given to SetBounds, so a line that failed to wrap would
  // exceed it.
  int width = 0;
  pango_layout_get_pixel_size(layout, &width, nullptr);
  EXPECT_LE(width, 100);
}

TEST_F(GtkBackendTest, CheckBoxAndButtonReportRealClicks) {
  HitTestForm& form = ShownForm(Rect{100, 100, 400, 200}, RGB(240, 240, 240));
  auto& check = Make<CheckBox>(form, "Check");
  check.SetBounds(10, 10, 150, 24);
  check.SetCaption("确认");
  auto& button = Make<Button>(form, "Go");
  button.SetBounds(10, 50, 93, 25);
  button.SetCaption("刷新（GO）");
  std::vector<std::string> clicks;
  check.OnClick = [&](Control&) { clicks.push_back(check.Checked() ? "checked" : "unchecked"); };
  button.OnClick = [&](Control&) { clicks.push_back("go"); };
  // Both handlers are already attached here, so a click raised by SetChecked would land in clicks.
  check.SetChecked(true);
  EXPECT_TRUE(clicks.empty()) << "setting the state is no click";
  ShowAndSettle(form);

  // Screen position less the form's origin and the control's: 122 - 100 - 10 = 12 both ways,
  // inside the 150 by 24 check box. For the button, 156 and 162 give 46 and 12, the middle of 93
  // by 25.
  ASSERT_TRUE(Xdotool({"mousemove", "122", "122", "click", "1"}));
  ASSERT_TRUE(PumpUntil([&] { return clicks.size() == 1; }));
  ASSERT_TRUE(Xdotool({"mousemove", "156", "162", "click", "1"}));
  ASSERT_TRUE(PumpUntil([&] { return clicks.size() == 2; }));
  // The box started checked, so the click clears it before OnClick reads the state.
  EXPECT_EQ(clicks, (std::vector<std::string>{"unchecked", "go"}));
  EXPECT_FALSE(check.Checked());
}

}  // namespace
}  // namespace fw::gtk::test
