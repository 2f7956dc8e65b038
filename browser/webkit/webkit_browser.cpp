#include "browser/webkit/webkit_browser.h"

#include <utility>

#include "browser/rules/address_scheme.h"
#include "browser/webkit/hidden_page_timers.h"
#include "browser/webkit/page_end/certificate_errors.h"
#include "browser/webkit/page_end/failed_load.h"
#include "browser/webkit/page_watch/program_world.h"
#include "browser/webkit/request_conversion.h"
#include "browser/webkit/windows/context_menu_blocker.h"
#include "glib/or_empty.h"
#include "glib/trace_address.h"

namespace browser {

using glib::OrEmpty;

namespace {

// A document-complete waiting for the page's reply to a script.
struct PendingCompletion {
  WebKitBrowser* browser;
  std::string uri;
};

constexpr const char* kTitleScript = "document.title";

// Resolves once the page has been drawn: the engine stops drawing a page as soon as the next
// navigation starts, so a waiting navigation starts only after the empty page (and what was
// written into it) is on the screen. The frame callback runs as the engine updates the page for
// its next frame; a task queued from it runs once that frame has been painted and handed on.
constexpr const char* kDrawnScript =
    "return new Promise(function(r){requestAnimationFrame(function(){"
    "setTimeout(function(){r(true);},0);});});";

}  // namespace

WebKitBrowser::WebKitBrowser(fw::Control& parent, std::string name,
                             std::shared_ptr<WebContext> context)
    : EmbeddedBrowser(parent, std::move(name), fw::ControlKind::Browser,
                      std::make_unique<WebViewPeer>(parent, context->NewView())),
      context_(std::move(context)),
      peer_(static_cast<WebViewPeer&>(Peer())),
      popups_(context_->OpenPageWindows()),
      reporter_(peer_.View()),
      origins_(peer_.View(), reporter_),
      frame_guard_(reporter_),
      post_hand_over_(reporter_),
      screen_watch_(reporter_, peer_.Announcement()),
      window_paint_(peer_.View()),
      failed_load_([this](const std::string& address) { Navigate(address); }) {
  ConnectView();
}

void WebKitBrowser::ConnectView() {
  // The gesture log first: a decide-policy handler that answers the decision ends the signal.
  gestures_.emplace(View());
  permissions_.emplace(View(), game_page_);
  guards_.emplace(View());
  screen_watch_.Follow(View());
  WebKitWebView* view = View();
  signals_.push_back(SuppressContextMenu(view));
  signals_.emplace_back(view, "decide-policy", G_CALLBACK(OnDecidePolicy), this);
  signals_.emplace_back(view, "load-changed", G_CALLBACK(OnLoadChanged), this);
  signals_.emplace_back(view, "load-failed", G_CALLBACK(OnLoadFailed), this);
  signals_.emplace_back(view, "load-failed-with-tls-errors", G_CALLBACK(OnCertificateRefused),
                        this);
  signals_.emplace_back(view, "notify::title", G_CALLBACK(OnTitle), this);
  signals_.emplace_back(view, "create", G_CALLBACK(OnCreate), this);
  signals_.emplace_back(view, "web-process-terminated", G_CALLBACK(OnProcessTerminated), this);
  signals_.emplace_back(view, "notify::is-web-process-responsive", G_CALLBACK(OnResponsiveChanged),
                        this);
  signals_.emplace_back(view, "enter-fullscreen", G_CALLBACK(OnEnterFullScreen), this);
  signals_.emplace_back(view, "leave-fullscreen", G_CALLBACK(OnLeaveFullScreen), this);
}

WebKitBrowser::~WebKitBrowser() {
  // No event may reach this object any more; the view itself goes with the peer.
  signals_.clear();
  map_signal_.reset();
  g_cancellable_cancel(pending_.get());
  drawn_timeout_.Remove();
  StopUnresponsiveTimer();
}

void WebKitBrowser::Navigate(const std::string& url) {
  NavigationRequest request;
  request.url = url;
  Navigate(request);
}

void WebKitBrowser::Navigate(const NavigationRequest& request) {
  // A form post the engine carries to this address: its page takes this one's place.
  if (auto* post = dynamic_cast<CarriedPostPage*>(request.carried_post.get())) {
    if (glib::GObjectPtr<WebKitWebView> page = post->Open(request.url, View())) {
      g_debug("the posted form goes on in this window: %s",
              glib::TraceAddress(request.url).c_str());
      TakeView(std::move(page));
      return;
    }
  }
  const bool now = blank_wait_.Navigate(request);
  const bool unpainted = now && window_paint_.Unpainted();
  g_debug("navigate to %s%s", glib::TraceAddress(request.url).c_str(),
          !now        ? " once the empty page is drawn"
          : unpainted ? " once the window has painted the page"
                      : "");
  if (!now) return;
  if (unpainted) {
    window_paint_.Hold([this, request] { StartNavigation(request); });
    return;
  }
  window_paint_.Drop();
  StartNavigation(request);
}

void WebKitBrowser::StartNavigation(const NavigationRequest& request) {
  glib::GObjectPtr<WebKitURIRequest> uri_request = ToUriRequest(request);
  origins_.ProgramLoads(request.url);
  webkit_web_view_load_request(View(), uri_request.get());
}

void WebKitBrowser::TakeView(glib::GObjectPtr<WebKitWebView> page) {
  // Nothing of the page that goes may reach this browser any more, and nothing waits for it.
  signals_.clear();
  map_signal_.reset();
  g_cancellable_cancel(pending_.get());
  pending_ = glib::Adopt(g_cancellable_new());
  certificate_probe_.Cancel();
  drawn_timeout_.Remove();
  StopUnresponsiveTimer();
  blank_wait_.Clear();
  ending_unresponsive_ = false;
  ended_address_.reset();
  has_document_ = false;
  title_.clear();
  gestures_.reset();
  permissions_.reset();
  guards_.reset();
  peer_.ReplaceView(std::move(page));
  window_paint_.Follow(View());
  origins_.Follow(View());
  // The taken page's own load is the one the window took over, whoever posted its form.
  frame_guard_.PageTaken();
  ConnectView();
}

void WebKitBrowser::SetPostHandOver(std::string marker, std::size_t cut) {
  post_hand_over_.Enable(marker, cut);
  // The carried post's window must open whether or not a click is just behind the submission
  // (a page may send the form once its own checks have answered); the engine's rule would drop
  // it. Which of the page's other windows open is decided where they are made ("create").
  webkit_settings_set_javascript_can_open_windows_automatically(
      webkit_web_view_get_settings(View()), TRUE);
}

void WebKitBrowser::Stop() {
  if (!blank_wait_.Stop()) return;
  window_paint_.Drop();
  webkit_web_view_stop_loading(View());
}

void WebKitBrowser::StartWaiting(std::optional<NavigationRequest> request) {
  if (!blank_wait_.AwaitingDraw()) {
    drawn_timeout_.Remove();
    if (map_signal_) map_signal_->Disconnect();
  }
  if (request) Navigate(*request);
}

void WebKitBrowser::WatchForDraw() {
  if (!drawn_timeout_.Active())
    drawn_timeout_.Set(g_timeout_add(kDrawnTimeoutMs, OnDrawnTimeout, this));
  if (gtk_widget_get_mapped(GTK_WIDGET(View()))) {
    AskWhenDrawn();
  } else {
    map_signal_.emplace(View(), "map", G_CALLBACK(OnMapped), this);
  }
}

void WebKitBrowser::AskWhenDrawn() {
  webkit_web_view_call_async_javascript_function(View(), kDrawnScript, -1, nullptr, kProgramWorld,
                                                 nullptr, pending_.get(), OnDrawn, this);
}

void WebKitBrowser::OnMapped(GtkWidget*, gpointer self) {
  auto* browser = static_cast<WebKitBrowser*>(self);
  // Disconnecting inside the handler is safe; the connection object goes later.
  browser->map_signal_->Disconnect();
  browser->AskWhenDrawn();
}

void WebKitBrowser::OnDrawn(GObject* view, GAsyncResult* result, gpointer self) {
  GError* error = nullptr;
  JSCValue* value =
      webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(view), result, &error);
  const bool cancelled = g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED);
  g_clear_error(&error);
  const glib::GObjectPtr<JSCValue> held_value(value);
  if (cancelled) return;  // the browser is gone
  auto* browser = static_cast<WebKitBrowser*>(self);
  browser->StartWaiting(browser->blank_wait_.Drawn());
}

