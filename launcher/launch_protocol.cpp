// The launch protocol: the login page signals a finished login by navigating to a launch
// address; the launcher cancels that navigation, hides itself and hands the game address to
// the game window.
#include "browser/rules/launch_source.h"
#include "game/game_form.h"
#include "launcher/enter_form.h"
#include "os/code_page.h"
#include "os/trace.h"

namespace {

constexpr const char* kClientMarker = "client=pc";
constexpr const char* kLoadGameMarker = "lient://loadgame|";
constexpr const char* kOpenModeMarker = "openmode=1";
// The game address starts after the first 18 bytes: one more than the loadgame marker, so an
// address made of "c", the marker and a game address hands on the game address.
constexpr std::size_t kLoadGameCut = 18;

constexpr const char* kPlaceholderScript =
    "document.write('<p align=\"center\"><font color=\"#cccccc\">loading……</font></p>')";
constexpr const char* kBackgroundScript = "document.body.style.backgroundColor='#0e0905';";
constexpr const char* kNoScrollBarsScript = "document.body.scroll='no';";

bool Contains(const std::string& text, const char* marker) {
  return text.find(marker) != std::string::npos;
}

std::string CutGameAddress(const std::string& ansi) {
  return ansi.size() > kLoadGameCut ? ansi.substr(kLoadGameCut) : std::string();
}

}  // namespace

bool TForm1::LaunchAllowed(const browser::NavigationOrigin& origin, const std::string& address,
                           const std::string& game_address) {
  const browser::LaunchVerdict verdict = browser::CheckLaunch(origin, game_address);
  if (verdict == browser::LaunchVerdict::HandOver) return true;
  platform_.trace->Address(browser::RefusalText(verdict), address);
  return false;
}

void TForm1::CarryLaunchPosts() {
  // Such a post still comes to WebBrowser1BeforeNavigate2 as the navigation to the launch
  // address, from the form's own document (request.origin): the hand-over, and every
  // check made before it, is the same as for any launch address; only a hand-over that passes
  // the request to the game window gives the game the post. Channel 17 does not look for the
  // loadgame marker before a navigation: its forms go as they are.
  if (ChannelId != 17) WebBrowser1->SetPostHandOver(kLoadGameMarker, kLoadGameCut);
}

void TForm1::WebBrowser1BeforeNavigate2(browser::EmbeddedBrowser& pDisp,
                                        browser::NavigationRequest& request, bool& Cancel) {
  const os::CodePage& code_page = *platform_.code_page;
  const std::string A = code_page.ToAnsi(request.url);
  // The three roads keep the step order each partner road has always had; they differ only in
  // steps nothing depends on, and every road shows the game window and hides the launcher
  // before it hands the game address over. A launch address that may not hand over is
  // cancelled all the same, and the launcher stays on its page.
  if (ChannelId == 17) {
    if (Contains(A, kClientMarker)) {
      if (!LaunchAllowed(request.origin, request.url, code_page.FromAnsi(A))) {
        Cancel = true;
        return;
      }
      WebBrowser1->Stop();
      WebBrowser1->Navigate("about:blank");
      Cancel = true;
      GameStarted = 1;
      Form2->Show();
      Hide();
      Form2->OpenGameUrl(ChannelId, code_page.FromAnsi(A));
    }
    // A loadgame address goes ahead: it is handed over once it has completed
    // (HandsOverOnCompletion).
    return;
  }
  if (Contains(A, kLoadGameMarker)) {
    const std::string G = code_page.FromAnsi(CutGameAddress(A));
    if (!LaunchAllowed(request.origin, request.url, G)) {
      Cancel = true;
      return;
    }
    // The request's fields are taken before the navigation below may raise nested events.
    browser::NavigationRequest intercepted = request;
    (void)pDisp;
    WebBrowser1->Navigate("about:blank");
    WebBrowser1->Stop();
    Cancel = true;
    GameStarted = 1;
    Hide();
    Form2->Show();
    Form2->OpenGameRequest(ChannelId, G, intercepted);
  } else if (Contains(A, kOpenModeMarker)) {
    if (!LaunchAllowed(request.origin, request.url, code_page.FromAnsi(A))) {
      Cancel = true;
      return;
    }
    Cancel = true;
    GameStarted = 1;
    WebBrowser1->Navigate("about:blank");
    WebBrowser1->Stop();
    Hide();
    Form2->Show();
    Form2->OpenGameUrl(ChannelId, code_page.FromAnsi(A));
  }
}

bool TForm1::HandsOverOnCompletion(const std::string& url) const {
  return ChannelId == 17 && Contains(platform_.code_page->ToAnsi(url), kLoadGameMarker);
}

void TForm1::WebBrowser1NavigateComplete2(const std::string& URL) {
  const os::CodePage& code_page = *platform_.code_page;
  const std::string A = code_page.ToAnsi(URL);
  if (PlaceholderPending == 1 && A == "about:blank") {
    RunScript(kPlaceholderScript);
    RunScript(kBackgroundScript);
    RunScript(kNoScrollBarsScript);
    PlaceholderPending = 0;
    return;
  }
  if (Contains(A, kLoadGameMarker)) {
    // Only the top document's commits are reported: the top page's own navigation.
    const std::string G = code_page.FromAnsi(CutGameAddress(A));
    browser::NavigationOrigin top_page;
    top_page.top_page = true;
    if (!LaunchAllowed(top_page, URL, G)) return;
    WebBrowser1->Navigate("about:blank");
    WebBrowser1->Stop();
    Hide();
    Form2->Show();
    Form2->OpenGameUrl(ChannelId, G);
  }
}

void TForm1::WebBrowser1DocumentComplete(const std::string&) {
  if (GameStarted == 1) return;
  if (WebBrowser1->Busy()) return;
  RunScript(kBackgroundScript);
  WebBrowser1->SetLeft(-3);
}
