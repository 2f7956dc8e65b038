// The embedded web browser on both windows: navigation, scripts and the page events.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "browser/rules/navigation_origin.h"
#include "framework/control.h"

namespace browser {

using PostData = std::vector<std::uint8_t>;

// A form post the engine carries itself: the page posted a form to a hand-over address (see
// EmbeddedBrowser::SetPostHandOver), and the engine sends it whole (body, content type, Origin,
// Referer) to the game address, in a page of its own that a browser takes over. A browser whose
// Navigate gets a request holding it, for exactly that game address, while the before-navigate
// event that delivered it still runs, shows that page instead of loading the address itself.
// Afterwards, or for another address, the request is navigated as any other.
class CarriedPost {
 public:
  virtual ~CarriedPost() = default;
};

// One navigation as the before-navigate event delivers it. Headers are "Name: value\r\n" lines.
struct NavigationRequest {
  std::string url;
  int flags = 0;
  std::string target_frame;
  std::string method = "GET";
  PostData post_data;
  std::string headers;
  // Where the navigation comes from: who started it, and the document whose address goes with
  // it as the referrer. A request handed on to Navigate gets the Referer (and, for a post, the
  // Origin) the engine would have sent from that document, unless its headers already name one.
  NavigationOrigin origin;
  // Set on a form post the engine carries whole; the body is then not in post_data.
  std::shared_ptr<CarriedPost> carried_post;
};

class EmbeddedBrowser;
using BeforeNavigateEvent =
    std::function<void(EmbeddedBrowser& sender, NavigationRequest& request, bool& cancel)>;
using UrlEvent = std::function<void(EmbeddedBrowser& sender, const std::string& url)>;
using BrowserNotify = std::function<void(EmbeddedBrowser& sender)>;
using TitleEvent = std::function<void(EmbeddedBrowser& sender, const std::string& title)>;
using FullScreenEvent = std::function<void(EmbeddedBrowser& sender, bool full_screen)>;
// An address of another program's scheme the player clicked in a page.
struct ExternalAddress {
  std::string url;    // whole, to hand on
  std::string shown;  // as a question shows it: redacted as traces are (no query, no password)
  std::string site;   // the site of the document the click was in ("" when not known)
};
using ExternalAddressEvent =
    std::function<void(EmbeddedBrowser& sender, const ExternalAddress& address)>;
using AddressQuestion = std::function<bool(EmbeddedBrowser& sender, const std::string& url)>;

// Why a page stopped: its process crashed, went over its memory limit, was ended by the
// system, or did not answer for a long time (and was then ended by the browser); or the page
// was never shown, since its site's certificate cannot be trusted, its server could not be
// reached (no network, refused, not found, timed out) or its load failed otherwise.
enum class PageEnd {
  Crashed,
  MemoryLimit,
  Ended,
  Unresponsive,
  CertificateRefused,
  NoConnection,
  LoadFailed
};
using PageEndedEvent = std::function<void(EmbeddedBrowser& sender, PageEnd why)>;

class EmbeddedBrowser : public fw::Control {
 public:
  using fw::Control::Control;

