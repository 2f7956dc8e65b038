#include "browser/webkit/webkit_browser.h"

#include "browser/address_scheme.h"
#include "browser/webkit/context_menu_blocker.h"
#include "browser/webkit/hidden_page_timers.h"
#include "browser/webkit/request_conversion.h"
#include "browser/webkit/site_of.h"
#include "glib/trace_address.h"

namespace browser {

namespace {

constexpr const char* kBlankPage = BlankPageWait::kBlankPage;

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

std::string OrEmpty(const char* text) {
  return text ? text : "";
}

// What is wrong with a certificate, in words, for the trace.
std::string CertificateErrors(GTlsCertificateFlags errors) {
  static constexpr struct {
    GTlsCertificateFlags flag;
    const char* words;
  } kErrors[] = {
      {G_TLS_CERTIFICATE_UNKNOWN_CA, "unknown authority"},
      {G_TLS_CERTIFICATE_BAD_IDENTITY, "made out to another host"},
      {G_TLS_CERTIFICATE_NOT_ACTIVATED, "not valid yet"},
      {G_TLS_CERTIFICATE_EXPIRED, "expired"},
      {G_TLS_CERTIFICATE_REVOKED, "revoked"},
      {G_TLS_CERTIFICATE_INSECURE, "insecure algorithm"},
      {G_TLS_CERTIFICATE_GENERIC_ERROR, "unusable"},
  };
  std::string words;
  for (const auto& error : kErrors) {
    if ((errors & error.flag) == 0) continue;
    if (!words.empty()) words += ", ";
    words += error.words;
  }
  return words.empty() ? "unknown error" : words;
}

}  // namespace

WebKitBrowser::WebKitBrowser(fw::Control& parent, std::string name,
                             std::shared_ptr<WebContext> context)
    : EmbeddedBrowser(parent, std::move(name), fw::ControlKind::Browser,
                      std::make_unique<WebViewPeer>(parent, context->NewView())),
      context_(std::move(context)),
      peer_(static_cast<WebViewPeer&>(Peer())),
      popups_(context_->OpenPageWindows()),
      referrer_watch_(peer_.View()),
      source_watch_(peer_.View()),
      post_hand_over_(peer_.View()) {
  ConnectView();
}

void WebKitBrowser::ConnectView() {
  // The gesture log first: a decide-policy handler that answers the decision ends the signal.
  gestures_.emplace(View());
  permissions_.emplace(View(), game_page_);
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
  g_debug("navigate to %s%s", glib::TraceAddress(request.url).c_str(),
          now ? "" : " once the empty page is drawn");
  if (!now) return;
  glib::GObjectPtr<WebKitURIRequest> uri_request = ToUriRequest(request);
  source_watch_.ProgramLoads(request.url);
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
  peer_.ReplaceView(std::move(page));
  referrer_watch_.Follow(View());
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
  if (blank_wait_.Stop()) webkit_web_view_stop_loading(View());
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
  webkit_web_view_call_async_javascript_function(View(), kDrawnScript, -1, nullptr, nullptr,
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
                                      nullptr, nullptr, nullptr, nullptr, nullptr);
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

void WebKitBrowser::SetGamePage(bool game_page) {
  game_page_ = game_page;
  permissions_->SetGamePage(game_page);
  WaitForDrawnBlankPage();
  // A game hidden behind the boss key or minimised plays on.
  if (!KeepTimersWhileHidden(webkit_web_view_get_settings(View()), game_page) && game_page) {
    g_debug("this engine cannot keep a hidden game page's timers at their rate");
  }
}

gboolean WebKitBrowser::OnDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision,
                                       WebKitPolicyDecisionType type, gpointer self) {
  if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION &&
      type != WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
    return FALSE;  // responses: the engine's own choice
  }
  auto* browser = static_cast<WebKitBrowser*>(self);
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
  browser->referrer_watch_.Describe(action, request);
  browser->source_watch_.Describe(action, request);
  const bool blank = request.url == kBlankPage;
  // The handler may navigate or stop this browser; the decision stays ours until answered.
  glib::GObjectPtr<WebKitPolicyDecision> held(WEBKIT_POLICY_DECISION(g_object_ref(decision)));
  bool cancel = browser->RaiseBeforeNavigate(request);
  // The engine shows no address of another program's scheme: a click hands it to the window,
  // which may pass it on to the desktop, once the engine has been answered.
  const bool external = !cancel && !request.caught_on_completion && !ShownByBrowser(request.url);
  if (!cancel && type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
    cancel = !browser->opens_new_windows_;
  }
  if (cancel || external) {
    std::optional<NavigationRequest> waiting;
    if (blank) waiting = browser->blank_wait_.Released();
    webkit_policy_decision_ignore(held.get());
    browser->StartWaiting(std::move(waiting));
  } else {
    webkit_policy_decision_use(held.get());
  }
  if (external) {
    if (webkit_navigation_action_is_user_gesture(action)) {
      browser->RaiseExternalAddress(request.url);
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
      browser->ended_address_.reset();
      browser->has_document_ = true;
      browser->title_ = OrEmpty(webkit_web_view_get_title(view));
      browser->blank_wait_.Committed(uri == kBlankPage);
      browser->source_watch_.TopCommitted(uri);
      browser->RaiseNavigateComplete(uri);
      // What the handlers wrote into the empty page has been sent ahead of a navigation that
      // starts now.
      browser->StartWaiting(browser->blank_wait_.AfterCommit(uri == kBlankPage));
      break;
    case WEBKIT_LOAD_FINISHED:
      if (browser->blank_wait_.Finished(uri == kBlankPage)) {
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
      webkit_web_view_evaluate_javascript(view, kTitleScript, -1, nullptr, nullptr,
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
  bool probing = false;
  // A load the program or the page cancelled is no failure.
  if (g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED) ||
      g_error_matches(error, WEBKIT_POLICY_ERROR,
                      WEBKIT_POLICY_ERROR_FRAME_LOAD_INTERRUPTED_BY_POLICY_CHANGE)) {
    g_debug("load of %s stopped: %s", glib::TraceAddress(OrEmpty(uri)).c_str(),
            error ? error->message : "");
  } else if (g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED) &&
             g_str_has_prefix(OrEmpty(uri).c_str(), "https://")) {
    // Neither the program nor the page stopped it: the engine cancels the load of a site whose
    // certificate it refuses now and then without saying so. The site is asked for its
    // certificate again; a refused one ends the page as the engine's own report would.
    const std::string address = OrEmpty(uri);
    probing = true;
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
  } else {
    g_warning("load of %s failed: %s", glib::TraceAddress(OrEmpty(uri)).c_str(),
              error ? error->message : "");
  }
  browser->StartWaiting(browser->blank_wait_.Released());
  // The engine shows its error page, except while the probe runs: that page's load would end
  // the probe, and its commit would take down the notice the probe may raise.
  return probing ? TRUE : FALSE;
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
  return browser->popups_.Open(view, action);
}

gboolean WebKitBrowser::OnCertificateRefused(WebKitWebView*, char* uri, GTlsCertificate*,
                                             GTlsCertificateFlags errors, gpointer self) {
  static_cast<WebKitBrowser*>(self)->RefuseCertificate(OrEmpty(uri), errors);
  return TRUE;  // no engine error page: the browser's notice says it
}

void WebKitBrowser::RefuseCertificate(const std::string& address, GTlsCertificateFlags errors) {
  g_warning("the certificate of %s cannot be trusted (%s): page not loaded",
            glib::TraceAddress(address).c_str(), CertificateErrors(errors).c_str());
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
  referrer_watch_.Describe(action, request);
  request.url = post.form_address;
  request.target_frame = post.form_target;
  source_watch_.Describe(action, request);
  // The form's own document, a frame's included, even for a form a script sent: the launch
  // checks trust the post as far as they trust that document's site.
  if (!post.document.empty()) {
    request.referrer_source = post.document;
    request.source.top_page = false;
    request.source.site = SiteOf(post.document);
  }
  auto page = std::make_shared<CarriedPostPage>(view, post.game_address);
  request.carried_post = page;
  RaiseBeforeNavigate(request);
  // Taken or not, the engine gets its answer now: no window of its own either way.
  GtkWidget* answer = page->Opened() ? GTK_WIDGET(page->Opened()) : nullptr;
  page->Close();
  if (!answer) g_debug("a form posted to %s was not taken", post.form_address.c_str());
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
