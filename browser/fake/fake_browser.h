// The scripted browser of the unit tests: records every call the code under test makes, keeps
// its state where the test can set it and raises the browser's events when the test says so.
//
// Calls() lists the calls in order, one text each:
//   "Navigate(<url>)"                      the one-argument form
//   "Navigate5(<url>,<method>,<headers>)"  the five-argument form (full request in Requests())
//   "Stop"
//   "RunScript(<code>)"                    recorded with or without a document; Scripts() holds
//                                          only those that ran (a document was there)
//   "SetAutomationVisible(0|1)"
//   "SetOpensNewWindows(0|1)"
//   "OpenWindow(<url>,<features>)"         the program opened a window of its own
//   "SetGamePage(0|1)"
//   "SetPostHandOver(<marker>,<cut>)"
//   "SetHardwareAcceleration(0|1)"
//   "ShowNotice(<text>)"                   NoticeText() holds it until a page commits
//
// Events come in the WebKit browser's order (EventOrder::WebKit, the default):
//   - Navigate (either form) returns at once; its before-navigate waits in a queue that the
//     test pumps (Pump, PumpOne), as the engine asks from the main loop. Queued() shows what
//     waits. Events that handlers cause while being pumped join the queue and are pumped too.
//   - A navigation the handler cancels is dropped: LocationURL, Busy and the pending navigation
//     stay as they were. One that goes ahead becomes the pending one and makes the browser Busy;
//     it completes only when the test says so (CompletePending or Complete).
//   - The blank page: Navigate("about:blank") loads it; a Navigate to another address made
//     meanwhile waits (Deferred()) by the rules of BlankPageWait, as in the WebKit browser.
//     Drawn by the graphics hardware, it starts once the blank page has been drawn: in the
//     next pump when the view is showing (its form and every parent visible), else when it
//     comes to show or after the engine's draw timeout (DrawnTimeout()).
//   - Stop drops the waiting navigation, the queued and the pending one, except while the
//     blank page Navigate asked for has not yet committed: then Stop does nothing, so
//     "Navigate about:blank, then Stop" still ends on an empty page.
//   - Document-complete is raised once per page, for the top document only.
//   - RunScript runs only with a document (HasDocument), as the real control does.
// EventOrder::Nested is the order of the system's own browser control: Navigate raises the
// before-navigate before it returns, nested in a handler that called it, and nothing waits for
// a blank page. Only tests about handlers that must survive nesting use it.
//
// Events the test raises (each one pumps the queue first where the engine would have):
//   PageNavigates(request)  a navigation started by the page (a link, a form, a script):
//                           raises OnBeforeNavigate2 at once and returns the handler's cancel.
//                           The request's source is as the test gives it; PageNavigates(url)
//                           is the top page's own navigation. (Called navigations come from
//                           the top page too, as the program's own.)
//   PageOpensWindow(request) the page asks for a new window (target "_blank", window.open):
//                           before-navigate; it opens only when not cancelled and the browser
//                           opens new windows (SetOpensNewWindows); NewWindows() lists them.
//   PageSubmitsForm(request) the page submits a form: request holds its address, method, body
//                           (post_data) and content type (headers). A post the browser carries
//                           (SetPostHandOver: the address holds the marker, its first cut bytes
//                           are ASCII and the rest, the game address, is an absolute http(s)
//                           address) raises before-navigate without the body and with
//                           carried_post. A Navigate with that request for the game address, on
//                           any fake browser, while that event runs, is the engine's post:
//                           "Navigate5(<game address>,POST,<headers>)" with the body in
//                           Requests(), in a page of its own (nothing waits for a blank page);
//                           later, or for another address, it is navigated as any request. Any
//                           other form raises before-navigate without its body, as the engine
//                           gives it. Returns the handler's cancel.
//   Complete(url)           pumps, then a whole page load of url over whatever was pending or
//                           waiting: navigate-complete (LocationURL = url, a document exists),
//                           then Busy clears and document-complete and download-complete follow.
//   CompletePending()       pumps, then Complete() for the pending navigation, if there is one.
//   FailPending()           pumps, then the pending navigation fails (nothing is raised).
//   PageEnds(why)           the page's process is gone: the pending navigation and Busy end,
//                           then OnPageEnded.
//   NavigateComplete(url), DocumentComplete(url), DownloadComplete(), TitleChange(title):
//                           one event each, at once, for orders Complete() does not give.
//   ExternalAddress(url)    the player clicked an address of another program's scheme.
//   DesktopAddress(url)     a frame of another site the player clicked in sent the top page
//                           to url.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "browser/blank_page_wait.h"
#include "browser/embedded_browser.h"

namespace browser {

struct FakeBrowserRegistry;

enum class EventOrder { WebKit, Nested };

class FakeBrowser : public EmbeddedBrowser {
 public:
  FakeBrowser(fw::Control& parent, std::string name);
  ~FakeBrowser() override;

  void Navigate(const std::string& url) override;
  void Navigate(const NavigationRequest& request) override;
  void Stop() override;
  std::string LocationURL() const override { return location_; }
  bool Busy() const override { return busy_; }
  void SetAutomationVisible(bool visible) override;
  void SetHardwareAcceleration(bool enabled) override;
  bool HardwareAcceleration() const { return hardware_acceleration_; }
  bool AutomationVisible() const override { return automation_visible_; }
  void RunScript(const std::string& code) override;
  std::string DocumentTitle() const override { return has_document_ ? title_ : std::string(); }
  bool HasDocument() const override { return has_document_; }
  void SetOpensNewWindows(bool enabled) override;
  bool OpensNewWindows() const { return opens_new_windows_; }
  void OpenWindow(const std::string& url, const std::string& features) override;
  void SetGamePage(bool game_page) override;
  bool GamePage() const { return game_page_; }
  void SetPostHandOver(std::string marker, std::size_t cut) override;
  void ShowNotice(const std::string& text) override;
  // The notice covering the page; empty when none does.
  const std::string& NoticeText() const { return notice_; }

