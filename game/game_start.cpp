// Opening the game the launcher hands over, and dressing every completed game page.
#include "game/game_form.h"

namespace {

// Hides the scroll bars of the page's root element: documentElement in standards mode
// (compatMode "CSS1Compat", any letter case), the body otherwise.
constexpr const char* kHideOverflowScript =
    "(function(){var d=document;"
    "var e=(String(d.compatMode).toLowerCase()==='css1compat')?d.documentElement:d.body;"
    "if(e&&e.style){e.style.overflow='hidden';}})();";

// Removes the body's border.
constexpr const char* kRemoveBorderScript =
    "(function(){var b=document.body;"
    "if(b&&b.style){b.style.border='none';b.style.borderWidth='';}})();";

bool Contains(const std::string& text, const char* part) {
  return text.find(part) != std::string::npos;
}

}  // namespace

void TForm2::OpenGameRequest(std::int32_t Channel, const std::string& URL,
                             const browser::NavigationRequest& request) {
  App().OnMessage = [this](fw::Message& msg, bool& handled) { AEMessage(msg, handled); };
  GameChannel = Channel;
  GameOpened = true;
  // A copy keeps whatever else the launcher put in the request; only the address and the target
  // frame are replaced.
  browser::NavigationRequest game = request;
  game.url = URL;
  game.target_frame = "_self";
  WebBrowser1->Navigate(game);
  // Reads GameChannel, so the channel must be stored first.
  ApplyWindowOptions(URL);
  if (GameChannel == 974) {
    ApplyTraditionalCaptions();
  } else if (GameChannel == 887 || GameChannel == 896) {
    N3.SetVisible(false);
  }
}

void TForm2::OpenGameUrl(std::int32_t Channel, const std::string& Url) {
  App().OnMessage = [this](fw::Message& msg, bool& handled) { AEMessage(msg, handled); };
  GameChannel = Channel;
  WebBrowser1->Navigate(Url);
  GameOpened = true;
  ApplyWindowOptions(Url);
  if (GameChannel == 974) {
    ApplyTraditionalCaptions();
  } else {
    // Stricter than OpenGameRequest: here every channel but 974 loses the cache item, there only
    // 887 and 896 do.
    N3.SetVisible(false);
  }
}

// Channel 6 is maximised without a page title whatever its address says. For the others the
// options are plain substring matches anywhere in the address, so "?windowsize=max&titlemode=hide"
// applies both, and an address with neither leaves the window as it was.
void TForm2::ApplyWindowOptions(const std::string& address) {
  if (GameChannel == 6) {
    Label1.Hide();
    SetWindowMode(Maximize);
    return;
  }
  if (Contains(address, "windowsize=max")) SetWindowMode(Maximize);
  if (Contains(address, "titlemode=hide")) Label1.Hide();
}

// Channel 974's Traditional-Chinese captions.
void TForm2::ApplyTraditionalCaptions() {
  N1.SetCaption("刷新");
  N2.SetCaption("隱藏/顯示");
  N3.SetCaption("清理快取");
  N6.SetCaption("退出");
  N7.SetCaption("打開");
}

void TForm2::WebBrowser1DocumentComplete() {
  if (!GameOpened) return;
  WebBrowser1->SetAutomationVisible(true);
  // Skipped while the browser is still busy; the border script below does not wait for that.
  if (!WebBrowser1->Busy()) WebBrowser1->RunScript(kHideOverflowScript);
  SetFocusedControl(*WebBrowser1);
  // With no document there is no title to read, so Label1 keeps its previous text.
  if (!WebBrowser1->HasDocument()) return;
  WebBrowser1->RunScript(kRemoveBorderScript);
  Label1.SetCaption(WebBrowser1->DocumentTitle());
}

// Puts the browser back to its oversized bounds after each download once a game is open.
void TForm2::WebBrowser1DownloadComplete() {
  if (GameOpened) FitBrowser();
}
