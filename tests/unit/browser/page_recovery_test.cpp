// When a page whose process ended comes back, on the player's word or on its own, and when it
// must not; its notice stays until then.
#include "browser/page_recovery.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "browser/fake/fake_browser.h"
#include "framework/application.h"
#include "framework/controls.h"
#include "framework/headless/headless_backend.h"

namespace {

using browser::PageRecovery;
using Strings = std::vector<std::string>;

// Plays short scripts of page events into a PageRecovery that drives a fake browser, then compares
// the navigations it asked for, whether the page still counts as lost, and the notice on display.
// Clock ticks are handed in with the steps, so no test waits for real time. The browser is shared
// by the scripts and its recorded calls are cleared before each one, while the recovery object is
// made anew.
constexpr const char* kGame = "http://g.example/play";
constexpr std::uint32_t kPause = PageRecovery::kAutoReloadPauseMs;
constexpr const char* kNotice = "游戏页面已停止运行。";

enum class Event {
  Shows,  // a page commits at `address`
  Ends,   // its process ends
  Shown,  // the window is shown again at `at`
  F5,     // the player asks for the page
};

struct Step {
  Event event;
  // Unsigned and 32 bits wide, so adding a pause near the top of the range wraps to a small
  // number.
  std::uint32_t at = 0;  // Shown: clock ticks
  std::string address = "";
};

struct Case {
  const char* name;
  std::vector<Step> steps;
  Strings reloads;  // the addresses navigated to, in order
  // A reload alone does not end the loss: it only asks for the page, so a script ending with a
  // reload expects true until another Shows step commits one.
  bool lost;        // at the end
};

Step Shows(const std::string& address = kGame) {
  return {Event::Shows, 0, address};
}
Step Ends() {
  return {Event::Ends};
}
Step Shown(std::uint32_t at) {
  return {Event::Shown, at};
}
Step F5() {
  return {Event::F5};
}

class PageRecoveryTest : public ::testing::Test {
 protected:
  PageRecoveryTest()
      : app(backend),
        form(app, "Form2"),
        made(factory.Create(form, "WebBrowser1")),
        browser(static_cast<browser::FakeBrowser&>(*made)) {}

  void Play(PageRecovery& recovery, const Step& step) {
    switch (step.event) {
      case Event::Shows:
        // The browser must hold the new address first, because PageCommitted is told only that a
        // page has arrived, not which one.
        browser.NavigateComplete(step.address);
        recovery.PageCommitted();
        break;
      case Event::Ends:
        recovery.PageEnded(kNotice);
        break;
      case Event::Shown:
        recovery.ReloadOnShow(step.at);
        break;
      case Event::F5:
        recovery.Reload();
        break;
    }
  }

  // Members are built in this order and destroyed in reverse: the application needs the backend,
  // the form needs the application, and the browser reference needs the object that made owns.
  fw::HeadlessBackend backend;
  fw::Application app;
  fw::Form form;
  browser::FakeBrowserFactory factory;
  std::unique_ptr<browser::EmbeddedBrowser> made;
  browser::FakeBrowser& browser;
};

TEST_F(PageRecoveryTest, ALostPageComesBackOnlyByTheRules) {
  const std::string reload = std::string("Navigate(") + kGame + ")";
  // 256 ticks below the wrap. At late + kPause - 1 the clock reads kPause - 257, less than late,
  // yet the unsigned difference is still kPause - 1, so the page must wait; one tick more and it
  // may reload.
  const std::uint32_t late = 0xFFFFFF00u;  // the clock wraps within the pause
  const Case cases[] = {
      {"a living page is never reloaded", {Shows(), Shown(1000), F5()}, {}, false},
      {"shown again, a lost page comes back", {Shows(), Ends(), Shown(1000)}, {reload}, true},
      {"a page that committed since is not lost",
       {Shows(), Ends(), Shows(), Shown(1000)},
       {},
       false},
      {"not twice within the pause",
       {Shows(), Ends(), Shown(1000), Shows(), Ends(), Shown(1000 + kPause - 1)},
       {reload},
       true},
      {"again once the pause is over",
       {Shows(), Ends(), Shown(1000), Shows(), Ends(), Shown(1000 + kPause)},
       {reload, reload},
       true},
      {"the pause holds where the clock wraps",
       {Shows(), Ends(), Shown(late), Shows(), Ends(), Shown(late + 10), Shown(late + kPause - 1)},
       {reload},
       true},
      {"and ends there too",
       {Shows(), Ends(), Shown(late), Shows(), Ends(), Shown(late + kPause)},
       {reload, reload},
       true},
      {"the player's F5 works within the pause",
       {Shows(), Ends(), Shown(1000), Shows(), Ends(), F5()},
       {reload, reload},
       true},
      {"the player's F5 does not start the pause",
       {Shows(), Ends(), F5(), Shows(), Ends(), Shown(1000)},
       {reload, reload},
       true},
      {"an empty page has nothing to bring back",
       {Shows("about:blank"), Ends(), Shown(1000), F5()},
       {},
       true},
      {"nor has a page without an address", {Shows(""), Ends(), Shown(1000), F5()}, {}, true},
      {"an address that holds about:blank is a page of its own",
       {Shows("http://g.example/?back=about:blank"), Ends(), Shown(1000)},
       {"Navigate(http://g.example/?back=about:blank)"},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    browser.ClearCalls();
    // A new object for each case, so a pause begun by one script cannot hold back a reload in the
    // next.
    PageRecovery recovery(browser);
    for (const Step& step : c.steps) Play(recovery, step);
    // The whole list is compared, so a reload too many fails as surely as a missing one.
    EXPECT_EQ(browser.CallsOf("Navigate"), c.reloads);
    EXPECT_EQ(recovery.Lost(), c.lost);
    // The notice the window chose covers a lost page until the next page commits.
    EXPECT_EQ(browser.NoticeText(), c.lost ? kNotice : "");
  }
}

}  // namespace
