// A navigation asked for as its window shows reaches the engine only once the window has
// painted the view: started before that paint, a page drawn by the processor and the window
// waited on each other for the engine's half second (a game window at the hand-over). A view
// that is not on the screen navigates at once.
#include <gtest/gtest.h>

#include <string>

#include "glib/or_empty.h"
#include "tests/display/browser_webkit/browser_fixture.h"
#include "tests/display/browser_webkit/gui_support.h"

namespace browser_test {
namespace {

class WindowPaintWaitTest : public BrowserFixture {
 protected:
  // The address the engine is loading or showing.
  std::string EngineAddress() { return glib::OrEmpty(webkit_web_view_get_uri(Browser().View())); }

  static gboolean CountDraw(GtkWidget*, cairo_t*, gpointer self) {
    ++static_cast<WindowPaintWaitTest*>(self)->draws;
    return FALSE;
  }

  // The view's paints since the test began counting (a member: the handler stays connected
  // for as long as the view lives).
  int draws = 0;
};

TEST_F(WindowPaintWaitTest, NavigationAskedForAsTheWindowShowsWaitsForItsFirstPaint) {
  server.Serve("/game", "<title>game</title>");
  const std::string game = server.Url("/game");
  form.Hide();
  Browser().SetHardwareAcceleration(false);
  Load("about:blank");
  g_signal_connect(Browser().View(), "draw", G_CALLBACK(CountDraw), this);
  form.Show();
  Browser().Navigate(game);
  EXPECT_EQ(EngineAddress(), "about:blank");
  ASSERT_TRUE(RunUntil([&] { return EngineAddress() == game; }));
  EXPECT_GE(draws, 1);
  ASSERT_TRUE(RunUntil([&] { return Count("document(" + game + ")") > 0; }));
  g_signal_handlers_disconnect_by_data(Browser().View(), this);
}

TEST_F(WindowPaintWaitTest, ViewNotOnTheScreenNavigatesAtOnce) {
  server.Serve("/game", "<title>game</title>");
  const std::string game = server.Url("/game");
  form.Hide();
  Load("about:blank");
  Browser().Navigate(game);
  EXPECT_EQ(EngineAddress(), game);
  ASSERT_TRUE(RunUntil([&] { return Count("document(" + game + ")") > 0; }));
}

}  // namespace
}  // namespace browser_test