gboolean WebKitBrowser::OnDrawnTimeout(gpointer self) {
  auto* browser = static_cast<WebKitBrowser*>(self);
  browser->drawn_timeout_.Forget();
  browser->StartWaiting(browser->blank_wait_.Drawn());
  return G_SOURCE_REMOVE;
}

void WebKitBrowser::SetHardwareAcceleration(bool enabled) {
  // The view's own settings: the other views of the context keep theirs.
  webkit_settings_set_hardware_acceleration_policy(
      webkit_web_view_get_settings(View()), enabled ? WEBKIT_HARDWARE_ACCELERATION_POLICY_ALWAYS
                                                    : WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
  WaitForDrawnBlankPage();
}

void WebKitBrowser::WaitForDrawnBlankPage() {
  // A game page starts once its window's empty page is on the screen, however the view is
  // drawn: a view drawn by the processor whose window has just been shown, asked for the game
  // at once, holds the game's load up by half a second for its first frame.
  blank_wait_.SetDrawnByHardware(game_page_ || webkit_settings_get_hardware_acceleration_policy(
                                                   webkit_web_view_get_settings(View())) !=
                                                   WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
}

std::string WebKitBrowser::LocationURL() const {
  if (refused_address_) return *refused_address_;
  // A page that failed to load stays the page until another load starts.
  if (failed_load_.Address() && !Busy()) return *failed_load_.Address();
  const std::string uri = OrEmpty(webkit_web_view_get_uri(View()));
  // The engine forgets the address once the page's process is gone; the page is still there
  // for the program until another one commits.
  if (uri.empty() && ended_address_) return *ended_address_;
  return uri;
}

bool WebKitBrowser::Busy() const {
  return webkit_web_view_is_loading(View());
}

void WebKitBrowser::RunScript(const std::string& code) {
  if (!has_document_) return;
  webkit_web_view_evaluate_javascript(View(), code.data(), static_cast<gssize>(code.size()),
                                      kProgramWorld, nullptr, nullptr, nullptr, nullptr);
}

std::string WebKitBrowser::DocumentTitle() const {
  return has_document_ ? title_ : std::string();
}

void WebKitBrowser::SetOpensNewWindows(bool enabled) {
  opens_new_windows_ = enabled;
  // Every request for a new window, with a user gesture or without, reaches "create", where
  // the popups answer it.
  webkit_settings_set_javascript_can_open_windows_automatically(
      webkit_web_view_get_settings(View()), enabled);
}

void WebKitBrowser::OpenWindow(const std::string& url, const std::string& features) {
  popups_.OpenAddress(View(), url, features);
}

void WebKitBrowser::PressForTests() {
  frame_guard_.PressForTests(LocationURL());
}

void WebKitBrowser::SetGamePage(bool game_page) {
  game_page_ = game_page;
  permissions_->SetGamePage(game_page);
  screen_watch_.SetGamePage(game_page);
  WaitForDrawnBlankPage();
  // A game hidden behind the boss key or minimised plays on.
  if (!KeepTimersWhileHidden(webkit_web_view_get_settings(View()), game_page) && game_page) {
    g_debug("this engine cannot keep a hidden game page's timers at their rate");
  }
}

gboolean WebKitBrowser::OnDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision,
                                       WebKitPolicyDecisionType type, gpointer self) {
  auto* browser = static_cast<WebKitBrowser*>(self);
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) {
    auto* response = WEBKIT_RESPONSE_POLICY_DECISION(decision);
    const FrameGuard::Answer answer = browser->frame_guard_.Judge(response);
    if (answer == FrameGuard::Answer::Engine) return FALSE;  // the engine's own choice
    const std::string url =
        OrEmpty(webkit_uri_request_get_uri(webkit_response_policy_decision_get_request(response)));
    webkit_policy_decision_ignore(decision);
    if (answer == FrameGuard::Answer::ToDesktop) browser->RaiseDesktopAddress(url);
    return TRUE;
  }
  if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION &&
      type != WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
    return FALSE;
  }
  WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(
      WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  // The window a carried form post asks for opens at once; its navigation is raised with the
  // page the engine asks for next ("create").
  if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION &&
      browser->post_hand_over_.ClaimWindow(action)) {
    webkit_policy_decision_use(decision);
    return TRUE;
  }
  NavigationRequest request = RequestFromAction(action);
  browser->origins_.Describe(action, request);
  if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
    browser->frame_guard_.NewWindowAsked(request);
  }
  const bool blank = IsBlankPage(request.url);
  // The handler may navigate or stop this browser; the decision stays ours until answered.
  glib::GObjectPtr<WebKitPolicyDecision> held(WEBKIT_POLICY_DECISION(g_object_ref(decision)));
  bool cancel = browser->RaiseBeforeNavigate(request);
  // An address the window takes itself once its navigation has completed: its load fails
  // on purpose and is no failure to tell the player of.
  const bool own = !cancel && !ShownByBrowser(request.url) && browser->AskIsOwnAddress(request.url);
  if (own) browser->caught_address_ = request.url;
  // The engine shows no address of another program's scheme: a click hands it to the window,
  // which may pass it on to the desktop, once the engine has been answered.
  const bool external = !cancel && !own && !ShownByBrowser(request.url);
  if (!cancel && type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
    cancel = !browser->opens_new_windows_;
  }
  if (cancel || external) {
    std::optional<NavigationRequest> waiting;
    if (blank) waiting = browser->blank_wait_.Released();
    webkit_policy_decision_ignore(held.get());
    browser->StartWaiting(std::move(waiting));
  } else {
    if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) {
      browser->frame_guard_.Let(request, action);
    }
    webkit_policy_decision_use(held.get());
  }
  if (external) {
    if (webkit_navigation_action_is_user_gesture(action)) {
      const std::string& site =
          request.origin.site.empty() ? request.origin.top_site : request.origin.site;
      browser->RaiseExternalAddress({request.url, glib::TraceAddress(request.url), site});
    } else {
      g_debug("%s not opened: no click asked for it", glib::TraceAddress(request.url).c_str());
    }
  }
  return TRUE;
}

