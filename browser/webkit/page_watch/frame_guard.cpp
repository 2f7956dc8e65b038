/*
 * Decides whether a page's frames may open windows, replace the top page or start downloads, by
 * matching each request with the player's presses. Presses arrive from the page reporter and are
 * kept by site. A navigation let through is remembered with its origin and gesture, and looked up
 * by address when its response arrives, since the response decision does not carry them. A press
 * is spent on what it permits, and a request with no engine gesture spends none.
 */
#include "browser/webkit/page_watch/frame_guard.h"

#include "browser/rules/address_scheme.h"
#include "browser/webkit/page_watch/navigation_action.h"
#include "browser/webkit/page_watch/site_of.h"
#include "glib/or_empty.h"
#include "glib/trace_address.h"

namespace browser {

namespace {

// Monotonic time, so a change of the system clock neither ages nor revives a press.
std::int64_t NowMs() {
  return g_get_monotonic_time() / 1000;
}

// Whether the engine makes a download of the response: content it does not show, or content
// the site offers as a file to save.
bool IsDownload(WebKitResponsePolicyDecision* response) {
  if (!webkit_response_policy_decision_is_mime_type_supported(response)) return true;
  WebKitURIResponse* answer = webkit_response_policy_decision_get_response(response);
  SoupMessageHeaders* headers = webkit_uri_response_get_http_headers(answer);
  // A response that did not come over HTTP may have no headers; it then counts as no attachment.
  const char* disposition =
      headers != nullptr ? soup_message_headers_get_one(headers, "Content-Disposition") : nullptr;
  // Compares the first ten letters, in either case: "Attachment; filename=a.zip" is a download,
  // "inline" is not.
  return disposition != nullptr && g_ascii_strncasecmp(disposition, "attachment", 10) == 0;
}

std::string SiteName(const NavigationOrigin& origin) {
  return origin.site.empty() ? "no site" : origin.site;
}

}  // namespace

FrameGuard::FrameGuard(PageReporter& reporter) {
  reporter.Listen("press", [this](const PageReport& report) {
    presses_.Pressed(SiteOf(report.origin), NowMs());
  });
}

void FrameGuard::PressForTests(const std::string& address) {
  presses_.Pressed(SiteOf(address), NowMs());
}

void FrameGuard::Let(const NavigationRequest& request, WebKitNavigationAction* action) {
  // The gesture is stored now because the action is not at hand when the response is judged.
  decided_.Decided(
      {request.url, request.origin, webkit_navigation_action_is_user_gesture(action) != FALSE});
}

void FrameGuard::NewWindowAsked(const NavigationRequest& request) {
  // Replaces an earlier request that no window has claimed.
  new_window_.emplace(request.url, request.origin);
}

bool FrameGuard::WindowAllowed(WebKitNavigationAction* action, OriginWatch& origins) {
  std::optional<std::pair<std::string, NavigationOrigin>> asked = std::move(new_window_);
  // Moving from an optional leaves it engaged, so the reset is what keeps this request from
  // serving a second window.
  new_window_.reset();
  NavigationOrigin origin;
  // The remembered origin counts for the same address only; otherwise the origin is worked out
  // afresh from the action.
  if (asked && asked->first == ActionAddress(action)) {
    origin = std::move(asked->second);
  } else {
    NavigationRequest request;
    request.url = ActionAddress(action);
    origins.Describe(action, request);
    origin = std::move(request.origin);
  }
  // Without the engine's gesture the window's own rule refuses it (DecideNewWindow).
  if (!webkit_navigation_action_is_user_gesture(action)) return true;
  // A true gesture is not enough: it must be backed by a press for this origin.
  if (presses_.Spend(origin, NowMs())) return true;
  g_message("new window for %s refused: no press of the player left for %s",
            glib::TraceAddress(ActionAddress(action)).c_str(),
            origin.top_page ? "the top page" : origin.site.c_str());
  return false;
}

FrameGuard::Answer FrameGuard::Judge(WebKitResponsePolicyDecision* response) {
  const std::string url = glib::OrEmpty(
      webkit_uri_request_get_uri(webkit_response_policy_decision_get_request(response)));
  // The top document is judged even when it is no download; other resources matter here just when
  // they become one.
  if (webkit_response_policy_decision_is_main_frame_main_resource(response)) {
    return TopDocument(url);
  }
  // The order matters: FrameDownloadAllowed may spend a press, so it is not asked about content
  // the engine simply shows.
  if (!IsDownload(response) || FrameDownloadAllowed(url)) return Answer::Engine;
  return Answer::Refuse;
}

void FrameGuard::PageTaken() {
  decided_.Clear();
  // Lets the next top document through unjudged; TopDocument clears it.
  taken_page_loading_ = true;
}

FrameGuard::Answer FrameGuard::TopDocument(const std::string& url) {
  // Looked up before the flag is tested, so the record is asked for on each path.
  const std::optional<RecentNavigations::Navigation> navigation = decided_.Take(url);
  // The exchange comes first in the condition, so the flag is cleared even when no navigation is
  // found.
  if (std::exchange(taken_page_loading_, false) || !navigation) return Answer::Engine;
  const NavigationOrigin& origin = navigation->origin;
  // The press is asked for after the engine's gesture, so a frame that navigates by script alone
  // cannot use up the player's press.
  const bool gesture = navigation->user_gesture && presses_.Spend(origin, NowMs());
  const TopNavigation answer = DecideTopNavigation(origin, gesture);
  if (answer == TopNavigation::Take) return Answer::Engine;
  // The page that was there stays: nothing of the other site's page is shown in this window.
  if (answer == TopNavigation::ToDesktop && IsAbsoluteWebAddress(url)) {
    g_message("top page sent to %s by a frame of %s after a click in it: handed to the desktop",
              glib::TraceAddress(url).c_str(), SiteName(origin).c_str());
    return Answer::ToDesktop;
  }
  g_message("top page sent to %s by a frame of %s refused: no click of the player in it",
            glib::TraceAddress(url).c_str(), SiteName(origin).c_str());
  return Answer::Refuse;
}

bool FrameGuard::FrameDownloadAllowed(const std::string& url) {
  const std::optional<RecentNavigations::Navigation> navigation = decided_.Take(url);
  // Also true for a download with no remembered navigation, so this check refuses just what it can
  // trace to a stranger's frame.
  if (!navigation || !FromAStranger(navigation->origin)) return true;  // the download guard's
  if (navigation->user_gesture && presses_.Spend(navigation->origin, NowMs())) return true;
  g_message("download of %s by a frame of %s refused: no click of the player in it",
            glib::TraceAddress(url).c_str(), SiteName(navigation->origin).c_str());
  return false;
}

}  // namespace browser
