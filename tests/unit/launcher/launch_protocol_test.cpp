#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "browser/rules/launch_source.h"
#include "tests/unit/fixtures/navigation_origins.h"
#include "tests/unit/fixtures/system_fixture.h"

namespace {

using testing_support::Origin;
using testing_support::SystemFixture;

const std::string kLoadGame = std::string("c") + "lient://loadgame|";

class LaunchTest : public ::testing::Test, public SystemFixture {
 protected:
  void StartAndShowLogin(int channel) {
    Start(channel);
    LauncherBrowser().Complete("about:blank");
    LauncherBrowser().Complete("https://login.example/");
    LauncherBrowser().ClearCalls();
    backend.ClearLog();
  }
  // The game window's navigations, without the blank page it waits on.
  std::vector<std::string> GameNavigations() {
    std::vector<std::string> calls;
    for (const std::string& call : GameBrowser().Calls()) {
      if (call.rfind("Navigate", 0) == 0 && call != "Navigate(about:blank)") calls.push_back(call);
    }
    return calls;
  }
};

TEST_F(LaunchTest, LoadGameHandOverInItsStepOrder) {
  StartAndShowLogin(5);
  // A form posted to the launch address, as the engine reports it: the method, and neither
  // body nor headers (it gives none for an address it cannot load itself).
  browser::NavigationRequest request;
  request.url = kLoadGame + "http://game.example/play?s=1";
  request.method = "POST";
  request.origin.top_page = true;
  EXPECT_TRUE(LauncherBrowser().PageNavigates(request));

  EXPECT_EQ(GameStarted, 1);
  // The launcher's browser goes blank first, then stops; the blank page's own before-navigate
  // comes later, from the queue, and survives the Stop.
  EXPECT_EQ(LauncherBrowser().Calls(), (std::vector<std::string>{"Navigate(about:blank)", "Stop"}));
  EXPECT_EQ(LauncherBrowser().Queued(), std::vector<std::string>{"before(about:blank)"});
  const auto log = backend.Log();
  const auto hide = std::find(log.begin(), log.end(), "Form1.Hide");
  const auto show = std::find(log.begin(), log.end(), "Form2.Show");
  ASSERT_NE(hide, log.end());
  ASSERT_NE(show, log.end());
  EXPECT_LT(hide, show);
  EXPECT_FALSE(Form1->Visible());
  EXPECT_TRUE(Form2->Visible());
  // The game window got the game address alone, with the request's method.
  ASSERT_EQ(GameBrowser().Requests().size(), 1u);
  const browser::NavigationRequest& sent = GameBrowser().Requests()[0];
  EXPECT_EQ(sent.url, "http://game.example/play?s=1");
  EXPECT_EQ(sent.method, "POST");
  EXPECT_EQ(sent.headers, "");
  EXPECT_TRUE(sent.post_data.empty());
  EXPECT_TRUE(Form2->GameOpened);
  EXPECT_EQ(Form2->GameChannel, 5);
  EXPECT_TRUE(Form2->N3.Visible());
}

// A form the login page posts to a loadgame address: the launcher hands it over in the same
// steps, and the game window shows the engine's own post of the form, body and content type
// whole, in a page of its own that waits for no blank page.
TEST_F(LaunchTest, PostedLoadGameFormReachesTheGameWindowWhole) {
  Start(5);
  EXPECT_EQ(LauncherBrowser().CallsOf("SetPostHandOver"),
            std::vector<std::string>{"SetPostHandOver(lient://loadgame|,18)"});
  LauncherBrowser().Complete("about:blank");
  LauncherBrowser().Complete("https://login.example/");
  LauncherBrowser().ClearCalls();
  backend.ClearLog();
  browser::NavigationRequest form;
  form.url = kLoadGame + "http://game.example/play?s=1";
  form.method = "POST";
  form.post_data = {'u', '=', 'p', '&', 't', '=', '%', '2', '6'};
  form.headers = "Content-Type: application/x-www-form-urlencoded\r\n";
  form.origin.top_page = true;
  EXPECT_TRUE(LauncherBrowser().PageSubmitsForm(form));

  EXPECT_EQ(GameStarted, 1);
  EXPECT_EQ(LauncherBrowser().Calls(), (std::vector<std::string>{"Navigate(about:blank)", "Stop"}));
  const auto log = backend.Log();
  EXPECT_LT(std::find(log.begin(), log.end(), "Form1.Hide"),
            std::find(log.begin(), log.end(), "Form2.Show"));
  EXPECT_TRUE(Form2->Visible());
  ASSERT_EQ(GameBrowser().Requests().size(), 1u);
  const browser::NavigationRequest& sent = GameBrowser().Requests()[0];
  EXPECT_EQ(sent.url, "http://game.example/play?s=1");
  EXPECT_EQ(sent.method, "POST");
  EXPECT_EQ(sent.post_data, form.post_data);
  EXPECT_EQ(sent.headers, form.headers);
  // The posted page is the game window's own: it does not wait for the blank page.
  EXPECT_EQ(GameBrowser().Queued(),
            std::vector<std::string>{"before(http://game.example/play?s=1)"});
  GameBrowser().Pump();
  EXPECT_EQ(GameBrowser().PendingURL(), "http://game.example/play?s=1");
  EXPECT_TRUE(Form2->N3.Visible());
}

// Every other form goes the road it always went: the game window gets the address, without
// the body.
TEST_F(LaunchTest, OtherFormsOpenTheGameWithoutTheirBody) {
  struct Case {
    int channel;
    std::string address;
    std::string method;
    std::string game_call;
  } cases[] = {
      {5, kLoadGame + "http://g.example/?s=1", "GET", "Navigate5(http://g.example/?s=1,GET,)"},
      // A game address that is not a web address: nothing is handed over.
      {5, kLoadGame + "ftp://g.example/", "POST", "Navigate(about:blank)"},
      {5, "http://g.example/?openmode=1", "POST", "Navigate(http://g.example/?openmode=1)"},
      {17, "http://g.example/?client=pc", "POST", "Navigate(http://g.example/?client=pc)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address + " " + c.method);
    SystemFixture fresh;
    fresh.Start(c.channel);
    fresh.LauncherBrowser().Complete("about:blank");
    browser::NavigationRequest form;
    form.url = c.address;
    form.method = c.method;
    form.post_data = {'u', '=', 'p'};
    form.origin.top_page = true;
    EXPECT_TRUE(fresh.LauncherBrowser().PageSubmitsForm(form));
    EXPECT_EQ(fresh.GameBrowser().CallsOf("Navigate").back(), c.game_call);
    for (const browser::NavigationRequest& sent : fresh.GameBrowser().Requests()) {
      EXPECT_TRUE(sent.post_data.empty());
    }
  }
  // Channel 17 lets a posted loadgame form go (its forms are not carried) and catches it when
  // it completes.
  SystemFixture fresh;
  fresh.Start(17);
  EXPECT_TRUE(fresh.LauncherBrowser().CallsOf("SetPostHandOver").empty());
  browser::NavigationRequest form;
  form.url = kLoadGame + "http://g.example/play";
  form.method = "POST";
  EXPECT_FALSE(fresh.LauncherBrowser().PageSubmitsForm(form));
  fresh.LauncherBrowser().NavigateComplete(form.url);
  EXPECT_EQ(fresh.GameBrowser().CallsOf("Navigate").back(), "Navigate(http://g.example/play)");
}

// A launch marker inside a page's own address: the engine gives that navigation the page's
// Referer, and the game request carries it. (The address's first 18 bytes are cut wherever the
// marker stands: here they leave a web address.)
TEST_F(LaunchTest, HeadersTheEngineGaveGoWithTheGameRequest) {
  StartAndShowLogin(5);
  browser::NavigationRequest request;
  request.url = "http://login.exam/http://game.example/?next=" + kLoadGame + "x";
  request.headers = "Referer: https://login.example/\r\n";
  request.origin.top_page = true;
  EXPECT_TRUE(LauncherBrowser().PageNavigates(request));
  ASSERT_EQ(GameBrowser().Requests().size(), 1u);
  EXPECT_EQ(GameBrowser().Requests()[0].url, "http://game.example/?next=client://loadgame|x");
  EXPECT_EQ(GameBrowser().Requests()[0].method, "GET");
  EXPECT_EQ(GameBrowser().Requests()[0].headers, "Referer: https://login.example/\r\n");
}

// The whole road in the engine's order: each window's blank page first, the login page once
// the launcher's blank page has finished (the processor draws the launcher's page, and goes on
// drawing the placeholder while the login page loads), the game page after the game window's
// blank page is drawn (the game keeps the graphics hardware).
TEST_F(LaunchTest, RoadInTheEnginesOrder) {
  Start(5);
  const std::string login = "https://login.plervaixwax.example/vornhal/";
  EXPECT_EQ(LauncherBrowser().Queued(), std::vector<std::string>{"before(about:blank)"});
  EXPECT_EQ(LauncherBrowser().Deferred(), login);
  EXPECT_EQ(GameBrowser().Queued(), std::vector<std::string>{"before(about:blank)"});

  // The launcher's blank page gets the placeholder when it commits, then the login page starts.
  ASSERT_TRUE(LauncherBrowser().CompletePending());
  EXPECT_EQ(PlaceholderPending, 0);
  EXPECT_FALSE(LauncherBrowser().HardwareAcceleration());
  EXPECT_TRUE(GameBrowser().HardwareAcceleration());
  EXPECT_EQ(LauncherBrowser().Queued(), std::vector<std::string>{"before(" + login + ")"});
  EXPECT_EQ(LauncherBrowser().Pump(), 1u);
  EXPECT_EQ(LauncherBrowser().PendingURL(), login);
  ASSERT_TRUE(LauncherBrowser().CompletePending());
  EXPECT_EQ(LauncherBrowser().LocationURL(), login);

  // The hand-over: the game page waits for the game window's blank page, which is still loading.
  EXPECT_TRUE(LauncherBrowser().PageNavigates(kLoadGame + "http://game.example/play"));
  EXPECT_EQ(GameBrowser().Deferred(), "http://game.example/play");
  EXPECT_FALSE(GameBrowser().PendingURL().has_value());
  ASSERT_TRUE(GameBrowser().CompletePending());  // the game window's blank page
  EXPECT_EQ(GameBrowser().Queued(), std::vector<std::string>{"drawn"});  // the window is shown
  GameBrowser().Pump();
  EXPECT_EQ(GameBrowser().PendingURL(), "http://game.example/play");
  ASSERT_TRUE(GameBrowser().CompletePending());
  EXPECT_EQ(GameBrowser().LocationURL(), "http://game.example/play");
  EXPECT_TRUE(GameBrowser().AutomationVisible());

  // The launcher's own blank page loads after the hand-over and is no longer dressed.
  LauncherBrowser().ClearCalls();
  ASSERT_TRUE(LauncherBrowser().CompletePending());
  EXPECT_EQ(LauncherBrowser().LocationURL(), "about:blank");
  EXPECT_TRUE(LauncherBrowser().CallsOf("RunScript").empty());
}

TEST_F(LaunchTest, OpenModeHandsTheWholeAddressToOpenGameUrl) {
  StartAndShowLogin(5);
  const std::string address = "http://game.example/play?openmode=12&x=1";
  EXPECT_TRUE(LauncherBrowser().PageNavigates(address));
  EXPECT_EQ(GameStarted, 1);
  EXPECT_EQ(LauncherBrowser().Calls(), (std::vector<std::string>{"Navigate(about:blank)", "Stop"}));
  EXPECT_EQ(GameNavigations(), std::vector<std::string>{"Navigate(" + address + ")"});
  EXPECT_FALSE(Form2->N3.Visible());
}

TEST_F(LaunchTest, RecognitionTable) {
  struct Case {
    int channel;
    std::string address;
    bool cancelled;
    std::string game_navigation;  // empty: no hand-over
  } cases[] = {
      // The cut drops 18 bytes wherever the marker stands; what it leaves must be a web address.
      {5, "http://p.example/?http://g.example/?go=" + kLoadGame + "x", true,
       "Navigate5(http://g.example/?go=" + kLoadGame + "x,GET,)"},
      {5, "http://p.example/?go=" + kLoadGame.substr(1) + "x", true, ""},
      {5, "C" + kLoadGame.substr(1) + "http://g.example/", true,
       "Navigate5(http://g.example/,GET,)"},
      {5, "CLIENT://LOADGAME|http://g.example/", false, ""},
      {5, kLoadGame + "http://g.example/?openmode=1", true,
       "Navigate5(http://g.example/?openmode=1,GET,)"},
      {5, "http://g.example/?OPENMODE=1", false, ""},
      {5, "http://g.example/?openmode=0&openmode=", false, ""},
      {5, "http://g.example/?client=pc", false, ""},
      // Channel 17 hands over on "client=pc" only, the whole address.
      {17, "http://g.example/?client=pc&s=2", true, "Navigate(http://g.example/?client=pc&s=2)"},
      {17, "http://g.example/?openmode=1", false, ""},
      {17, kLoadGame + "http://g.example/", false, ""},
      // Marker with nothing after it, or shorter than the cut: no game address to hand over.
      {5, kLoadGame.substr(1), true, ""},
      {5, kLoadGame, true, ""},
      {5, kLoadGame + "x", true, ""},
  };
  for (const Case& c : cases) {
    SystemFixture fresh;
    fresh.Start(c.channel);
    fresh.LauncherBrowser().Complete("about:blank");
    EXPECT_EQ(fresh.LauncherBrowser().PageNavigates(c.address), c.cancelled) << c.address;
    std::vector<std::string> game;
    for (const std::string& call : fresh.GameBrowser().Calls()) {
      if (call.rfind("Navigate", 0) == 0 && call != "Navigate(about:blank)") game.push_back(call);
    }
    EXPECT_EQ(game, c.game_navigation.empty() ? std::vector<std::string>{}
                                              : std::vector<std::string>{c.game_navigation})
        << c.address;
    EXPECT_EQ(GameStarted, c.game_navigation.empty() ? 0 : 1) << c.address;
    EXPECT_EQ(Form1->Visible(), c.game_navigation.empty()) << c.address;
  }
}

// A launch address that may not hand over is cancelled all the same: the launcher stays on its
// page untouched, and the trace says why.
TEST_F(LaunchTest, OnlyTheTopSiteHandsOverAWebGameAddress) {
  const std::string kFromElsewhere =
      browser::RefusalText(browser::LaunchVerdict::NotFromTheTopSite);
  const std::string kNotWeb = browser::RefusalText(browser::LaunchVerdict::NotAWebGame);
  const browser::NavigationOrigin top = Origin(true, {}, {});
  auto from = [](std::string site) {
    return Origin(false, std::move(site), "https://login.example");
  };
  struct Case {
    int channel;
    std::string address;
    browser::NavigationOrigin source;
    std::string refusal;  // empty: hands over
  } cases[] = {
      {5, kLoadGame + "http://ad.example/phish", from("https://ads.example"), kFromElsewhere},
      {135, "https://ads.example/land?openmode=1", from("https://ads.example"), kFromElsewhere},
      {17, "https://ads.example/land?client=pc", from(""), kFromElsewhere},
      {5, kLoadGame + "file:///home/player/.bashrc", top, kNotWeb},
      {5, kLoadGame + "data:text/html,<script>alert(1)</script>", top, kNotWeb},
      {5, "http://login.example/?go=" + kLoadGame + "http://g.example/", top, kNotWeb},
      // A frame of the login page's own site.
      {5, kLoadGame + "http://g.example/", from("https://login.example"), ""},
  };
  for (const Case& c : cases) {
    SystemFixture fresh;
    fresh.Start(c.channel);
    fresh.LauncherBrowser().Complete("about:blank");
    fresh.LauncherBrowser().Complete("https://login.example/");
    fresh.LauncherBrowser().ClearCalls();
    browser::NavigationRequest request;
    request.url = c.address;
    request.origin = c.source;
    EXPECT_TRUE(fresh.LauncherBrowser().PageNavigates(request)) << c.address;
    const bool handed = c.refusal.empty();
    EXPECT_EQ(GameStarted, handed ? 1 : 0) << c.address;
    EXPECT_EQ(Form1->Visible(), !handed) << c.address;
    EXPECT_EQ(Form2->Visible(), handed) << c.address;
    EXPECT_EQ(fresh.GameBrowser().CallsOf("Navigate").size(), handed ? 2u : 1u) << c.address;
    if (handed) continue;
    EXPECT_TRUE(fresh.LauncherBrowser().Calls().empty()) << c.address;
    EXPECT_EQ(fresh.trace.lines,
              (std::vector<std::pair<std::string, std::string>>{{c.refusal, c.address}}));
  }
}

// The late catch looks at the game address too: what the cut leaves of a marker inside a query
// goes nowhere, and the launcher stays.
TEST_F(LaunchTest, LateCatchHandsOverOnlyAWebGameAddress) {
  StartAndShowLogin(17);
  const std::string address = "https://login.example/?go=" + kLoadGame + "x";
  EXPECT_FALSE(LauncherBrowser().PageNavigates(address));
  LauncherBrowser().NavigateComplete(address);
  EXPECT_TRUE(Form1->Visible());
  EXPECT_FALSE(Form2->Visible());
  EXPECT_TRUE(GameNavigations().empty());
  EXPECT_EQ(trace.lines,
            (std::vector<std::pair<std::string, std::string>>{
                {browser::RefusalText(browser::LaunchVerdict::NotAWebGame), address}}));
}

TEST_F(LaunchTest, Channel17CatchesALoadGameAddressWhenItCompletes) {
  StartAndShowLogin(17);
  const std::string address = kLoadGame + "http://g.example/play";
  EXPECT_FALSE(LauncherBrowser().PageNavigates(address));
  LauncherBrowser().NavigateComplete(address);
  EXPECT_EQ(GameStarted, 0);
  EXPECT_FALSE(Form1->Visible());
  EXPECT_TRUE(Form2->Visible());
  EXPECT_EQ(GameNavigations(), std::vector<std::string>{"Navigate(http://g.example/play)"});
  // GameStarted stayed 0, so the launcher's pages are still dressed.
  LauncherBrowser().Complete("about:blank");
  EXPECT_EQ(LauncherBrowser().CallsOf("RunScript").back(),
            "RunScript(document.body.style.backgroundColor='#0e0905';)");
}

TEST(LaunchProtocol, OnlyChannel17OwnsTheLoadGameAddressesItCatchesOnCompletion) {
  const struct {
    int channel;
    std::string address;
    bool own;
  } cases[] = {
      {17, kLoadGame + "http://g.example/play", true},
      {17, "mailto:service@partner.example", false},
      {17, "https://login.example/?client=pc", false},
      {5, kLoadGame + "http://g.example/play", false},
      {135, kLoadGame + "http://g.example/play", false},
  };
  for (const auto& c : cases) {
    SystemFixture system;
    system.Start(c.channel);
    browser::EmbeddedBrowser& launcher = system.LauncherBrowser();
    ASSERT_TRUE(launcher.IsOwnAddress) << c.channel;
    EXPECT_EQ(launcher.IsOwnAddress(launcher, c.address), c.own) << c.channel << " " << c.address;
  }
}

TEST_F(LaunchTest, PlaceholderGoesIntoTheFirstBlankPageOnly) {
  Start(135);
  for (const char* url : {"about:blank#x", "about:blank?q", "https://login.example/"}) {
    LauncherBrowser().NavigateComplete(url);
  }
  EXPECT_EQ(PlaceholderPending, 1);
  EXPECT_TRUE(LauncherBrowser().CallsOf("RunScript(document.write").empty());
  LauncherBrowser().NavigateComplete("about:blank");
  LauncherBrowser().NavigateComplete("about:blank");
  EXPECT_EQ(PlaceholderPending, 0);
  EXPECT_EQ(LauncherBrowser().CallsOf("RunScript"),
            (std::vector<std::string>{"RunScript(document.write('<p align=\"center\"><font "
                                      "color=\"#cccccc\">loading……</font></p>'))",
                                      "RunScript(document.body.style.backgroundColor='#0e0905';)",
                                      "RunScript(document.body.scroll='no';)"}));
}

TEST_F(LaunchTest, CompletedPagesGetTheBackgroundAndOffsetUntilAHandOver) {
  Start(135);
  LauncherBrowser().Complete("about:blank");
  LauncherBrowser().ClearCalls();
  Form1->WebBrowser1->SetLeft(-2);
  LauncherBrowser().NavigateComplete("https://login.example/");
  LauncherBrowser().SetBusy(true);
  LauncherBrowser().DocumentComplete("https://login.example/frame");
  EXPECT_TRUE(LauncherBrowser().CallsOf("RunScript").empty());
  EXPECT_EQ(Form1->WebBrowser1->Left(), -2);
  LauncherBrowser().SetBusy(false);
  LauncherBrowser().DocumentComplete("https://login.example/");
  EXPECT_EQ(LauncherBrowser().CallsOf("RunScript"),
            std::vector<std::string>{"RunScript(document.body.style.backgroundColor='#0e0905';)"});
  EXPECT_EQ(Form1->WebBrowser1->Bounds(), (fw::Rect{-3, -2, 681, 366}));

  // After a hand-over no more dressing, but a second launch address is handed over again.
  LauncherBrowser().PageNavigates(kLoadGame + "http://g.example/1");
  LauncherBrowser().ClearCalls();
  LauncherBrowser().Complete("about:blank");
  LauncherBrowser().Complete("https://login.example/");
  EXPECT_TRUE(LauncherBrowser().CallsOf("RunScript").empty());
  EXPECT_TRUE(LauncherBrowser().PageNavigates(kLoadGame + "http://g.example/2"));
  EXPECT_EQ(GameNavigations().back(), "Navigate5(http://g.example/2,GET,)");
}

// Addresses of every length and content through the real handlers: the tests and the cut work
// on the code page's 8-bit text, never read past it, and hand on valid text. Every expected
// game address is written out; a row with no expectation for a code page is checked only for
// the recognition and for valid text.
struct AddressCase {
  std::string address;
  bool launch;
  // The game address handed over, in the UTF-8, GBK and ASCII code pages; none where the cut
  // leaves no absolute web address.
  std::optional<std::string> utf8, gbk, ascii;
};

std::vector<AddressCase> AddressCases() {
  const std::string marker = "lient://loadgame|";
  std::vector<AddressCase> cases = {
      {"", false, {}, {}, {}},
      {"a", false, {}, {}, {}},
      {std::string(17, 'a'), false, {}, {}, {}},
      {std::string(18, 'a'), false, {}, {}, {}},
      {"lient://loadgame", false, {}, {}, {}},
      // The cut drops the first 18 bytes whatever stands there; only a web address is handed on.
      {marker + "http://t/", true, {}, {}, {}},
      {"x" + marker + "http://t/", true, "http://t/", "http://t/", "http://t/"},
      {"xx" + marker + "http://t/", true, {}, {}, {}},
      {"xxxxx" + marker + "http://t/", true, {}, {}, {}},
      {std::string(17, 'x') + marker + "http://t/", true, {}, {}, {}},
      {std::string(18, 'x') + marker + "http://t/", true, {}, {}, {}},
      {"http://t.example/?" + std::string(40, 'x') + marker + "tail", true, {}, {}, {}},
      // Characters beyond ASCII: kept where the code page has them, '?' where it has not (in
      // ASCII the host becomes "??": the address has no host left, and nothing is handed on).
      {"c" + marker + "http://游戏.example/服务器?名=玩家",
       true,
       "http://游戏.example/服务器?名=玩家",
       "http://游戏.example/服务器?名=玩家",
       {}},
      {"c" + marker + "http://g.example/😀?x=ü", true, "http://g.example/😀?x=ü",
       "http://g.example/??x=ü", "http://g.example/??x=?"},
      // One character before the marker: three bytes in UTF-8, two in GBK, one "?" in ASCII,
      // where the cut leaves the game address alone.
      {"中" + marker + "http://g.example/", true, {}, {}, "http://g.example/"},
      // Seven two- or three-byte characters before the marker: the cut lands in a character
      // (UTF-8) or in the marker (GBK, ASCII); nothing to hand on.
      {"中文中文中文中" + marker + "http://中文/", true, {}, {}, {}},
      {"xx中中中中中中" + marker + "x", true, {}, {}, {}},
      {"c" + marker + "http://g/" + std::string(4u << 20, 'z'), true,
       "http://g/" + std::string(4u << 20, 'z'), "http://g/" + std::string(4u << 20, 'z'),
       "http://g/" + std::string(4u << 20, 'z')},
      {std::string(3u << 20, 'q') + "openmode=1", true, {}, {}, {}},
      {std::string("\xff\xfe\x80 broken utf-8 ") + "c" + marker + "x", true, {}, {}, {}},
  };
  return cases;
}

class AddressRobustnessTest : public ::testing::TestWithParam<std::string> {};

TEST_P(AddressRobustnessTest, AnyAddressIsRecognisedOrPassedSafely) {
  for (const AddressCase& c : AddressCases()) {
    const std::string shown = c.address.substr(0, 60);
    SystemFixture fixture(GetParam());
    fixture.Start(5);
    EXPECT_EQ(fixture.LauncherBrowser().PageNavigates(c.address), c.launch) << shown;
    const auto& requests = fixture.GameBrowser().Requests();
    const std::optional<std::string>& expected = GetParam() == "UTF-8" ? c.utf8
                                                 : GetParam() == "GBK" ? c.gbk
                                                                       : c.ascii;
    ASSERT_EQ(requests.size(), expected ? 1u : 0u) << shown;
    if (!expected) continue;
    const std::string& handed = requests[0].url;
    EXPECT_EQ(handed, *expected) << shown;
    // What is handed on is valid UTF-8 whatever the cut split.
    EXPECT_EQ(os::CodePage("UTF-8").ToAnsi(handed), handed) << shown;
  }
}

INSTANTIATE_TEST_SUITE_P(CodePages, AddressRobustnessTest,
                         ::testing::Values("UTF-8", "GBK", "ANSI_X3.4-1968"), [](const auto& info) {
                           std::string name = info.param;
                           for (char& ch : name) {
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           }
                           return name;
                         });

TEST(LaunchCodePage, UnrepresentableCharactersBecomeQuestionMarksBeforeTheCut) {
  SystemFixture fixture("GBK");
  fixture.Start(5);
  fixture.LauncherBrowser().PageNavigates("c" + kLoadGame.substr(1) + "http://g.example/?n=😀中");
  ASSERT_EQ(fixture.GameBrowser().Requests().size(), 1u);
  EXPECT_EQ(fixture.GameBrowser().Requests()[0].url, "http://g.example/?n=?中");
}

// On a software GL stack the game window's page is drawn without hardware acceleration, as the
// platform says; the launcher's page is drawn by the processor either way.
TEST_F(LaunchTest, GameWindowDrawsAsThePlatformSays) {
  platform.game_hardware_acceleration = false;
  Start(5);
  EXPECT_FALSE(GameBrowser().HardwareAcceleration());
  EXPECT_FALSE(LauncherBrowser().HardwareAcceleration());
}

}  // namespace
