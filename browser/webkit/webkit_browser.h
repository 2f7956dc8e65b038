// The embedded browser on WebKitGTK. How the control's operations and events map onto the
// engine:
//   before-navigate    decide-policy for a navigation action or a new-window action: the address
//                      as the engine gives it (it may be percent-encoded; "client://..." link
//                      addresses arrive as written), method, headers ("Name: value\r\n" lines),
//                      target frame. Cancel ignores the navigation. Raised for the page's own
//                      navigations (links, forms, scripts, frames, redirects) and for Navigate
//                      calls; for the latter it arrives from the event loop just after
//                      Navigate returns, not inside it. The engine hands over no request body.
//   navigate-complete  load-changed COMMITTED (a document exists from now on).
//   document-complete  load-changed FINISHED for the top document, followed by
//                      download-complete; both wait for the page's answer to a one-line script,
//                      so the page's title has arrived when they are raised (the engine may
//                      report it after FINISHED). The empty page has no title to wait for: its
//                      two events are raised with FINISHED.
//   title change       notify::title.
//   full screen        enter-fullscreen / leave-fullscreen; the engine goes on to make the
//                      view's top-level window full screen (and back), Esc included.
// Every before-navigate request says where the navigation comes from (see OriginWatch): the top
// page or the program, or the site of the document that started it, and the document and
// referrer policy a request handed on takes its Referer from. What the pages tell comes through
// one PageReporter. An address of a scheme the engine does not show (see ShownByBrowser) goes
// nowhere unless the window says it is its own (IsOwnAddress): on a click it raises
// OnExternalAddress, without one it is only traced.
// Stop ends the page's loading. A navigation asked for while a Navigate to "about:blank" is on
// its way waits behind the empty page, by the rules of BlankPageWait; this browser tells it
// when the empty page commits, finishes and has been drawn.
// A navigation asked for between showing the view (or its taking a new size) and the window's
// first paint of it starts after that paint (WindowPaintWait): the two would otherwise wait on
// each other for the engine's half second.
// Navigate(NavigationRequest) sends the address and the headers as a GET: the engine's load API
// takes neither a method nor a body, so method and post_data are not carried. A form post the
// engine carries (SetPostHandOver, see PostHandOver) arrives at before-navigate of the browser
// whose page posted it, inside the engine's "create"; Navigate with that request, for its game
// address, on any browser, makes that browser take over the page the engine posts in (its own
// page goes, and its view with it), so the post goes out whole and no other window shows.
// A page whose web process ends (crash, memory limit, ended by the system) raises
// OnPageEnded; so does a page whose process has not answered (is-web-process-responsive false)
// for kUnresponsiveMs: the browser ends that process first. ShowNotice lays a notice over the
// view until the next page commits; the next navigation starts a new web process.
// Load failures and ended pages are written to the "vornhal" log domain. A load that fails (the
// server not reached, or another failure the engine reports) shows no engine error page: the
// browser raises OnPageEnded with NoConnection or LoadFailed, LocationURL gives the failed
// address while nothing loads, and the address is loaded again by itself as FailedLoad rules.
// A navigation a handler marked caught_on_completion fails as the engine makes it fail, with
// its error page, and is traced at debug level only.
// A page whose site's certificate cannot be trusted is not shown (the engine refuses it): the
// browser raises OnPageEnded with CertificateRefused instead of the engine's error page, and
// LocationURL gives the refused address until the next load starts, so reloading it tries again.
// The engine's context menu is suppressed; with SetOpensNewWindows(true) the page's new windows
// become windows of this program as PopupWindows allows them, otherwise they are not opened.
// Each press of the player in a document (see PlayerGestures) opens one window at most, and only
// for a document of the site it landed in. A top navigation a frame of another site started is
// not shown (see DecideTopNavigation): after a press in that frame it is raised as
// OnDesktopAddress, otherwise traced; a download such a frame's own navigation leads to needs a
// press in it too. Downloads are the web context's (DownloadGuard); what the page may ask of the
// machine is answered by PermissionAnswers; dialogs, print(), pings, frames refused for their
// certificates by PageGuards; the frame that keeps the screen or the pointer by ScreenWatch.
#pragma once

#include <webkit2/webkit2.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "browser/blank_page_wait.h"
#include "browser/embedded_browser.h"
#include "browser/webkit/page_end/certificate_probe.h"
#include "browser/webkit/page_end/failed_load.h"
#include "browser/webkit/page_watch/frame_guard.h"
#include "browser/webkit/page_watch/gesture_log.h"
#include "browser/webkit/page_watch/origin_watch.h"
#include "browser/webkit/page_watch/page_reporter.h"
#include "browser/webkit/page_watch/post_hand_over.h"
#include "browser/webkit/permissions/page_guards.h"
#include "browser/webkit/permissions/permission_answers.h"
#include "browser/webkit/permissions/screen_watch.h"
#include "browser/webkit/web_context.h"
#include "browser/webkit/web_view_peer.h"
#include "browser/webkit/window_paint_wait.h"
#include "browser/webkit/windows/popup_windows.h"
#include "glib/signal_connection.h"
#include "glib/source_id.h"

namespace browser {

class WebKitBrowser : public EmbeddedBrowser {
 public:
  // How long a page may go without answering before it is treated as ended.
  static constexpr guint kUnresponsiveMs = 10000;
  // A page that is not on the screen is drawn once its window shows; should that not happen,
  // a navigation waiting for it to be drawn starts after this long all the same.
  static constexpr guint kDrawnTimeoutMs = 3000;

  WebKitBrowser(fw::Control& parent, std::string name, std::shared_ptr<WebContext> context);
  ~WebKitBrowser() override;

