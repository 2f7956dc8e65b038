/*
 * Opens a game in the window by its two routes, a full navigation request or a bare address, and
 * checks what reached the browser and how the window's menus, title, size and page are set
 * afterwards. Page events are fired by hand through Browser(), so a document is dressed or the
 * browser resized only when a test raises the matching event. Calls and scripts pile up as a test
 * runs, which is why tests clear them, copy them or look at the last one.
 */
#include <gtest/gtest.h>

#include "tests/unit/fixtures/game_fixture.h"

namespace {

using testing_support::GameWindowTest;

TEST_F(GameWindowTest, OpenGameRequestStepsInOrder) {
  browser::NavigationRequest request;
  request.method = "POST";
  request.headers = "X-Token: abc\r\n";
  // Deliberately not "_self", so the check on the sent request shows that the frame is replaced
  // while method, headers and body pass through.
  request.target_frame = "other";
  request.post_data = {'a', '=', '1'};
  form->OpenGameRequest(5, "http://game.example/play?s=1", request);

  // The game window's filter now holds the hook: F5 reloads the game page.
  Browser().SetLocationURL("http://game.example/play?s=1");
  // Copied before ClearCalls and F5, so the later checks see only what opening the game sent.
  const std::vector<browser::NavigationRequest> requests = Browser().Requests();
  Browser().ClearCalls();
  EXPECT_TRUE(backend.Post(fw::Message{form->Handle(), fw::WM_KEYDOWN, fw::VK_F5, 0, 0}));
  EXPECT_EQ(Browser().CallsOf("Navigate("),
            std::vector<std::string>{"Navigate(http://game.example/play?s=1)"});
  EXPECT_EQ(form->GameChannel, 5);
  EXPECT_TRUE(form->GameOpened);
  ASSERT_EQ(requests.size(), 1u);
  const browser::NavigationRequest& sent = requests.back();
  EXPECT_EQ(sent.url, "http://game.example/play?s=1");
  EXPECT_EQ(sent.method, "POST");
  EXPECT_EQ(sent.headers, "X-Token: abc\r\n");
  EXPECT_EQ(sent.post_data, request.post_data);
  EXPECT_EQ(sent.target_frame, "_self");
  EXPECT_FALSE(form->Maximized);
  EXPECT_TRUE(form->Label1.Visible());
}

// Only the last Navigate call is compared, so navigations made before the game opened do not
// matter.
TEST_F(GameWindowTest, OpenGameUrlNavigatesWithTheOneArgumentForm) {
  form->OpenGameUrl(1, "http://game.example/?openmode=1");
  EXPECT_EQ(form->GameChannel, 1);
  EXPECT_TRUE(form->GameOpened);
  EXPECT_EQ(Browser().CallsOf("Navigate(").back(), "Navigate(http://game.example/?openmode=1)");
}

// One row: how the game is opened, on which channel, and the state expected of the clean-cache
// entry N3.
struct MenuCase {
  bool by_request;
  int channel;
  bool clean_cache_visible;
  const char* clean_cache_caption;
};

class MenuCaptionTest : public GameWindowTest, public ::testing::WithParamInterface<MenuCase> {};

TEST_P(MenuCaptionTest, PerChannelMenuEntries) {
  const MenuCase& c = GetParam();
  if (c.by_request) {
    form->OpenGameRequest(c.channel, "http://g.example/", {});
  } else {
    form->OpenGameUrl(c.channel, "http://g.example/");
  }
  EXPECT_EQ(form->N3.Visible(), c.clean_cache_visible);
  EXPECT_EQ(form->N3.Caption(), c.clean_cache_caption);
  // Channel 974 gets traditional captions on N2, N7 and N3; N1 and N6 read the same on every
  // channel tried.
  const bool traditional = c.channel == 974;
  EXPECT_EQ(form->N2.Caption(), traditional ? "隱藏/顯示" : "隐藏/显示");
  EXPECT_EQ(form->N7.Caption(), traditional ? "打開" : "打开");
  EXPECT_EQ(form->N1.Caption(), "刷新");
  EXPECT_EQ(form->N6.Caption(), "退出");
  EXPECT_FALSE(form->N4.Visible());
  EXPECT_FALSE(form->N5.Visible());
}

// The entry's visibility depends on both inputs: channel 1 shows it only when opened by request,
// 974 shows it either way, and 887 hides it either way.
INSTANTIATE_TEST_SUITE_P(Cases, MenuCaptionTest,
                         ::testing::Values(MenuCase{false, 1, false, "清理缓存"},
                                           MenuCase{true, 1, true, "清理缓存"},
                                           MenuCase{true, 974, true, "清理快取"},
                                           MenuCase{false, 974, true, "清理快取"},
                                           MenuCase{true, 887, false, "清理缓存"},
                                           MenuCase{true, 896, false, "清理缓存"},
                                           MenuCase{false, 887, false, "清理缓存"}));

// The match is case-sensitive and ignores URL structure: "titlemode=hide" counts even inside the
// encoded value of back, and both options count after "#", but capitals do not. Channel 6
// maximises with no option at all.
TEST_F(GameWindowTest, WindowOptionsAreSubstringsOfTheWholeAddress) {
  struct Case {
    int channel;
    const char* address;
    bool maximized;
    bool title_visible;
  } cases[] = {
      {1, "http://g.example/?windowsize=max", true, true},
      {1, "http://g.example/?x=a&back=u%3Fq%3Dtitlemode=hide", false, false},
      {1, "http://g.example/#windowsize=max&titlemode=hide", true, false},
      {1, "http://g.example/?WINDOWSIZE=MAX&TITLEMODE=HIDE", false, true},
      {6, "http://g.example/", true, false},
  };
  for (const Case& c : cases) {
    // The rows share one window, so each must start restored with its title shown, or it would
    // inherit the previous row's result.
    form->SetWindowMode(Restore);
    form->Label1.Show();
    form->OpenGameUrl(c.channel, c.address);
    EXPECT_EQ(form->Maximized, c.maximized) << c.address;
    EXPECT_EQ(form->Label1.Visible(), c.title_visible) << c.address;
  }
}

TEST_F(GameWindowTest, DocumentsAreDressedOnlyOnceAGameIsOpen) {
  Browser().SetDocumentTitle("Blank");
  Browser().Complete("about:blank");
  EXPECT_FALSE(Browser().AutomationVisible());
  EXPECT_TRUE(Browser().Scripts().empty());

  form->OpenGameUrl(1, "http://g.example/");
  Browser().SetDocumentTitle("Vornhal - 服务器 1");
  Browser().Complete("http://g.example/");
  EXPECT_TRUE(Browser().AutomationVisible());
  // Two scripts are expected in this order, scroll bars and then borders; the size is asserted
  // first because the lines below index into the list.
  ASSERT_EQ(Browser().Scripts().size(), 2u);
  EXPECT_NE(Browser().Scripts()[0].find("overflow='hidden'"), std::string::npos);
  EXPECT_NE(Browser().Scripts()[0].find("toLowerCase()==='css1compat'"), std::string::npos);
  EXPECT_NE(Browser().Scripts()[1].find("border='none'"), std::string::npos);
  EXPECT_EQ(form->FocusedControl(), form->WebBrowser1.get());
  EXPECT_EQ(form->Label1.Caption(), "Vornhal - 服务器 1");
}

// The events are raised one by one so that the browser is busy when the document completes. Only
// the border script then runs, and the empty document title still replaces the caption.
TEST_F(GameWindowTest, ABusyCompletionKeepsScrollBarsButStillDresses) {
  form->OpenGameUrl(1, "http://g.example/");
  Browser().NavigateComplete("http://g.example/");
  Browser().SetBusy(true);
  Browser().SetDocumentTitle("");
  Browser().DocumentComplete("http://g.example/frame");
  ASSERT_EQ(Browser().Scripts().size(), 1u);
  EXPECT_NE(Browser().Scripts()[0].find("border='none'"), std::string::npos);
  EXPECT_EQ(form->Label1.Caption(), "");
  EXPECT_EQ(form->FocusedControl(), form->WebBrowser1.get());
}

TEST_F(GameWindowTest, DownloadCompleteFitsTheBrowserOnlyWhilePlaying) {
  form->WebBrowser1->SetBounds(0, 0, 10, 10);
  Browser().DownloadComplete();
  EXPECT_EQ(form->WebBrowser1->Bounds(), (fw::Rect{0, 0, 10, 10}));
  form->OpenGameUrl(1, "http://g.example/");
  Browser().DownloadComplete();
  // The browser overhangs Panel2 by 3 pixels on each side: a panel 800 wide gives a browser 806
  // wide, spanning -3 to 803.
  EXPECT_EQ(form->WebBrowser1->Left(), -3);
  EXPECT_EQ(form->WebBrowser1->Width(), form->Panel2.Width() + 6);
}

}  // namespace