  // Returns at once; the events follow. "about:blank" gives an empty page.
  virtual void Navigate(const std::string& url) = 0;
  // The five-argument form: method, body and headers of an intercepted request.
  virtual void Navigate(const NavigationRequest& request) = 0;
  virtual void Stop() = 0;
  virtual std::string LocationURL() const = 0;
  // True while the page or a frame still loads.
  virtual bool Busy() const = 0;
  // The automation property Visible (not the control's own visibility).
  virtual void SetAutomationVisible(bool visible) = 0;
  virtual bool AutomationVisible() const = 0;
  // Runs a script in the top document, in the program's own script world: it reaches the
  // document itself, and none of the page's own code runs for it (a page's own title getter,
  // say, which could use the moment to open windows). Does nothing without a document.
  virtual void RunScript(const std::string& code) = 0;
  // The top document's title; empty without a document.
  virtual std::string DocumentTitle() const = 0;
  virtual bool HasDocument() const = 0;
  // Whether window.open and target="_blank" in the page open a new browser window of this
  // program (a related view, so window.opener works) with the features the page asked for.
  virtual void SetOpensNewWindows(bool enabled) = 0;
  // Opens url in a new browser window of this program with window.open's window features
  // (features: "resizable=yes,width=640,..."), whatever the page shown does or allows: for the
  // program's own links. Each call opens a further window.
  virtual void OpenWindow(const std::string& url, const std::string& features) = 0;
  // Whether the page is a game's, which may lock the pointer and fill the screen. Every page is
  // refused the rest of what pages ask for (location, notifications, camera, microphone,
  // clipboard reading ...), and other pages these two as well. Off until set.
  virtual void SetGamePage(bool game_page) = 0;
  // Whether the page is drawn with the graphics hardware (the default) or by the processor.
  // A page of forms and pictures is drawn sooner by the processor: there is no graphics
  // driver to start before its first frame. Set before the first Navigate.
  virtual void SetHardwareAcceleration(bool enabled) = 0;
  // Forms the page posts to an address holding marker are carried whole: when the address's
  // first cut bytes are ASCII and the rest is an absolute http(s) address, the game address,
  // the engine posts the form to the game address itself, and before-navigate is raised for
  // the address the form named, with the method and carried_post but no body. Other forms, and
  // every form until this is called, go as before. Call before the first Navigate.
  virtual void SetPostHandOver(std::string marker, std::size_t cut) = 0;
  // Covers the page with a notice in the program's own look (light text on the dark
  // background) until the next page commits; an empty text takes it away at once.
  virtual void ShowNotice(const std::string& text) = 0;

  BeforeNavigateEvent OnBeforeNavigate2;
  UrlEvent OnNavigateComplete2;
  UrlEvent OnDocumentComplete;
  BrowserNotify OnDownloadComplete;
  TitleEvent OnTitleChange;
  // The page is gone: nothing is drawn or run any more until a navigation (Navigate with the
  // same address reloads it) brings a page back. For a refused certificate or a failed load, the
  // page that was there stays underneath and LocationURL is the refused or failed address until
  // the next load starts; a failed load may be tried again by the browser itself.
  PageEndedEvent OnPageEnded;
  // The page asked to fill the screen (true) or to leave full screen (false: the page's own
  // exit, or Esc). The engine makes the browser's window full screen itself; the window lays
  // out its page alone while it lasts.
  FullScreenEvent OnFullScreenChange;
  // The player clicked, in the page, an address of a scheme the browser does not show (mailto:,
  // a messenger's own scheme): raised after before-navigate let it go ahead, and the browser
  // itself goes nowhere. Such an address reached without a click goes nowhere either and raises
  // nothing; file: addresses never come here.
  ExternalAddressEvent OnExternalAddress;
  // A frame of another site than the top page's sent the top page to a web address, just after
  // the player pressed a button or key inside that frame: the browser stays where it is, and
  // the window hands the address to the desktop's browser, as a clicked advertisement opens in
  // a browser of its own. The same without the player's press goes nowhere and is traced.
  UrlEvent OnDesktopAddress;
  // Asked of the window before an address of a scheme the browser does not show goes nowhere
  // (or, on a click, to OnExternalAddress): "is this address your own?", true when the window
  // takes the address itself once its navigation has completed. The browser then lets the
  // navigation go to the engine, which commits its error page under the address. Unset, no
  // address is the window's own.
  AddressQuestion IsOwnAddress;

 protected:
  // Raise the events through the application's exception handling; the implementations use
  // these so that a throwing handler is shown and the browser goes on.
  bool RaiseBeforeNavigate(NavigationRequest& request);  // returns cancel
  void RaiseNavigateComplete(const std::string& url);
  void RaiseDocumentComplete(const std::string& url);
  void RaiseDownloadComplete();
  void RaiseTitleChange(const std::string& title);
  void RaisePageEnded(PageEnd why);
  void RaiseFullScreenChange(bool full_screen);
  void RaiseExternalAddress(const ExternalAddress& address);
  bool AskIsOwnAddress(const std::string& url);  // false when unset or the handler throws
  void RaiseDesktopAddress(const std::string& url);
};

// Makes the browsers of the windows; the product's makes WebKit views, tests' make fakes.
class BrowserFactory {
 public:
  virtual ~BrowserFactory() = default;
  virtual std::unique_ptr<EmbeddedBrowser> Create(fw::Control& parent, std::string name) = 0;
};

}  // namespace browser