  void Navigate(const std::string& url) override;
  void Navigate(const NavigationRequest& request) override;
  void Stop() override;
  std::string LocationURL() const override;
  bool Busy() const override;
  void SetAutomationVisible(bool visible) override { automation_visible_ = visible; }
  bool AutomationVisible() const override { return automation_visible_; }
  void SetHardwareAcceleration(bool enabled) override;
  void RunScript(const std::string& code) override;
  std::string DocumentTitle() const override;
  bool HasDocument() const override { return has_document_; }
  void SetOpensNewWindows(bool enabled) override;
  void OpenWindow(const std::string& url, const std::string& features) override;
  void SetGamePage(bool game_page) override;
  void SetPostHandOver(std::string marker, std::size_t cut) override;
  void ShowNotice(const std::string& text) override;
  bool NoticeShownForTests() { return peer_.Notice().Shown(); }

  WebKitWebView* View() const { return peer_.View(); }
  GtkWidget* Container() const { return peer_.Container(); }
  // The windows the page opened that are still open.
  const PopupWindows& PopupsForTests() const { return popups_; }
  // A press of the player in the top page, for tests that open windows by the program's
  // scripts (which are no press of the player's).
  void PressForTests();

 private:
  static gboolean OnDecidePolicy(WebKitWebView* view, WebKitPolicyDecision* decision,
                                 WebKitPolicyDecisionType type, gpointer self);
  static void OnLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer self);
  static gboolean OnLoadFailed(WebKitWebView* view, WebKitLoadEvent event, char* uri, GError* error,
                               gpointer self);
  static void OnPageAnswered(GObject* view, GAsyncResult* result, gpointer data);
  // Raises document-complete and download-complete.
  void CompleteDocument(const std::string& uri);
  static void OnTitle(GObject* view, GParamSpec* property, gpointer self);
  static GtkWidget* OnCreate(WebKitWebView* view, WebKitNavigationAction* action, gpointer self);
  static gboolean OnCertificateRefused(WebKitWebView* view, char* uri, GTlsCertificate* certificate,
                                       GTlsCertificateFlags errors, gpointer self);
  // Shows the page at address as refused for its certificate.
  void RefuseCertificate(const std::string& address, GTlsCertificateFlags errors);
  // Connects the handlers of the view's signals.
  void ConnectView();
  // Answers the engine's "create" for a carried form post: raises before-navigate with it and
  // returns the page a browser took over, or null.
  GtkWidget* CarryPost(WebKitWebView* view, WebKitNavigationAction* action,
                       const CarriedSubmission& post);
  // Hands the navigation to the engine.
  void StartNavigation(const NavigationRequest& request);
  // Shows page in place of the view, which goes; the browser starts afresh on it.
  void TakeView(glib::GObjectPtr<WebKitWebView> page);
  static void OnProcessTerminated(WebKitWebView* view, WebKitWebProcessTerminationReason reason,
                                  gpointer self);
  static void OnResponsiveChanged(GObject* view, GParamSpec* property, gpointer self);
  static gboolean OnUnresponsiveTimeout(gpointer self);
  void StopUnresponsiveTimer();
  static gboolean OnEnterFullScreen(WebKitWebView* view, gpointer self);
  static gboolean OnLeaveFullScreen(WebKitWebView* view, gpointer self);

  // Starts the navigation that waited for the empty page, if any; the watch for the empty
  // page's first frame ends unless the wait still needs it.
  void StartWaiting(std::optional<NavigationRequest> request);
  void WatchForDraw();
  void AskWhenDrawn();
  static void OnMapped(GtkWidget* view, gpointer self);
  static void OnDrawn(GObject* view, GAsyncResult* result, gpointer self);
  static gboolean OnDrawnTimeout(gpointer self);
  // Whether a navigation waits for the empty page to be drawn (the blank-page wait's mode).
  void WaitForDrawnBlankPage();

  std::shared_ptr<WebContext> context_;
  WebViewPeer& peer_;
  // Made anew for each view the browser shows (ConnectView).
  std::optional<GestureLog> gestures_;
  std::optional<PermissionAnswers> permissions_;
  std::optional<PageGuards> guards_;
  bool game_page_ = false;  // SetGamePage
  PopupWindows popups_;
  PageReporter reporter_;
  OriginWatch origins_;
  FrameGuard frame_guard_;
  PostHandOver post_hand_over_;
  ScreenWatch screen_watch_;  // who keeps the screen or the pointer of the view's page
  bool automation_visible_ = true;
  bool opens_new_windows_ = false;

  bool has_document_ = false;
  std::string title_;
  // Cancelled when the browser goes, so no answer of the page reaches it any more.
  glib::GObjectPtr<GCancellable> pending_{g_cancellable_new()};
  BlankPageWait blank_wait_;
  // A navigation asked for between showing the view and the window's first paint of it starts
  // after that paint.
  WindowPaintWait window_paint_;
  glib::SourceId drawn_timeout_;
  glib::SourceId unresponsive_timeout_;
  // The browser itself is ending an unresponsive page's process.
  bool ending_unresponsive_ = false;
  // The address of a page whose process ended, until the next page commits.
  std::optional<std::string> ended_address_;
  // The address of a page refused for its certificate, until the next load starts.
  std::optional<std::string> refused_address_;
  // Asks the site of an https load the engine cancelled on its own whether its certificate was
  // the cause; a new load or view ends the question.
  CertificateProbe certificate_probe_;
  // The load that failed, until a page commits; it is tried again as LoadRetry rules.
  FailedLoad failed_load_;
  // A navigation the window lets go ahead to fail (caught_on_completion), until it fails.
  std::string caught_address_;
  std::optional<glib::SignalConnection> map_signal_;  // while waiting for the view to show
  std::vector<glib::SignalConnection> signals_;       // last member: disconnected first
};

}  // namespace browser
