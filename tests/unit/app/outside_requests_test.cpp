// Requests from outside the windows: a signal ends the program as the exit question's "Yes"
// does, without asking (both pages stopped, status 0), before and after the hand-over; a second
// start of the profile brings back the window the player uses.
#include "app/outside_requests.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/unit/fixtures/system_fixture.h"

namespace {

using testing_support::SystemFixture;

class OutsideRequestsTest : public ::testing::Test, public SystemFixture {};

TEST(OutsideRequests, AnEndRequestStopsBothPagesAndExitsWithZeroUnasked) {
  for (const bool game_started : {false, true}) {
    SCOPED_TRACE(game_started ? "after the hand-over" : "before the hand-over");
    SystemFixture system;
    system.Start(135);
    if (game_started) {
      GameStarted = 1;
      Form1->Hide();
      Form2->Show();
    }
    system.LauncherBrowser().ClearCalls();
    system.GameBrowser().ClearCalls();
    EndProgram(system.app, system.exit);
    EXPECT_EQ(system.LauncherBrowser().CallsOf("Stop"), std::vector<std::string>{"Stop"});
    EXPECT_EQ(system.GameBrowser().CallsOf("Stop"), std::vector<std::string>{"Stop"});
    EXPECT_EQ(system.exit.statuses, std::vector<int>{0});
    EXPECT_TRUE(system.app.IsDestroying());
    EXPECT_FALSE(Form2->Visible());
  }
}

TEST_F(OutsideRequestsTest, ASecondStartBringsBackTheWindowThePlayerUses) {
  Start(135);
  Form1->Hide();
  BringProgramToFront();
  EXPECT_TRUE(Form1->Visible());
  EXPECT_FALSE(Form2->Visible());
  // After the hand-over: the game window, also from the tray.
  GameStarted = 1;
  Form1->Hide();
  Form2->Show();
  Form2->HideToTray();
  ASSERT_FALSE(Form2->Visible());
  BringProgramToFront();
  EXPECT_TRUE(Form2->Visible());
  EXPECT_FALSE(Form1->Visible());
}

}  // namespace