void WebKitBrowser::OnLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer self) {
  auto* browser = static_cast<WebKitBrowser*>(self);
  const std::string uri = OrEmpty(webkit_web_view_get_uri(view));
  switch (event) {
    case WEBKIT_LOAD_STARTED:
      browser->refused_address_.reset();
      browser->certificate_probe_.Cancel();
      break;
    case WEBKIT_LOAD_COMMITTED:
      browser->peer_.Notice().Hide();
      browser->failed_load_.Committed();
      browser->ended_address_.reset();
      browser->has_document_ = true;
      browser->title_ = OrEmpty(webkit_web_view_get_title(view));
      browser->blank_wait_.Committed(IsBlankPage(uri));
      browser->origins_.TopCommitted(uri);
      browser->RaiseNavigateComplete(uri);
      // What the handlers wrote into the empty page has been sent ahead of a navigation that
      // starts now.
      browser->StartWaiting(browser->blank_wait_.AfterCommit(IsBlankPage(uri)));
      break;
    case WEBKIT_LOAD_FINISHED:
      if (browser->blank_wait_.Finished(IsBlankPage(uri))) {
        // The empty page has no title on the way: its document-complete comes at once. The
        // view may already report the next page's address.
        browser->title_ = OrEmpty(webkit_web_view_get_title(view));
        browser->CompleteDocument(kBlankPage);
        browser->StartWaiting(browser->blank_wait_.AfterBlankComplete());
        if (browser->blank_wait_.AwaitingDraw()) browser->WatchForDraw();
        break;
      }
      // The page may still have its title on the way: a script's reply comes after it, and
      // the handlers of document-complete read the title.
      webkit_web_view_evaluate_javascript(view, kTitleScript, -1, kProgramWorld, nullptr,
                                          browser->pending_.get(), OnPageAnswered,
                                          new PendingCompletion{browser, uri});
      break;
    default:
      break;
  }
}

