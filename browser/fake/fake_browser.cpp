/*
 * Plays a browser without an engine: calls from the program are logged as text and page events
 * happen when a test method is called. Called navigations pass through StartCalledNavigation,
 * which runs DecideNavigation at once or queues it; the page's own go to DecideNavigation
 * directly. One that is let through sits in pending_ until it is completed, failed, replaced or
 * dropped. wait_ is told of the steps of a load and may hand back a navigation it held, which
 * StartWaiting then starts. The factory shares a list of raw pointers with its browsers, so
 * lookups and PumpAll see the living ones.
 */
#include "browser/fake/fake_browser.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "browser/rules/address_scheme.h"
#include "browser/rules/post_hand_over_address.h"
#include "framework/form.h"

namespace browser {

// The browsers a factory made and that still live; each browser takes itself out when it dies.
struct FakeBrowserRegistry {
  // Not owned: Create gives the browser itself to its caller.
  std::vector<FakeBrowser*> browsers;
};

namespace {

std::string Flag(bool value) {
  return value ? "1" : "0";
}

}  // namespace

// A form post the engine carries: its body and headers, for the game address, while the
// before-navigate event that delivers it runs.
class FakeCarriedPost : public CarriedPost {
 public:
  FakeCarriedPost(std::string game_address, PostData body, std::string headers)
      : game_address_(std::move(game_address)),
        body_(std::move(body)),
        headers_(std::move(headers)) {}

  // The post as the engine sends it, when url is the game address and it was not taken yet.
  std::optional<NavigationRequest> Take(const std::string& url) {
    // The address must match exactly, and a second call gets nothing, so the body goes out at most
    // once.
    if (!open_ || taken_ || url != game_address_) return std::nullopt;
    taken_ = true;
    NavigationRequest post;
    post.url = url;
    post.method = "POST";
    post.post_data = body_;
    post.headers = headers_;
    return post;
  }
  // Copies of the request can keep this object alive after the event; once closed, it gives its
  // body to none of them.
  void Close() { open_ = false; }

