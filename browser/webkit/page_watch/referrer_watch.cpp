#include "browser/webkit/page_watch/referrer_watch.h"

#include "browser/rules/referrer_policy.h"

namespace browser {

namespace {

constexpr const char* kWorld = "vornhal-referrer";
constexpr const char* kHandler = "vornhalReferrer";

// Reports "document address \n element policy \n meta policy \n form method" for each link
// click and form submission, in the capture phase, before the engine starts the navigation.
constexpr const char* kReportScript = R"JS((function(){
function meta(){var m=document.querySelectorAll('meta[name="referrer" i]');
return m.length?(m[m.length-1].getAttribute('content')||''):'';}
function tell(e){var p='';
if(e&&e.getAttribute){var rel=(' '+(e.getAttribute('rel')||'')+' ').toLowerCase();
if(/\snoreferrer\s/.test(rel)){p='no-referrer';}else{p=e.getAttribute('referrerpolicy')||'';}}
var m=(e&&e.tagName==='FORM')?String(e.method||'get').toUpperCase():'';
window.webkit.messageHandlers.vornhalReferrer.postMessage(document.URL+'\n'+p+'\n'+meta()+'\n'+m);}
document.addEventListener('click',function(ev){var t=ev.target;
var a=t&&t.closest?t.closest('a[href],area[href]'):null;if(a){tell(a);}},true);
document.addEventListener('submit',function(ev){tell(ev.target);},true);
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

bool StartedByThePage(WebKitNavigationAction* action) {
  switch (webkit_navigation_action_get_navigation_type(action)) {
    case WEBKIT_NAVIGATION_TYPE_LINK_CLICKED:
    case WEBKIT_NAVIGATION_TYPE_FORM_SUBMITTED:
    case WEBKIT_NAVIGATION_TYPE_FORM_RESUBMITTED:
      return true;
    case WEBKIT_NAVIGATION_TYPE_OTHER:
      // A script run by a click; the program's own loads carry no user gesture.
      return webkit_navigation_action_is_user_gesture(action);
    default:
      return false;  // reloads and history moves
  }
}

}  // namespace

ReferrerWatch::ReferrerWatch(WebKitWebView* view)
    : view_(view), manager_(webkit_web_view_get_user_content_manager(view)) {
  signal_.emplace(manager_, "script-message-received::vornhalReferrer", G_CALLBACK(OnReport), this);
  webkit_user_content_manager_register_script_message_handler_in_world(manager_, kHandler, kWorld);
  WebKitUserScript* script = webkit_user_script_new_for_world(
      kReportScript, WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES,
      WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, kWorld, nullptr, nullptr);
  webkit_user_content_manager_add_script(manager_, script);
  webkit_user_script_unref(script);
}

ReferrerWatch::~ReferrerWatch() {
  signal_.reset();
  webkit_user_content_manager_unregister_script_message_handler_in_world(manager_, kHandler,
                                                                         kWorld);
}

void ReferrerWatch::OnReport(WebKitUserContentManager*, WebKitJavascriptResult* result,
                             gpointer self) {
  JSCValue* value = webkit_javascript_result_get_js_value(result);
  if (!jsc_value_is_string(value)) return;
  gchar* text = jsc_value_to_string(value);
  const std::string report = text ? text : "";
  g_free(text);
  static_cast<ReferrerWatch*>(self)->last_ =
      Report{Line(report, 0), Line(report, 1), Line(report, 2), Line(report, 3)};
}

std::string ReferrerWatch::HeaderPolicy(const std::string& source) const {
  WebKitWebResource* page = webkit_web_view_get_main_resource(view_);
  if (!page) return {};
  const char* page_uri = webkit_web_resource_get_uri(page);
  if (!page_uri || source != page_uri) return {};
  WebKitURIResponse* response = webkit_web_resource_get_response(page);
  SoupMessageHeaders* headers = response ? webkit_uri_response_get_http_headers(response) : nullptr;
  if (!headers) return {};
  const char* value = soup_message_headers_get_list(headers, "Referrer-Policy");
  return value ? value : "";
}

void ReferrerWatch::Follow(WebKitWebView* view) {
  view_ = view;
  last_.reset();
}

void ReferrerWatch::Describe(WebKitNavigationAction* action, NavigationRequest& request) {
  std::optional<Report> report = std::move(last_);
  last_.reset();
  if (!StartedByThePage(action)) return;
  if (!report) {
    // A form sent by a script (no submit event): the view's page is the source.
    const char* page = webkit_web_view_get_uri(view_);
    report = Report{page ? page : "", {}, {}, {}};
  }
  // The element's own policy, else the page's meta, else its header, else the default.
  std::optional<ReferrerPolicy> policy = ParseReferrerPolicy(report->element_policy);
  if (!policy) policy = ParseReferrerPolicy(report->meta_policy);
  if (!policy) policy = ParseReferrerPolicy(HeaderPolicy(report->source));
  // The engine does not name the method of a form's navigation; the form does.
  if (!report->form_method.empty()) request.method = report->form_method;
  request.referrer_source = report->source;
  request.referrer_policy = policy.value_or(kDefaultReferrerPolicy);
}

}  // namespace browser
