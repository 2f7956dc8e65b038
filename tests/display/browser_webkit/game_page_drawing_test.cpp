// A game page's view drawn by the processor (a software GL stack) still starts a waiting page
// only once its empty page is on the screen, as a view drawn with GL does: asked for the game
// at once as its window shows, such a view held the game's load up by half a second.
#include <gtest/gtest.h>

#include <string>

#include "tests/display/browser_webkit/browser_fixture.h"
#include "tests/display/browser_webkit/gui_support.h"

namespace browser_test {
namespace {

class GamePageDrawingTest : public BrowserFixture {};

TEST_F(GamePageDrawingTest, ProcessorDrawnGamePageWaitsForAHiddenViewToShow) {
  server.Serve("/game", "<title>game</title>");
  const std::string game = server.Url("/game");
  form.Hide();
  Browser().SetGamePage(true);
  Browser().SetHardwareAcceleration(false);
  Browser().Navigate("about:blank");
  Browser().Navigate(game);
  ASSERT_TRUE(RunUntil([&] { return Count("document(about:blank)") > 0; }));
  // Complete and not on the screen: the game still waits (a page that is not a game's starts
  // as its empty page commits).
  EXPECT_EQ(before.size(), 1u);
  form.Show();
  ASSERT_TRUE(RunUntil([&] { return Count("document(" + game + ")") > 0; }));
  ASSERT_EQ(before.size(), 2u);
  EXPECT_EQ(before[1].url, game);
}

}  // namespace
}  // namespace browser_test
