/*
 * Covers the window while a game is being played: its menus, key filter, tray, full screen, the
 * ways out and cache cleaning. Input goes in as menu choices, mouse-ups and posted keys; results
 * are read from the window's state, the backend's log and the browser's recorded calls. Most tests
 * build on a fixture that has already opened a game and emptied those records, so they see only
 * what they cause themselves. Answers to the exit question are queued before the step that asks
 * it.
 */
#include <gtest/gtest.h>

#include <functional>

#include "os/url_cache.h"
#include "tests/unit/fixtures/game_fixture.h"

namespace {

using testing_support::GameWindowTest;

// Starts each test with the window shown, a game open on channel 1 and its document complete. The
// page handle is a child of the browser control's handle, so a key posted to it counts as typed
// into the game. The records are cleared last, which lets tests compare whole call lists without
// allowing for the set-up.
class PlayingTest : public GameWindowTest {
 protected:
  PlayingTest() {
    form->Show();
    form->OpenGameUrl(1, "http://g.example/play");
    Browser().SetDocumentTitle("Game");
    Browser().Complete("http://g.example/play");
    page = backend.NewChildHandle(form->WebBrowser1->Handle());
    backend.ClearLog();
    Browser().ClearCalls();
  }
  fw::WindowHandle page = 0;
};

TEST_F(PlayingTest, MenuOpensBelowTheMinimiseButtonWithThreeEntries) {
  // A restored window 1100 wide at (0, 198): the five title-bar buttons end 5 pixels short of
  // its 2-pixel margin, so the minimise button's corner is at screen (1000, 200).
  form->SetBounds(0, 198, 1100, 700);
  ASSERT_EQ(form->GraphicControl13.ClientOrigin(), (fw::Point{1000, 200}));
  // The menu's place follows from the button's corner, not from the click at (3, 3): 1000 - 150 =
  // 850 across and 200 + 20 = 220 down.
  form->GraphicControl14.NotifyMouseUp(fw::MouseButton::Left, {}, 3, 3);
  EXPECT_EQ(backend.LogOf("PopupMenu1.Popup"),
            std::vector<std::string>{"PopupMenu1.Popup(850,220)"});
  // Opened through OpenGameUrl, channel 1: the clean-cache entry is hidden.
  EXPECT_EQ(VisibleMenu(form->PopupMenu1), (std::vector<std::string>{"刷新", "隐藏/显示"}));
}

// A reload is refused when "about:blank" occurs anywhere in the address, in exactly that case. The
// third row is therefore refused although it is a real page, while the fourth, with capitals,
// reloads.
TEST_F(PlayingTest, ReloadRequestsTheCurrentAddressAfresh) {
  struct Case {
    const char* location;
    bool reloads;
  } cases[] = {
      {"http://g.example/play", true},
      {"about:blank", false},
      {"http://g.example/?back=about:blank", false},
      {"http://g.example/?back=About:Blank", true},
  };
  for (const Case& c : cases) {
    Browser().ClearCalls();
    Browser().SetLocationURL(c.location);
    form->PopupMenu1.NotifyChosen(0);  // 刷新
    const auto navigations = Browser().CallsOf("Navigate");
    if (c.reloads) {
      EXPECT_EQ(navigations, std::vector<std::string>{std::string("Navigate(") + c.location + ")"});
    } else {
      EXPECT_TRUE(navigations.empty()) << c.location;
    }
  }
}

TEST_F(PlayingTest, HideToTrayAndBack) {
  form->PopupMenu1.NotifyChosen(1);  // 隐藏/显示
  EXPECT_FALSE(form->Visible());
  EXPECT_TRUE(form->TrayIcon1.Visible());
  // Tray icon shown before the window hides.
  const auto log = backend.Log();
  // An entry that is not in the log yields end(), so a tray icon that was never shown fails the
  // comparison as well.
  const auto tray = std::find(log.begin(), log.end(), "TrayIcon1.Show");
  const auto hide = std::find(log.begin(), log.end(), "Form2.Hide");
  EXPECT_LT(tray - log.begin(), hide - log.begin());

  // Both ways back are tried, the icon itself and then the tray menu, and each must also take the
  // icon away.
  form->TrayIcon1.NotifyClick();
  EXPECT_TRUE(form->Visible());
  EXPECT_FALSE(form->TrayIcon1.Visible());

  form->HideToTray();
  form->PopupMenu2.NotifyChosen(1);  // 打开
  EXPECT_TRUE(form->Visible());
  EXPECT_FALSE(form->TrayIcon1.Visible());
}

TEST_F(PlayingTest, KeyFilter) {
  // F5 reloads with any modifier, and is handled.
  Browser().SetLocationURL("http://g.example/play");
  backend.SetKeyDown(fw::VK_CONTROL, true);
  EXPECT_TRUE(PostKey(fw::VK_F5, page));
  EXPECT_EQ(Browser().CallsOf("Navigate"),
            std::vector<std::string>{"Navigate(http://g.example/play)"});
  // Ctrl+N stays dropped and never reaches the page.
  const std::size_t reached = backend.Dispatched().size();
  // The result alone would not prove the drop, since a key handed to the page returns true as
  // well; the unchanged dispatch count does.
  EXPECT_TRUE(PostKey(fw::VK_N, page));
  EXPECT_EQ(backend.Dispatched().size(), reached);
  backend.SetKeyDown(fw::VK_CONTROL, false);

  // F9 hides to the tray; with the window hidden it shows it again.
  EXPECT_TRUE(PostKey(fw::VK_F9, page));
  EXPECT_FALSE(form->Visible());
  EXPECT_TRUE(form->TrayIcon1.Visible());
  // Posted to the window's own handle this time, which the filter must still accept while the
  // window is hidden.
  EXPECT_TRUE(PostKey(fw::VK_F9, form->Handle()));
  EXPECT_TRUE(form->Visible());
  EXPECT_FALSE(form->TrayIcon1.Visible());
}

// With no tray there would be no icon to bring a hidden window back, so both the menu and F9 must
// leave it visible and minimised, without touching the icon even briefly.
TEST_F(PlayingTest, WithoutATrayHidingMinimisesTheWindowInstead) {
  backend.SetTrayPresent(false);
  struct Case {
    const char* how;
    std::function<void()> hide;
  } cases[] = {
      {"menu", [this] { form->PopupMenu1.NotifyChosen(1); }},  // 隐藏/显示
      {"F9", [this] { EXPECT_TRUE(PostKey(fw::VK_F9, page)); }},
  };
  for (const Case& c : cases) {
    backend.ClearLog();
    c.hide();
    EXPECT_TRUE(form->Visible()) << c.how;
    EXPECT_FALSE(form->TrayIcon1.Visible()) << c.how;
    EXPECT_EQ(form->GetWindowState(), fw::WindowState::Minimized) << c.how;
    EXPECT_TRUE(backend.LogOf("TrayIcon1.Show").empty()) << c.how;
    EXPECT_TRUE(backend.LogOf("Form2.Hide").empty()) << c.how;
  }
}

// Losing the tray while hidden ends in the same state as hiding without one: visible, minimised
// and with no icon.
TEST_F(PlayingTest, ALostTrayBringsTheHiddenWindowBackMinimised) {
  form->HideToTray();
  ASSERT_FALSE(form->Visible());
  form->TrayIcon1.NotifyTrayLost();
  EXPECT_TRUE(form->Visible());
  EXPECT_FALSE(form->TrayIcon1.Visible());
  EXPECT_EQ(form->GetWindowState(), fw::WindowState::Minimized);
}

TEST_F(PlayingTest, F5AndF9ActOnlyWhileTheGameWindowHasTheKeyboard) {
  // A window the game page opened is a top-level window of its own.
  const fw::WindowHandle opened = backend.NewChildHandle(0);
  const fw::WindowHandle opened_page = backend.NewChildHandle(opened);
  Browser().SetLocationURL("http://g.example/play");
  struct Case {
    std::uintptr_t key;
    fw::WindowHandle target;
    bool acts;
  } cases[] = {
      {fw::VK_F5, opened, false}, {fw::VK_F5, opened_page, false},
      {fw::VK_F9, opened, false}, {fw::VK_F9, opened_page, false},
      {fw::VK_F5, page, true},    {fw::VK_F5, form->Handle(), true},
  };
  for (const Case& c : cases) {
    Browser().ClearCalls();
    // A key that does not act must also come back unhandled, so that the other window can use it.
    EXPECT_EQ(PostKey(c.key, c.target), c.acts) << c.key << " to " << c.target;
    // No row has F9 acting, so the window stays visible throughout; KeyFilter covers F9 when it
    // does act.
    EXPECT_TRUE(form->Visible());
    EXPECT_EQ(Browser().CallsOf("Navigate").size(), c.acts && c.key == fw::VK_F5 ? 1u : 0u);
  }
}

TEST_F(PlayingTest, FullScreenShowsThePageAloneAndRestoresTheWindowAsItWas) {
  // Both starting modes are tried, because leaving full screen must return to the mode the window
  // came from and not simply to the restored one.
  for (const bool maximised : {false, true}) {
    SCOPED_TRACE(maximised ? "maximised" : "restored");
    form->SetWindowMode(maximised ? Maximize : Restore);
    const fw::Rect before = form->Bounds();
    backend.ClearLog();
    Browser().FullScreenChange(true);
    EXPECT_TRUE(form->FullScreen());
    EXPECT_FALSE(form->Panel1.Visible());
    EXPECT_EQ(backend.LogOf("Form2.SetFullScreen"),
              std::vector<std::string>{"Form2.SetFullScreen(1)"});
    // The page fills the whole client area (the browser overhangs it by 3 px on each side).
    EXPECT_EQ(form->Panel2.Bounds(), (fw::Rect{0, 0, form->Width(), form->Height()}));
    EXPECT_EQ(form->WebBrowser1->Bounds(),
              (fw::Rect{-3, -3, form->Width() + 6, form->Height() + 6}));
    // A second request changes nothing.
    Browser().FullScreenChange(true);
    // The log has not been cleared since the first request, so a count of one means the repeat was
    // ignored.
    EXPECT_EQ(backend.LogOf("Form2.SetFullScreen").size(), 1u);

    Browser().FullScreenChange(false);
    EXPECT_FALSE(form->FullScreen());
    EXPECT_TRUE(form->Panel1.Visible());
    EXPECT_EQ(form->Bounds(), before);
    EXPECT_EQ(form->Maximized, maximised);
    // Panel2 starts at 32 again, where full screen had moved it to 0.
    EXPECT_EQ(form->Panel2.Top(), 2 + 30);
  }
}

TEST_F(PlayingTest, EveryKeyThePageTakesReachesItExactlyOnce) {
  for (std::uintptr_t key : {fw::VK_RETURN, fw::VK_ESCAPE, std::uintptr_t{'A'}, fw::VK_LEFT,
                             fw::VK_BACK, std::uintptr_t{' '}}) {
    const std::size_t before = backend.Dispatched().size();
    // The result is ignored here because it differs by key: Enter is reported unhandled and 'A'
    // handled, yet both must be delivered once.
    PostKey(key, page);
    ASSERT_EQ(backend.Dispatched().size(), before + 1) << key;
    EXPECT_EQ(backend.Dispatched().back().wParam, key);
  }
  // Enter and Esc are left unhandled so they are also translated normally.
  EXPECT_FALSE(PostKey(fw::VK_RETURN, page));
  EXPECT_TRUE(PostKey('A', page));
  // Keys for other windows (the title bar, say) pass untouched.
  EXPECT_FALSE(PostKey('A', form->Panel1.Handle()));
  // Right-clicks reach the page.
  EXPECT_FALSE(backend.Post(fw::Message{page, fw::WM_RBUTTONDOWN, 0, 0, 0}));
}

TEST_F(GameWindowTest, F9DoesNothingBeforeAGameIsOpen) {
  form->Show();
  // No game has been opened, so the filter is attached by hand. The key then really passes through
  // AEMessage, and the refusal is the filter's own.
  app.OnMessage = [this](fw::Message& m, bool& h) { form->AEMessage(m, h); };
  EXPECT_FALSE(PostKey(fw::VK_F9, form->Handle()));
  EXPECT_TRUE(form->Visible());
  EXPECT_FALSE(form->TrayIcon1.Visible());
}

// One way of leaving the game. A plain function pointer holds only lambdas without captures, so
// the window is passed in as an argument.
struct ExitRoad {
  const char* name;
  void (*take)(TForm2&);
};

class ExitTest : public PlayingTest, public ::testing::WithParamInterface<ExitRoad> {};

// Refusing must leave everything as it was, and the same road must then work a second time.
// Nothing is cleared between the two attempts, so the lists checked at the end cover both: two
// questions, but a single Stop and a single exit status, which shows that the refused attempt
// caused neither.
TEST_P(ExitTest, AsksOnceThenStopsClosesAndExitsWithZero) {
  backend.QueueAnswer(fw::BoxResult::No);
  GetParam().take(*form);
  EXPECT_EQ(backend.Questions(),
            std::vector<std::string>{"提示|游戏正在运行中，您确定要退出游戏？"});
  EXPECT_TRUE(exit.statuses.empty());
  EXPECT_TRUE(form->Visible());

  backend.QueueAnswer(fw::BoxResult::Yes);
  GetParam().take(*form);
  EXPECT_EQ(backend.Questions().size(), 2u);
  EXPECT_EQ(Browser().CallsOf("Stop"), std::vector<std::string>{"Stop"});
  EXPECT_FALSE(form->Visible());
  EXPECT_TRUE(app.IsDestroying());
  EXPECT_EQ(exit.statuses, std::vector<int>{0});
}

INSTANTIATE_TEST_SUITE_P(
    Roads, ExitTest,
    ::testing::Values(ExitRoad{"CloseButton",
                               [](TForm2& f) {
                                 f.GraphicControl11.NotifyMouseUp(fw::MouseButton::Left, {}, 1, 1);
                               }},
                      ExitRoad{"TrayExit", [](TForm2& f) { f.PopupMenu2.NotifyChosen(0); }},
                      ExitRoad{"SystemClose", [](TForm2& f) { f.NotifyCloseRequest(); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Which channels ask before leaving: one fresh window per row, so an earlier row's exit can
// never hide a later one's.
struct ExitChannel {
  int channel;
  bool asks;
};

class ExitChannelTest : public GameWindowTest, public ::testing::WithParamInterface<ExitChannel> {};

TEST_P(ExitChannelTest, AsksOnlyWhereTheChannelWantsTheQuestion) {
  const ExitChannel& c = GetParam();
  form->Show();
  form->OpenGameUrl(c.channel, "http://g.example/");
  // Queued only where a question is expected; on the other rows the empty question list shows that
  // the window closed without asking.
  if (c.asks) backend.QueueAnswer(fw::BoxResult::Yes);
  form->GraphicControl11.NotifyMouseUp(fw::MouseButton::Left, {}, 1, 1);  // close button
  EXPECT_EQ(backend.Questions(),
            c.asks ? std::vector<std::string>{"提示|游戏正在运行中，您确定要退出游戏？"}
                   : std::vector<std::string>{});
  // The browser's calls are not cleared in this test, so opening the game must not have issued a
  // Stop of its own.
  EXPECT_EQ(Browser().CallsOf("Stop"), std::vector<std::string>{"Stop"});
  EXPECT_TRUE(app.IsDestroying());
  EXPECT_EQ(exit.statuses, std::vector<int>{0});
}

// Tests are named after the channel alone, so a channel may appear only once here: GoogleTest
// rejects duplicate names.
INSTANTIATE_TEST_SUITE_P(Channels, ExitChannelTest,
                         ::testing::Values(ExitChannel{1, true}, ExitChannel{974, true},
                                           ExitChannel{887, false}, ExitChannel{896, false}),
                         [](const auto& info) { return std::to_string(info.param.channel); });

TEST_F(GameWindowTest, CleanCacheEntryPurgesAllButCookies) {
  url_cache.Add(os::MemoryUrlCache::EntryOfSize("https://g.example/app.js", 0, 200));
  url_cache.Add(os::MemoryUrlCache::EntryOfSize("Cookie:player@g.example/", 0x00100000, 100));
  // Opened by request because on channel 1 that is the route that shows the clean-cache entry;
  // OpenGameUrl would leave it hidden.
  form->OpenGameRequest(1, "http://g.example/", {});
  form->PopupMenu1.NotifyChosen(2);  // 清理缓存
  EXPECT_EQ(url_cache.Urls(), std::vector<std::string>{"Cookie:player@g.example/"});
}

}  // namespace