 private:
  std::string game_address_;
  PostData body_;
  std::string headers_;
  bool open_ = true;
  bool taken_ = false;
};

FakeBrowser::FakeBrowser(fw::Control& parent, std::string name)
    : EmbeddedBrowser(parent, std::move(name), fw::ControlKind::Browser),
      form_name_(parent.OwnerForm().Name()) {}

FakeBrowser::~FakeBrowser() {
  // The lock is empty when the factory died first or the browser was built without one; then there
  // is no list to leave.
  if (auto registry = registry_.lock()) {
    auto& list = registry->browsers;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
  }
}

void FakeBrowser::Navigate(const std::string& url) {
  calls_.push_back("Navigate(" + url + ")");
  NavigationRequest request;
  request.url = url;
  StartCalledNavigation(request);
}

void FakeBrowser::Navigate(const NavigationRequest& request) {
  // A null pointer and a carried post of another type both give null here and go on as an ordinary
  // request.
  if (auto* carried = dynamic_cast<FakeCarriedPost*>(request.carried_post.get())) {
    if (std::optional<NavigationRequest> post = carried->Take(request.url)) {
      // The engine's post, in a page of its own: nothing of this browser's page goes on.
      calls_.push_back("Navigate5(" + post->url + ",POST," + post->headers + ")");
      requests_.push_back(*post);
      // Only navigations are dropped; a queued "drawn" event stays.
      std::erase_if(queue_, [](const QueuedEvent& event) { return event.navigation; });
      wait_.Clear();
      pending_.reset();
      busy_ = has_document_ = false;
      // This event shows the handler only address and method; the body is found in requests_.
      NavigationRequest page;
      page.url = post->url;
      page.method = "POST";
      // Queued in either event order, so the handler that made this call returns before the next
      // before-navigate is raised.
      Enqueue(
          "before(" + page.url + ")", [this, page] { DecideNavigation(page); }, true);
      return;
    }
  }
  calls_.push_back("Navigate5(" + request.url + "," + request.method + "," + request.headers + ")");
  requests_.push_back(request);
  StartCalledNavigation(request);
}

void FakeBrowser::StartCalledNavigation(const NavigationRequest& called) {
  // The program's own navigation, as the engine reports it: the top page's.
  NavigationRequest request = called;
  // A handler may pass on a request it got from a page event, which still bears that page's
  // origin.
  request.origin = NavigationOrigin();
  request.origin.top_page = true;
  if (order_ == EventOrder::Nested) {
    // The system's control loads the empty page at once: nothing waits for it, but Stop
    // still leaves it alone.
    if (IsBlankPage(request.url)) {
      (void)wait_.Navigate(request);
    } else {
      wait_.Clear();
    }
    DecideNavigation(request);
    return;
  }
  // On false nothing is queued; a navigation that wait_ holds comes back later through
  // StartWaiting.
  if (!wait_.Navigate(request)) return;
  Enqueue(
      "before(" + request.url + ")", [this, request] { DecideNavigation(request); }, true);
}

bool FakeBrowser::DecideNavigation(NavigationRequest request) {
  // The handler may rewrite the request's text; the navigation keeps the address it was given.
  const std::string url = request.url;
  if (RaiseBeforeNavigate(request)) {
    // A cancelled blank page will not commit, so whatever waited for it has to be let go here.
    if (IsBlankPage(url)) StartWaiting(wait_.Released());
    return true;
  }
  // Replaces a navigation that was still pending: only the latest one can complete.
  pending_ = url;
  busy_ = true;
  return false;
}

void FakeBrowser::Enqueue(std::string what, std::function<void()> raise, bool navigation) {
  queue_.push_back(QueuedEvent{std::move(what), std::move(raise), navigation});
}

std::vector<std::string> FakeBrowser::Queued() const {
  std::vector<std::string> what;
  for (const QueuedEvent& event : queue_) what.push_back(event.what);
  return what;
}

bool FakeBrowser::PumpOne() {
  // No event tells that the view came to show, so it is checked here, and only once earlier events
  // are out of the queue.
  if (queue_.empty() && awaiting_show_ && Showing()) {
    awaiting_show_ = false;
    Enqueue("drawn", [this] { StartWaiting(wait_.Drawn()); });
  }
  if (queue_.empty()) return false;
  // Taken out before it is raised, because the handler may add to the queue, call Stop or pump
  // again.
  QueuedEvent event = std::move(queue_.front());
  queue_.pop_front();
  event.raise();
  return true;
}

std::size_t FakeBrowser::Pump() {
  // Counts events that handlers add as well: two queued events, the first of which queues another,
  // give 3.
  std::size_t raised = 0;
  while (PumpOne()) ++raised;
  return raised;
}

std::optional<std::string> FakeBrowser::Deferred() const {
  return wait_.WaitingUrl();
}

void FakeBrowser::BlankCompleted() {
  StartWaiting(wait_.AfterBlankComplete());
  if (!wait_.AwaitingDraw()) return;
  if (Showing()) {
    Enqueue("drawn", [this] { StartWaiting(wait_.Drawn()); });
  } else {
    awaiting_show_ = true;
  }
}

void FakeBrowser::StartWaiting(std::optional<NavigationRequest> request) {
  // The flag has meaning only while wait_ awaits the draw, so it ends with that state.
  if (!wait_.AwaitingDraw()) awaiting_show_ = false;
  // Not through Navigate, which would log the program's one call twice.
  if (request) StartCalledNavigation(*request);
}

void FakeBrowser::DrawnTimeout() {
  // When the view was showing, a "drawn" event is already queued and does this work instead.
  if (awaiting_show_) StartWaiting(wait_.Drawn());
}

bool FakeBrowser::Showing() const {
  for (const fw::Control* control = this; control != nullptr; control = control->Parent()) {
    if (!control->Visible()) return false;
  }
  return true;
}

void FakeBrowser::Stop() {
  calls_.push_back("Stop");
  // The call is logged even when wait_ refuses it and queue, pending navigation and Busy stay as
  // they are.
  if (!wait_.Stop()) return;
  std::erase_if(queue_, [](const QueuedEvent& event) { return event.navigation; });
  pending_.reset();
  busy_ = false;
}

void FakeBrowser::SetAutomationVisible(bool visible) {
  calls_.push_back("SetAutomationVisible(" + Flag(visible) + ")");
  automation_visible_ = visible;
}

void FakeBrowser::SetHardwareAcceleration(bool enabled) {
  calls_.push_back("SetHardwareAcceleration(" + Flag(enabled) + ")");
  hardware_acceleration_ = enabled;
  wait_.SetDrawnByHardware(enabled);
}

void FakeBrowser::RunScript(const std::string& code) {
  calls_.push_back("RunScript(" + code + ")");
  if (has_document_) scripts_.push_back(code);
}

void FakeBrowser::SetOpensNewWindows(bool enabled) {
  calls_.push_back("SetOpensNewWindows(" + Flag(enabled) + ")");
  opens_new_windows_ = enabled;
}

void FakeBrowser::OpenWindow(const std::string& url, const std::string& features) {
  // Only logged; new_windows_ is kept for windows the page opens.
  calls_.push_back("OpenWindow(" + url + "," + features + ")");
}

void FakeBrowser::SetGamePage(bool game_page) {
  calls_.push_back("SetGamePage(" + Flag(game_page) + ")");
  game_page_ = game_page;
}

void FakeBrowser::SetPostHandOver(std::string marker, std::size_t cut) {
  // Logged first, since the next line moves marker away.
  calls_.push_back("SetPostHandOver(" + marker + "," + std::to_string(cut) + ")");
  post_marker_ = std::move(marker);
  post_cut_ = cut;
}

void FakeBrowser::ShowNotice(const std::string& text) {
  calls_.push_back("ShowNotice(" + text + ")");
  notice_ = text;
}

std::vector<std::string> FakeBrowser::CallsOf(const std::string& prefix) const {
  std::vector<std::string> found;
  for (const std::string& call : calls_) {
    // Plain text match: "Navigate" finds both forms, "Navigate(" only the one-argument one.
    if (call.starts_with(prefix)) found.push_back(call);
  }
  return found;
}

bool FakeBrowser::PageNavigates(NavigationRequest request) {
  return DecideNavigation(std::move(request));
}

bool FakeBrowser::PageNavigates(const std::string& url) {
  NavigationRequest request;
  request.url = url;
  request.origin.top_page = true;
  return PageNavigates(std::move(request));
}

bool FakeBrowser::PageOpensWindow(NavigationRequest request) {
  // Copied because the handler may rewrite the request. The current page stays, so pending_ and
  // busy_ are not touched.
  const std::string url = request.url;
  bool cancel = RaiseBeforeNavigate(request);
  if (!cancel && !opens_new_windows_) cancel = true;
  if (!cancel) new_windows_.push_back(url);
  return cancel;
}

bool FakeBrowser::PageSubmitsForm(NavigationRequest request) {
  PostData body = std::move(request.post_data);
  // A moved-from body has no certain content; clearing it makes sure the handler sees none.
  request.post_data.clear();
  std::optional<std::string> game;
  if (request.method == "POST") game = CarriedGameAddress(request.url, post_marker_, post_cut_);
  if (!game) return DecideNavigation(std::move(request));
  auto carried = std::make_shared<FakeCarriedPost>(*game, std::move(body), request.headers);
  request.carried_post = carried;
  const bool cancel = RaiseBeforeNavigate(request);
  carried->Close();
  return cancel;
}

void FakeBrowser::Complete(const std::string& url) {
  if (order_ == EventOrder::WebKit) Pump();
  // Reset before any event is raised, so that a navigation a handler starts is not wiped.
  pending_.reset();
  const bool blank = IsBlankPage(url);
  if (!blank) {
    // The test loads another page over the blank one: nothing waits for it any more.
    wait_.Clear();
    awaiting_show_ = false;
  }
  busy_ = true;
  NavigateComplete(url);
  busy_ = false;
  // Asked before document-complete, whose handler may navigate and change wait_; the answer is
  // used after the last event.
  const bool blank_finished = wait_.Finished(blank);
  DocumentComplete(url);
  DownloadComplete();
  if (blank_finished) BlankCompleted();
}

bool FakeBrowser::CompletePending() {
  if (order_ == EventOrder::WebKit) Pump();
  if (!pending_) return false;
  // A copy, because Complete resets pending_ while still using the address.
  const std::string url = *pending_;
  Complete(url);
  return true;
}

bool FakeBrowser::FailPending() {
  if (order_ == EventOrder::WebKit) Pump();
  if (!pending_) return false;
  pending_.reset();
  busy_ = false;
  // The failed page may be the blank one, which a held navigation was waiting for.
  StartWaiting(wait_.Released());
  return true;
}

void FakeBrowser::NavigateComplete(const std::string& url) {
  location_ = url;
  notice_.clear();
  has_document_ = true;
  const bool blank = IsBlankPage(url);
  // wait_ learns of the commit before the handler runs, but a navigation the commit lets go starts
  // only after it.
  wait_.Committed(blank);
  RaiseNavigateComplete(url);
  StartWaiting(wait_.AfterCommit(blank));
}

void FakeBrowser::DocumentComplete(const std::string& url) {
  RaiseDocumentComplete(url);
}

void FakeBrowser::DownloadComplete() {
  RaiseDownloadComplete();
}

void FakeBrowser::TitleChange(const std::string& title) {
  // Kept even without a document, though DocumentTitle() then stays empty.
  title_ = title;
  RaiseTitleChange(title);
}

void FakeBrowser::PageEnds(PageEnd why) {
  pending_.reset();
  busy_ = false;
  // Address and document flag keep their values; a navigation that waited is started before the
  // handler hears of the end.
  StartWaiting(wait_.Ended());
  RaisePageEnded(why);
}

void FakeBrowser::FullScreenChange(bool full_screen) {
  RaiseFullScreenChange(full_screen);
}

void FakeBrowser::DesktopAddress(const std::string& url) {
  RaiseDesktopAddress(url);
}

void FakeBrowser::ExternalAddress(const std::string& url, const std::string& site) {
  // The second field ends before the first "?" or "#": "game:run/7?x=1" gives "game:run/7", and an
  // address with neither is kept whole. The browser:: prefix is needed because this method hides
  // the type's name.
  RaiseExternalAddress(browser::ExternalAddress{url, url.substr(0, url.find_first_of("?#")), site});
}

FakeBrowserFactory::FakeBrowserFactory() : registry_(std::make_shared<FakeBrowserRegistry>()) {}

FakeBrowserFactory::~FakeBrowserFactory() = default;

std::unique_ptr<EmbeddedBrowser> FakeBrowserFactory::Create(fw::Control& parent, std::string name) {
  auto browser = std::make_unique<FakeBrowser>(parent, std::move(name));
  browser->registry_ = registry_;
  registry_->browsers.push_back(browser.get());
  // Already registered, so the callback can find the browser by name, but the caller does not have
  // it yet.
  if (OnCreate) OnCreate(*browser);
  return browser;
}

std::vector<FakeBrowser*> FakeBrowserFactory::Browsers() const {
  return registry_->browsers;
}

FakeBrowser* FakeBrowserFactory::Find(const std::string& path) const {
  FakeBrowser* found = nullptr;
  for (FakeBrowser* browser : registry_->browsers) {
    const bool match =
        path == browser->Name() || path == browser->FormName() + "." + browser->Name();
    if (!match) continue;
    // Applies to full paths too, when two living browsers share both form and browser name.
    if (found) return nullptr;
    found = browser;
  }
  return found;
}

std::size_t FakeBrowserFactory::PumpAll() const {
  std::size_t raised = 0;
  // A handler may queue events on a browser already passed, so rounds go on until one raises
  // nothing. If the second browser's event navigates the first, round one raises 1, round two 1
  // and round three 0: the result is 2.
  for (bool again = true; again;) {
    again = false;
    // A handler may make or destroy browsers; the list is read afresh each round.
    for (std::size_t i = 0; i < registry_->browsers.size(); ++i) {
      const std::size_t count = registry_->browsers[i]->Pump();
      raised += count;
      again = again || count > 0;
    }
  }
  return raised;
}

FakeBrowser& FakeBrowserFactory::Get(const std::string& path) const {
  FakeBrowser* browser = Find(path);
  if (!browser) throw std::out_of_range("no single fake browser named " + path);
  return *browser;
}

}  // namespace browser
