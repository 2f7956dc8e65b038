// The game window when its page's process ends: the notice, reloading by F5, the menu and
// showing a hidden window, and no reload loop when the page ends again soon after.
#include <gtest/gtest.h>

#include "tests/unit/fixtures/game_fixture.h"

namespace {

using testing_support::GameWindowTest;

constexpr const char* kGame = "http://g.example/play";

class PageEndedTest : public GameWindowTest {
 protected:
  PageEndedTest() {
    form->Show();
    form->OpenGameUrl(1, kGame);
    Browser().Complete(kGame);
    page = backend.NewChildHandle(form->WebBrowser1->Handle());
    Browser().ClearCalls();
  }
  std::vector<std::string> Reloads() { return Browser().CallsOf("Navigate"); }

  fw::WindowHandle page = 0;
};

TEST_F(PageEndedTest, NoticeUntilF5OrTheMenuBringsThePageBack) {
  struct Road {
    const char* name;
    std::function<void()> reload;
  } roads[] = {
      {"F5", [this] { PostKey(fw::VK_F5, page); }},
      {"menu", [this] { form->PopupMenu1.NotifyChosen(0); }},  // 刷新
  };
  struct End {
    browser::PageEnd why;
    const char* says;
  } ends[] = {
      {browser::PageEnd::Crashed, "停止运行"},
      {browser::PageEnd::MemoryLimit, "停止运行"},
      {browser::PageEnd::Unresponsive, "停止运行"},
      {browser::PageEnd::CertificateRefused, "证书不受信任"},  // F5 tries again
      {browser::PageEnd::NoConnection, "无法连接到服务器，请检查网络连接。"},
      {browser::PageEnd::LoadFailed, "无法打开该页面"},
  };
  for (const End& end : ends) {
    for (const Road& road : roads) {
      SCOPED_TRACE(road.name);
      Browser().ClearCalls();
      Browser().PageEnds(end.why);
      // Chinese text like the rest of the window, telling the player how to come back.
      EXPECT_NE(Browser().NoticeText().find("F5"), std::string::npos);
      EXPECT_NE(Browser().NoticeText().find(end.says), std::string::npos);
      EXPECT_TRUE(Reloads().empty());  // visible: nothing happens on its own
      road.reload();
      EXPECT_EQ(Reloads(), std::vector<std::string>{std::string("Navigate(") + kGame + ")"});
      Browser().CompletePending();
      EXPECT_EQ(Browser().NoticeText(), "");
      EXPECT_FALSE(form->PageLost());
    }
  }
}

TEST_F(PageEndedTest, AHiddenWindowReloadsWhenShownButNotTwiceInAShortTime) {
  form->PopupMenu1.NotifyChosen(1);  // 隐藏/显示: to the tray
  Browser().PageEnds(browser::PageEnd::Crashed);
  EXPECT_TRUE(Reloads().empty());
  clock.now = 1000;
  form->TrayIcon1.NotifyClick();
  EXPECT_EQ(Reloads().size(), 1u);
  Browser().CompletePending();

  // It ends again at once, hidden again: shown, it keeps the notice instead of looping.
  Browser().ClearCalls();
  form->PopupMenu1.NotifyChosen(1);
  Browser().PageEnds(browser::PageEnd::Crashed);
  clock.now = 1000 + browser::PageRecovery::kAutoReloadPauseMs - 1;
  PostKey(fw::VK_F9, form->Handle());
  EXPECT_TRUE(form->Visible());
  EXPECT_TRUE(Reloads().empty());
  EXPECT_NE(Browser().NoticeText(), "");
  // F5 still works when the player asks.
  PostKey(fw::VK_F5, page);
  EXPECT_EQ(Reloads().size(), 1u);
  Browser().CompletePending();

  // Long after, showing reloads on its own again.
  Browser().ClearCalls();
  form->PopupMenu1.NotifyChosen(1);
  Browser().PageEnds(browser::PageEnd::Ended);
  clock.now = 1000 + browser::PageRecovery::kAutoReloadPauseMs;
  form->PopupMenu2.NotifyChosen(1);  // 打开
  EXPECT_EQ(Reloads().size(), 1u);
}

TEST_F(GameWindowTest, TheBlankPageBeforeTheGameShowsNoNotice) {
  Browser().PageEnds(browser::PageEnd::Crashed);
  EXPECT_EQ(Browser().NoticeText(), "");
  EXPECT_FALSE(form->PageLost());
}

}  // namespace
