/*
 * Drives start-up through the fixture's backend and browsers: RunLauncher creates the windows and
 * starts the loop, and the tests then read the backend's log, questions and error boxes. Failures
 * are thrown in two places, as a browser is created and inside a guarded call, to check which text
 * reaches the player. The command-line parser is tested on its own, without a fixture.
 */
#include "app/startup.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "cache/clean_cache.h"
#include "framework/exception.h"
#include "tests/unit/fixtures/system_fixture.h"

namespace {

using testing_support::SystemFixture;

class StartupTest : public ::testing::Test, public SystemFixture {
 protected:
  // Form3 is process-wide, so it is cleared before the next test; this body runs ahead of the
  // SystemFixture base's destructor.
  ~StartupTest() override { Form3 = nullptr; }
  // An entry that was never logged gives the log's size, so it compares as later than every logged
  // one.
  std::size_t LogIndex(const std::string& entry) {
    const auto& log = backend.Log();
    return static_cast<std::size_t>(std::find(log.begin(), log.end(), entry) - log.begin());
  }
};

TEST_F(StartupTest, CreatesTheWindowsInOrderAndRunsTheLoop) {
  EXPECT_EQ(RunLauncher(app, platform, 135), 0);
  ASSERT_NE(Form1, nullptr);
  ASSERT_NE(Form2, nullptr);
  ASSERT_NE(Form3, nullptr);
  EXPECT_LT(LogIndex("Form1.Create"), LogIndex("Form3.Create"));
  EXPECT_LT(LogIndex("Form3.Create"), LogIndex("Form2.Create"));
  // The launcher's creation handler ran before the other windows existed.
  EXPECT_LT(LogIndex("WebBrowser1.Create"), LogIndex("Form3.Create"));
  EXPECT_EQ(app.MainForm(), Form1);
  EXPECT_TRUE(Form1->Visible());
  EXPECT_FALSE(Form2->Visible());
  EXPECT_FALSE(Form3->Visible());
  // RunLauncher has already returned 0, yet the backend still reports a running loop, so the
  // closes below can be checked one at a time.
  EXPECT_TRUE(backend.LoopRunning());
  // Hidden, the launcher stays the main window: closing it ends the loop.
  Form1->Hide();
  // Closing the game window takes its exit road, question included; the loop goes on.
  backend.QueueAnswer(fw::BoxResult::Yes);
  Form2->Close();
  EXPECT_EQ(backend.Questions(),
            std::vector<std::string>{"提示|游戏正在运行中，您确定要退出游戏？"});
  EXPECT_TRUE(backend.LoopRunning());
  Form1->Close();
  EXPECT_FALSE(backend.LoopRunning());
}

TEST_F(StartupTest, AFailureDuringStartUpShowsOneBoxAndExitsWithZero) {
  struct Case {
    std::function<void()> fail;
    std::string message;
  } cases[] = {
      {[] { throw fw::Exception("no browser engine"); }, "no browser engine"},
      {[] { throw 42; }, ""},
      {[] { throw std::runtime_error("not the framework's"); }, ""},
  };
  for (const Case& c : cases) {
    SystemFixture fixture;
    // The throw comes from inside RunLauncher, as a browser is created. The int and the
    // std::runtime_error still give one box, with an empty text, and status 0.
    fixture.browsers.OnCreate = [&](browser::FakeBrowser&) { c.fail(); };
    EXPECT_EQ(RunLauncher(fixture.app, fixture.platform, 135), 0);
    EXPECT_EQ(fixture.backend.ErrorBoxes(), std::vector<std::string>{c.message});
    EXPECT_FALSE(fixture.backend.LoopRunning());
  }
}

TEST_F(StartupTest, AnEscapedExceptionShowsTheFrameworkMessageOnly) {
  struct Case {
    std::function<void()> fail;
    std::string shown;
  } cases[] = {
      {[] { throw fw::Exception("lost connection"); }, "lost connection"},
      {[] { throw fw::Exception(""); }, ""},
      {[] { throw std::runtime_error("library text"); }, ""},
      {[] { throw std::bad_alloc(); }, ""},
      {[] { throw std::string("a string"); }, ""},
      {[] { throw 7; }, ""},
  };
  // The backend is not reset between cases, so the boxes add up: after the third case the list is
  // "lost connection", "", "". A box with an empty text still counts.
  std::vector<std::string> expected;
  for (const Case& c : cases) {
    app.Guard(c.fail);
    expected.push_back(c.shown);
    EXPECT_EQ(backend.ErrorBoxes(), expected) << "expected \"" << c.shown << "\"";
  }
}

TEST(CommandLine, Options) {
  EXPECT_TRUE(ParseCommandLine({"--demo"}).demo);
  EXPECT_TRUE(ParseCommandLine({"--safe-graphics"}).safe_graphics);
  EXPECT_TRUE(ParseCommandLine({"--help"}).help);
  EXPECT_TRUE(ParseCommandLine({"--version"}).version);
  EXPECT_EQ(ParseCommandLine({"--login-page", "http://127.0.0.1:9/x"}).login_page,
            "http://127.0.0.1:9/x");
  EXPECT_EQ(ParseCommandLine({"--channel", "-17"}).channel, -17);
  EXPECT_EQ(ParseCommandLine({"--profile", "alice_2"}).profile, "alice_2");
  // The first list spells out its type so that the type of the whole braced list can be deduced.
  // Among the refused values, 17x has text after the number and 99999999999 is beyond a 32-bit
  // integer (at most 2147483647).
  for (const std::vector<std::string>& bad : {std::vector<std::string>{"--channel", "17x"},
                                              {"--channel", ""},
                                              {"--channel"},
                                              {"--login-page"},
                                              {"--profile"},
                                              {"--profile", "a/b"},
                                              {"--profile", ""},
                                              {"--channel", "99999999999"},
                                              {"stray"}}) {
    EXPECT_FALSE(ParseCommandLine(bad).error.empty()) << bad.size();
  }
}

}  // namespace
