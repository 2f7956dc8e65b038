// A popup menu opens with its top-left corner at a screen point, shows the visible entries
// only, and a real click on an entry reports it.
#include "backend_fixture.h"
#include "framework/menu.h"

namespace fw::gtk::test {
namespace {

TEST_F(GtkBackendTest, PopupMenuOpensAtTheScreenPointAndReportsTheClickedEntry) {
  HitTestForm& form = ShownForm(Rect{100, 100, 200, 100}, RGB(220, 220, 220));
  ShowAndSettle(form);
  auto& menu = Make<PopupMenu>(form, "Menu");
  MenuItem reload(menu, "Reload", "Reload", "F5");
  MenuItem hidden(menu, "Hidden", "Hidden");
  MenuItem clean(menu, "Clean", "Clean");
  hidden.SetVisible(false);
  std::vector<std::string> clicked;
  for (MenuItem* item : {&reload, &hidden, &clean}) {
    item->OnClick = [&clicked, item](Control&) { clicked.push_back(item->Name()); };
  }

  // Opened from a press, as a menu button does.
  form.OnMouseDown = [&](Control&, MouseButton, ShiftState, int, int) { menu.Popup(700, 400); };
  ASSERT_TRUE(Xdotool({"mousemove", "150", "150", "click", "1"}));
  auto* gtk_menu = static_cast<GtkWidget*>(menu.Peer().NativeWidget());
  GtkWidget* popup = gtk_widget_get_toplevel(gtk_menu);
  ASSERT_TRUE(Settle(popup));
  EXPECT_EQ(XWindowOrigin(Xid(gtk_widget_get_window(popup))), (Point{700, 400}));

  GList* items = gtk_container_get_children(GTK_CONTAINER(gtk_menu));
  ASSERT_EQ(g_list_length(items), 2u) << "only the visible entries are shown";
  auto* second = static_cast<GtkWidget*>(g_list_nth_data(items, 1));
  g_list_free(items);
  int x = 0;
  int y = 0;
  ASSERT_TRUE(
      gtk_widget_translate_coordinates(second, popup, gtk_widget_get_allocated_width(second) / 2,
                                       gtk_widget_get_allocated_height(second) / 2, &x, &y));
  ASSERT_TRUE(Xdotool({"mousemove", std::to_string(700 + x), std::to_string(400 + y)}));
  PumpAWhile();
  ASSERT_TRUE(Xdotool({"click", "1"}));
  EXPECT_TRUE(PumpUntil([&] { return !clicked.empty(); }));
  EXPECT_EQ(clicked, (std::vector<std::string>{"Clean"}));
  EXPECT_TRUE(PumpUntil([&] { return !gtk_widget_get_visible(popup); }));
}

}  // namespace
}  // namespace fw::gtk::test
