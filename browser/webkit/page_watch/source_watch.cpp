#include "browser/webkit/page_watch/source_watch.h"

#include "browser/webkit/page_watch/site_of.h"

namespace browser {

namespace {

constexpr const char* kWorld = "vornhal-source";
constexpr const char* kHandler = "vornhalSource";

// Reports "document\n<top>\n<origin>\n" as each document starts, and "start\n<top>\n<origin>\n
// <address>" for each link click and each form submission. The listeners sit on the window in
// the capture phase, ahead of any the page adds; a form's own action gives way to the
// formaction of the button that sent it.
constexpr const char* kReportScript = R"JS((function(){
var top=window===window.top?'1':'0';
function tell(kind,address){window.webkit.messageHandlers.vornhalSource.postMessage(
kind+'\n'+top+'\n'+self.origin+'\n'+(address||''));}
tell('document','');
var action=null;
window.addEventListener('click',function(ev){var t=ev.target;
var a=t&&t.closest?t.closest('a[href],area[href]'):null;if(a){tell('start',a.href);}},true);
window.addEventListener('submit',function(ev){var s=ev.submitter;
action=s&&s.hasAttribute&&s.hasAttribute('formaction')?s.formAction:null;},true);
window.addEventListener('formdata',function(ev){var f=ev.target;
tell('start',action||(f&&f.action)||'');action=null;},true);
})();)JS";

std::string Line(const std::string& text, std::size_t index) {
  std::size_t start = 0;
  for (std::size_t i = 0; i < index; ++i) {
    start = text.find('\n', start);
    if (start == std::string::npos) return {};
    ++start;
  }
  return text.substr(start, text.find('\n', start) - start);
}

// The address without its query and fragment: a form sent with GET replaces the query of its
// action with its fields.
std::string WithoutQuery(const std::string& address) {
  return address.substr(0, address.find_first_of("?#"));
}

std::string Header(WebKitURIRequest* request, const char* name) {
  SoupMessageHeaders* headers = webkit_uri_request_get_http_headers(request);
  const char* value = headers != nullptr ? soup_message_headers_get_one(headers, name) : nullptr;
  return value != nullptr ? value : "";
}

}  // namespace

SourceWatch::SourceWatch(WebKitWebView* view)
    : manager_(webkit_web_view_get_user_content_manager(view)) {
  signal_.emplace(manager_, "script-message-received::vornhalSource", G_CALLBACK(OnReport), this);
  webkit_user_content_manager_register_script_message_handler_in_world(manager_, kHandler, kWorld);
  WebKitUserScript* script = webkit_user_script_new_for_world(
      kReportScript, WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES,
      WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, kWorld, nullptr, nullptr);
  webkit_user_content_manager_add_script(manager_, script);
  webkit_user_script_unref(script);
}

SourceWatch::~SourceWatch() {
  signal_.reset();
  webkit_user_content_manager_unregister_script_message_handler_in_world(manager_, kHandler,
                                                                         kWorld);
}

void SourceWatch::TopCommitted(const std::string& url) {
  top_site_ = SiteOf(url);
  strangers_ = false;
  last_start_.reset();
}

void SourceWatch::OnReport(WebKitUserContentManager*, WebKitJavascriptResult* result,
                           gpointer self) {
  JSCValue* value = webkit_javascript_result_get_js_value(result);
  if (!jsc_value_is_string(value)) return;
  const glib::GCharPtr text(jsc_value_to_string(value));
  const std::string report = text ? text.get() : "";
  auto* watch = static_cast<SourceWatch*>(self);
  const bool top = Line(report, 1) == "1";
  const std::string origin = Line(report, 2);
  if (Line(report, 0) == "document") {
    if (top) return;
    const std::string site = SiteOf(origin);
    if (site.empty() || site != watch->top_site_) watch->strangers_ = true;
  } else {
    watch->last_start_ = Start{top, origin, Line(report, 3)};
  }
}

void SourceWatch::Describe(WebKitNavigationAction* action, NavigationRequest& request) {
  NavigationSource& source = request.source;
  source.top_site = top_site_;
  // Reports come just ahead of the navigation they start: one this navigation does not match
  // belongs to a click or a form that went nowhere.
  std::optional<Start> start = std::move(last_start_);
  last_start_.reset();

  WebKitURIRequest* engine_request = webkit_navigation_action_get_request(action);
  const WebKitNavigationType type = webkit_navigation_action_get_navigation_type(action);
  if (webkit_navigation_action_is_redirect(action)) {
    source.top_page = Header(engine_request, "Sec-Fetch-Dest") == "document";
    return;
  }
  if (program_load_ && *program_load_ == request.url && type == WEBKIT_NAVIGATION_TYPE_OTHER) {
    program_load_.reset();
    source.top_page = true;
    return;
  }
  if (start && WithoutQuery(start->target) == WithoutQuery(request.url)) {
    source.top_page = start->top;
    if (!start->top) source.site = SiteOf(start->origin);
    return;
  }
  const std::string referer = Header(engine_request, "Referer");
  const bool started_by_a_document = type == WEBKIT_NAVIGATION_TYPE_LINK_CLICKED ||
                                     type == WEBKIT_NAVIGATION_TYPE_FORM_SUBMITTED ||
                                     type == WEBKIT_NAVIGATION_TYPE_OTHER;
  if (started_by_a_document && !referer.empty()) {
    source.site = SiteOf(referer);
    return;
  }
  // Reloads, history moves and navigations sent without a Referer: no document of another site
  // on the page means none started it.
  if (!strangers_) {
    source.top_page = top_site_.empty();
    source.site = top_site_;
  }
}

}  // namespace browser