void WebKitBrowser::OnPageAnswered(GObject* view, GAsyncResult* result, gpointer data) {
  std::unique_ptr<PendingCompletion> pending(static_cast<PendingCompletion*>(data));
  GError* error = nullptr;
  JSCValue* value =
      webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(view), result, &error);
  const bool cancelled = g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED);
  g_clear_error(&error);
  std::string title;
  bool has_title = false;
  if (value) {
    if (jsc_value_is_string(value)) {
      gchar* text = jsc_value_to_string(value);
      title = OrEmpty(text);
      has_title = true;
      g_free(text);
    }
    g_object_unref(value);
  }
  if (cancelled) return;  // the browser is gone
  WebKitBrowser& browser = *pending->browser;
  if (has_title) browser.title_ = title;
  browser.CompleteDocument(pending->uri);
}

void WebKitBrowser::CompleteDocument(const std::string& uri) {
  RaiseDocumentComplete(uri);
  RaiseDownloadComplete();
}

gboolean WebKitBrowser::OnLoadFailed(WebKitWebView*, WebKitLoadEvent, char* uri, GError* error,
                                     gpointer self) {
  auto* browser = static_cast<WebKitBrowser*>(self);
  const std::string address = OrEmpty(uri);
  const std::optional<LoadFault> fault = FaultOf(error);
  // The address the window let go ahead, or the engine's report that it cannot show one while
  // such an address is on its way (the engine may write the address its own way).
  const bool caught =
      !browser->caught_address_.empty() &&
      (address == browser->caught_address_ ||
       g_error_matches(error, WEBKIT_POLICY_ERROR, WEBKIT_POLICY_ERROR_CANNOT_SHOW_URI));
  bool own_notice = false;  // no engine error page
  bool failed = false;
  if (caught) {
    // A navigation the window lets fail on purpose: the engine's error page commits under the
    // address, and the window takes it from there.
    browser->caught_address_.clear();
    g_debug("load of %s left to fail: %s", glib::TraceAddress(address).c_str(),
            error ? error->message : "");
  } else if (MayHideRefusedCertificate(address, error)) {
    // Neither the program nor the page stopped it: the engine cancels the load of a site whose
    // certificate it refuses now and then without saying so. The site is asked for its
    // certificate again; a refused one ends the page as the engine's own report would. The
    // engine's error page would end the probe, and its commit take down the probe's notice.
    own_notice = true;
    g_debug("load of %s cancelled by the engine: asking the site for its certificate",
            glib::TraceAddress(address).c_str());
    browser->certificate_probe_.Start(address, [browser, address](GTlsCertificateFlags errors) {
      if (errors != 0) {
        browser->RefuseCertificate(address, errors);
      } else {
        g_warning("load of %s failed: Operation was cancelled",
                  glib::TraceAddress(address).c_str());
      }
    });
  } else if (!fault) {
    // A load the program or the page stopped is no failure.
    g_debug("load of %s stopped: %s", glib::TraceAddress(address).c_str(),
            error ? error->message : "");
  } else {
    // The window's own notice says what happened instead of the engine's error page.
    own_notice = true;
    failed = true;
    browser->failed_load_.Failed(address, *fault, error);
  }
  browser->StartWaiting(browser->blank_wait_.Released());
  if (failed) {
    browser->RaisePageEnded(*fault == LoadFault::NoConnection ? PageEnd::NoConnection
                                                              : PageEnd::LoadFailed);
  }
  return own_notice ? TRUE : FALSE;
}

