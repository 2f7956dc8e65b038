/*
 * Works out where a navigation comes from by joining the page report that came just before it with
 * the engine's request and the state of the view's page; OriginOf then decides. Clicks and form
 * submissions overwrite a single pending start, and the next Describe or DescribeFrom uses it up
 * or drops it. What is known of the top page, its site and whether it holds strangers, is kept
 * until TopCommitted starts it afresh. ProgramLoads has to come before the load it announces,
 * since Describe compares the address with it.
 */
#include "browser/webkit/page_watch/origin_watch.h"

#include "browser/webkit/page_watch/site_of.h"
#include "glib/or_empty.h"

namespace browser {

namespace {

std::string Header(WebKitURIRequest* request, const char* name) {
  SoupMessageHeaders* headers = webkit_uri_request_get_http_headers(request);
  return glib::OrEmpty(headers != nullptr ? soup_message_headers_get_one(headers, name) : nullptr);
}

NavigationFacts::Kind KindOf(WebKitNavigationAction* action) {
  switch (webkit_navigation_action_get_navigation_type(action)) {
    case WEBKIT_NAVIGATION_TYPE_LINK_CLICKED:
      return NavigationFacts::Kind::Link;
    case WEBKIT_NAVIGATION_TYPE_FORM_SUBMITTED:
      return NavigationFacts::Kind::Form;
    case WEBKIT_NAVIGATION_TYPE_FORM_RESUBMITTED:
      return NavigationFacts::Kind::FormAgain;
    case WEBKIT_NAVIGATION_TYPE_BACK_FORWARD:
      return NavigationFacts::Kind::BackForward;
    case WEBKIT_NAVIGATION_TYPE_RELOAD:
      return NavigationFacts::Kind::Reload;
    // Describe lets a program load count as arrived only under this kind.
    default:
      return NavigationFacts::Kind::Other;
  }
}

PageStart StartOf(const PageReport& report) {
  return PageStart{.top = report.top,
                   .site = SiteOf(report.origin),
                   .document = report.document,
                   .address = report.address,
                   .element_policy = report.element_policy,
                   .document_policy = report.document_policy,
                   .method = report.method};
}

}  // namespace

OriginWatch::OriginWatch(WebKitWebView* view, PageReporter& reporter) : view_(view) {
  // The reporter has no way to withdraw a listener, and these capture this, so the watch must live
  // as long as reports are delivered.
  reporter.Listen("document", [this](const PageReport& report) {
    // Sticky: once a frame of another site has reported, the flag holds until the next
    // TopCommitted, even if the frame is gone by then.
    if (!report.top && IsStranger(SiteOf(report.origin), top_site_)) strangers_ = true;
  });
  const auto started = [this](const PageReport& report) { last_start_ = StartOf(report); };
  reporter.Listen("click", started);
  reporter.Listen("submit", started);
}

void OriginWatch::TopCommitted(const std::string& url) {
  top_site_ = SiteOf(url);
  strangers_ = false;
  last_start_.reset();
}

void OriginWatch::Follow(WebKitWebView* view) {
  view_ = view;
  // The pending start came from the replaced page. The top site and the strangers flag stay until
  // the new page commits.
  last_start_.reset();
}

PageState OriginWatch::Page() const {
  PageState page{.top_site = top_site_,
                 .strangers = strangers_,
                 .document = glib::OrEmpty(webkit_web_view_get_uri(view_)),
                 .header_policy = {}};
  // The Referrer-Policy header of the view's page, when the page is the view's document.
  WebKitWebResource* resource = webkit_web_view_get_main_resource(view_);
  // With no main resource, or one whose address is not the view's, the header policy stays empty:
  // its headers could belong to another document.
  if (resource == nullptr || glib::OrEmpty(webkit_web_resource_get_uri(resource)) != page.document)
    return page;
  WebKitURIResponse* response = webkit_web_resource_get_response(resource);
  SoupMessageHeaders* headers =
      response != nullptr ? webkit_uri_response_get_http_headers(response) : nullptr;
  if (headers != nullptr) {
    page.header_policy = glib::OrEmpty(soup_message_headers_get_list(headers, "Referrer-Policy"));
  }
  return page;
}

void OriginWatch::Describe(WebKitNavigationAction* action, NavigationRequest& request) {
  // Reports come just ahead of the navigation they start: one this navigation does not match
  // belongs to a click or a form that went nowhere.
  std::optional<PageStart> start = std::move(last_start_);
  // Moving from an optional leaves it engaged with a moved-from value, so it needs the reset to
  // count as empty.
  last_start_.reset();
  WebKitURIRequest* engine_request = webkit_navigation_action_get_request(action);
  const NavigationFacts facts{
      .kind = KindOf(action),
      .url = request.url,
      .redirect = webkit_navigation_action_is_redirect(action) != FALSE,
      .user_gesture = webkit_navigation_action_is_user_gesture(action) != FALSE,
      .fetch_destination = Header(engine_request, "Sec-Fetch-Dest"),
      .referer_site = SiteOf(Header(engine_request, "Referer")),
      .program_load = program_load_ && *program_load_ == request.url};
  // The announced load is used up by its first direct arrival. A redirect, link, form, history
  // step or reload to the same address leaves it pending. facts already holds the answer, so
  // clearing it here does not change this navigation's origin.
  if (facts.program_load && !facts.redirect && facts.kind == NavigationFacts::Kind::Other) {
    program_load_.reset();
  }
  StartedBy started = OriginOf(facts, Page(), start);
  request.origin = std::move(started.origin);
  // An empty form method means there is none to report, and the method already in the request
  // stands.
  if (!started.form_method.empty()) request.method = std::move(started.form_method);
}

void OriginWatch::DescribeFrom(const PageReport& report, NavigationRequest& request) {
  // The caller knows the document already, so a pending click or form must not be matched to a
  // later navigation.
  last_start_.reset();
  request.origin = OriginOfDocument(StartOf(report), Page());
}

}  // namespace browser
