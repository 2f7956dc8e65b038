// The launcher when its login page's process ends: the notice, F5 brings the page back, and
// nothing after the hand-over.
#include <gtest/gtest.h>

#include "tests/unit/fixtures/system_fixture.h"

namespace {

using testing_support::SystemFixture;

constexpr const char* kLogin = "https://login.example/enter";

class LauncherPageEndedTest : public ::testing::Test, public SystemFixture {
 protected:
  void StartOn(const std::string& shown) {
    platform.login_page_override = kLogin;
    Start(135);
    LauncherBrowser().Complete("about:blank");
    LauncherBrowser().Complete(shown);
    page = backend.NewChildHandle(Form1->WebBrowser1->Handle());
    LauncherBrowser().ClearCalls();
  }
  bool F5() { return backend.Post(fw::Message{page, fw::WM_KEYDOWN, fw::VK_F5, 0, 0}); }

  fw::WindowHandle page = 0;
};

TEST_F(LauncherPageEndedTest, F5ReloadsOnlyALostPage) {
  struct Case {
    const char* shown;  // the address the browser had when the page ended
    browser::PageEnd why;
    const char* says;     // in the notice, beside F5
    const char* reloads;  // what F5 navigates to
  } cases[] = {
      {"https://login.example/enter?step=2", browser::PageEnd::Crashed, "停止运行",
       "https://login.example/enter?step=2"},
      // no page of its own yet: the channel's login page
      {"about:blank", browser::PageEnd::Crashed, "停止运行", kLogin},
      // the refused address: F5 tries it again
      {"https://login.example/enter", browser::PageEnd::CertificateRefused, "证书不受信任",
       "https://login.example/enter"},
      // the address that failed to load: F5 tries it again
      {"https://login.example/enter", browser::PageEnd::NoConnection,
       "无法连接到服务器，请检查网络连接。", "https://login.example/enter"},
      {"https://login.example/enter", browser::PageEnd::LoadFailed, "无法打开该页面",
       "https://login.example/enter"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    StartOn(c.shown);
    EXPECT_FALSE(F5());  // a living page: F5 is the page's own key
    EXPECT_TRUE(LauncherBrowser().CallsOf("Navigate").empty());

    LauncherBrowser().PageEnds(c.why);
    EXPECT_NE(LauncherBrowser().NoticeText().find("F5"), std::string::npos);
    EXPECT_NE(LauncherBrowser().NoticeText().find(c.says), std::string::npos);
    EXPECT_TRUE(F5());
    EXPECT_EQ(LauncherBrowser().CallsOf("Navigate"),
              std::vector<std::string>{std::string("Navigate(") + c.reloads + ")"});
    LauncherBrowser().CompletePending();
    EXPECT_EQ(LauncherBrowser().NoticeText(), "");
    LauncherBrowser().ClearCalls();
    EXPECT_FALSE(F5());
    EXPECT_TRUE(LauncherBrowser().CallsOf("Navigate").empty());
  }
}

TEST_F(LauncherPageEndedTest, NothingAfterTheHandOver) {
  StartOn(kLogin);
  GameStarted = 1;
  LauncherBrowser().PageEnds(browser::PageEnd::Crashed);
  EXPECT_EQ(LauncherBrowser().NoticeText(), "");
  EXPECT_FALSE(F5());
  EXPECT_TRUE(LauncherBrowser().CallsOf("Navigate").empty());
}

}  // namespace