void WebKitBrowser::OnTitle(GObject* view, GParamSpec*, gpointer self) {
  auto* browser = static_cast<WebKitBrowser*>(self);
  browser->title_ = OrEmpty(webkit_web_view_get_title(WEBKIT_WEB_VIEW(view)));
  browser->RaiseTitleChange(browser->title_);
}

gboolean WebKitBrowser::OnEnterFullScreen(WebKitWebView*, gpointer self) {
  static_cast<WebKitBrowser*>(self)->RaiseFullScreenChange(true);
  return FALSE;  // the engine goes on and makes the window full screen
}

gboolean WebKitBrowser::OnLeaveFullScreen(WebKitWebView*, gpointer self) {
  static_cast<WebKitBrowser*>(self)->RaiseFullScreenChange(false);
  return FALSE;
}

GtkWidget* WebKitBrowser::OnCreate(WebKitWebView* view, WebKitNavigationAction* action,
                                   gpointer self) {
  auto* browser = static_cast<WebKitBrowser*>(self);
  if (std::optional<CarriedSubmission> post = browser->post_hand_over_.TakeSubmission(action)) {
    return browser->CarryPost(view, action, *post);
  }
  if (!browser->opens_new_windows_) return nullptr;
  // One press of the player, in the document that asks, opens one window at most.
  if (!browser->frame_guard_.WindowAllowed(action, browser->origins_)) return nullptr;
  return browser->popups_.Open(view, action);
}