  // The name of the form the browser lives on.
  const std::string& FormName() const { return form_name_; }

  void SetEventOrder(EventOrder order) { order_ = order; }

  // What the code under test did.
  const std::vector<std::string>& Calls() const { return calls_; }
  // The calls that start with prefix, in order.
  std::vector<std::string> CallsOf(const std::string& prefix) const;
  void ClearCalls() { calls_.clear(); }
  // Every five-argument navigation, as it was passed.
  const std::vector<NavigationRequest>& Requests() const { return requests_; }
  // Scripts that ran in a document, in order.
  const std::vector<std::string>& Scripts() const { return scripts_; }
  // The navigation under way: started, not cancelled, not yet completed or stopped.
  const std::optional<std::string>& PendingURL() const { return pending_; }
  // The navigation waiting for the blank page, if any.
  std::optional<std::string> Deferred() const;
  // New windows the page opened, by address.
  const std::vector<std::string>& NewWindows() const { return new_windows_; }

  // The queue of events the engine would raise from the main loop, as "before(<url>)" and
  // "drawn" (the blank page is on the screen).
  std::vector<std::string> Queued() const;
  // Raises the first queued event; false when there was none.
  bool PumpOne();
  // Raises queued events until none is left; returns how many were raised.
  std::size_t Pump();

  // State the test sets directly (no event is raised).
  void SetLocationURL(std::string url) { location_ = std::move(url); }
  void SetBusy(bool busy) { busy_ = busy; }
  void SetDocumentTitle(std::string title) { title_ = std::move(title); }
  void SetHasDocument(bool has_document) { has_document_ = has_document; }

  // Events.
  bool PageNavigates(NavigationRequest request);
  bool PageNavigates(const std::string& url);
  bool PageOpensWindow(NavigationRequest request);
  bool PageSubmitsForm(NavigationRequest request);
  void Complete(const std::string& url);
  bool CompletePending();
  bool FailPending();
  void DrawnTimeout();
  void NavigateComplete(const std::string& url);
  void DocumentComplete(const std::string& url);
  void DownloadComplete();
  void TitleChange(const std::string& title);
  void PageEnds(PageEnd why);
  void FullScreenChange(bool full_screen);
  void ExternalAddress(const std::string& url, const std::string& site = "");
  void DesktopAddress(const std::string& url);

 private:
  friend class FakeBrowserFactory;

  struct QueuedEvent {
    std::string what;
    std::function<void()> raise;
    bool navigation = false;  // a called navigation's before-navigate: Stop drops it
  };

  void Enqueue(std::string what, std::function<void()> raise, bool navigation = false);
  // Starts a called navigation: its before-navigate now (nested order) or queued.
  void StartCalledNavigation(const NavigationRequest& request);
  // Raises before-navigate; unless cancelled the navigation becomes the pending one. Returns
  // cancel.
  bool DecideNavigation(NavigationRequest request);
  // The blank page's document-complete has been raised: the waiting navigation starts now or
  // once the page is drawn.
  void BlankCompleted();
  void StartWaiting(std::optional<NavigationRequest> request);
  bool Showing() const;

  std::string form_name_;
  std::weak_ptr<FakeBrowserRegistry> registry_;
  EventOrder order_ = EventOrder::WebKit;
  std::vector<std::string> calls_;
  std::vector<NavigationRequest> requests_;
  std::vector<std::string> scripts_;
  std::vector<std::string> new_windows_;
  std::deque<QueuedEvent> queue_;
  std::optional<std::string> pending_;
  BlankPageWait wait_;
  bool awaiting_show_ = false;  // the blank page waits to be drawn and the view is not showing
  std::string location_;
  std::string title_;
  std::string notice_;
  bool busy_ = false;
  bool has_document_ = false;
  bool automation_visible_ = true;
  bool hardware_acceleration_ = true;
  bool opens_new_windows_ = false;
  bool game_page_ = false;
  std::string post_marker_;  // SetPostHandOver; empty: no post is carried
  std::size_t post_cut_ = 0;
};

// Makes FakeBrowsers and keeps track of the living ones, so a test can reach the browser a
// window made for itself.
class FakeBrowserFactory : public BrowserFactory {
 public:
  FakeBrowserFactory();
  ~FakeBrowserFactory() override;

  std::unique_ptr<EmbeddedBrowser> Create(fw::Control& parent, std::string name) override;

  // Runs on every browser right after it is made (to preset its state, say).
  std::function<void(FakeBrowser&)> OnCreate;

  // The living browsers, in the order they were made.
  std::vector<FakeBrowser*> Browsers() const;
  // A browser by "<form name>.<browser name>" ("Form2.WebBrowser1") or by its name alone;
  // nullptr when there is none, or when a name alone fits more than one.
  FakeBrowser* Find(const std::string& path) const;
  // As Find, but a missing or ambiguous browser throws std::out_of_range.
  FakeBrowser& Get(const std::string& path) const;
  // Pumps every living browser until no queue holds an event; returns how many were raised.
  std::size_t PumpAll() const;

 private:
  std::shared_ptr<FakeBrowserRegistry> registry_;
};

}  // namespace browser