gboolean WebKitBrowser::OnCertificateRefused(WebKitWebView*, char* uri, GTlsCertificate*,
                                             GTlsCertificateFlags errors, gpointer self) {
  static_cast<WebKitBrowser*>(self)->RefuseCertificate(OrEmpty(uri), errors);
  return TRUE;  // no engine error page: the browser's notice says it
}

void WebKitBrowser::RefuseCertificate(const std::string& address, GTlsCertificateFlags errors) {
  TraceRefusedCertificate(address, errors);
  refused_address_ = address;
  RaisePageEnded(PageEnd::CertificateRefused);
}

GtkWidget* WebKitBrowser::CarryPost(WebKitWebView* view, WebKitNavigationAction* action,
                                    const CarriedSubmission& post) {
  // The navigation as the form named it; a handler hands the carried post on to the browser
  // that is to show the page. The engine sends the post's own headers; should the request be
  // navigated as any other instead, it gets only the Referer and Origin worked out from its
  // source, as the form's navigation would have had.
  NavigationRequest request = RequestFromAction(action);
  request.headers.clear();
  request.url = post.report.address;
  request.target_frame = post.report.target;
  // The form's own document, a frame's included, even for a form a script sent: the launch
  // checks trust the post as far as they trust that document's site.
  origins_.DescribeFrom(post.report, request);
  auto page = std::make_shared<CarriedPostPage>(view, post.game_address);
  request.carried_post = page;
  RaiseBeforeNavigate(request);
  // Taken or not, the engine gets its answer now: no window of its own either way.
  GtkWidget* answer = page->Opened() ? GTK_WIDGET(page->Opened()) : nullptr;
  page->Close();
  if (!answer) g_debug("a form posted to %s was not taken", post.report.address.c_str());
  return answer;
}

void WebKitBrowser::ShowNotice(const std::string& text) {
  peer_.Notice().Show(text);
}

void WebKitBrowser::OnProcessTerminated(WebKitWebView*, WebKitWebProcessTerminationReason reason,
                                        gpointer self) {
  auto* browser = static_cast<WebKitBrowser*>(self);
  browser->StopUnresponsiveTimer();
  PageEnd why = PageEnd::Crashed;
  const char* what = "crashed";
  if (reason == WEBKIT_WEB_PROCESS_EXCEEDED_MEMORY_LIMIT) {
    why = PageEnd::MemoryLimit;
    what = "went over its memory limit";
  } else if (reason == WEBKIT_WEB_PROCESS_TERMINATED_BY_API) {
    why = browser->ending_unresponsive_ ? PageEnd::Unresponsive : PageEnd::Ended;
    what = browser->ending_unresponsive_ ? "stopped answering and was ended" : "was ended";
  }
  browser->ending_unresponsive_ = false;
  browser->ended_address_ = browser->LocationURL();
  g_warning("the web process of %s %s", glib::TraceAddress(*browser->ended_address_).c_str(), what);
  // What was loading is gone with the process; a navigation waiting for it starts now.
  browser->StartWaiting(browser->blank_wait_.Ended());
  browser->RaisePageEnded(why);
}

void WebKitBrowser::OnResponsiveChanged(GObject* view, GParamSpec*, gpointer self) {
  auto* browser = static_cast<WebKitBrowser*>(self);
  if (webkit_web_view_get_is_web_process_responsive(WEBKIT_WEB_VIEW(view))) {
    browser->StopUnresponsiveTimer();
    return;
  }
  g_debug("the web process of %s does not answer",
          glib::TraceAddress(OrEmpty(webkit_web_view_get_uri(WEBKIT_WEB_VIEW(view)))).c_str());
  if (!browser->unresponsive_timeout_.Active()) {
    browser->unresponsive_timeout_.Set(
        g_timeout_add(kUnresponsiveMs, OnUnresponsiveTimeout, browser));
  }
}

gboolean WebKitBrowser::OnUnresponsiveTimeout(gpointer self) {
  auto* browser = static_cast<WebKitBrowser*>(self);
  browser->unresponsive_timeout_.Forget();
  if (!webkit_web_view_get_is_web_process_responsive(browser->View())) {
    // Ending the process raises web-process-terminated, which reports the page as ended.
    browser->ending_unresponsive_ = true;
    webkit_web_view_terminate_web_process(browser->View());
  }
  return G_SOURCE_REMOVE;
}

void WebKitBrowser::StopUnresponsiveTimer() {
  unresponsive_timeout_.Remove();
}

}  // namespace browser
