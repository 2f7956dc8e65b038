#include "browser/webkit/page_watch/post_hand_over.h"

#include <cstdio>

namespace browser {

namespace {

constexpr const char* kWorld = "vornhal-post";
constexpr const char* kHandler = "vornhalPost";
constexpr const char* kWindowPrefix = "vornhal-post-";

// A form a script sends with submit() raises no submit event; in the page's own world submit()
// announces itself first with an event of its own, which the script below sees as well.
constexpr const char* kSubmitAnnouncer = R"JS((function(){
var submit = HTMLFormElement.prototype.submit;
HTMLFormElement.prototype.submit = function () {
  if (this instanceof HTMLFormElement) {
    this.dispatchEvent(new Event('vornhal-form-submit', {bubbles: true}));
  }
  return submit.apply(this, arguments);
};
})();)JS";

// Runs after the page's own handlers of the form (a window listener in the bubbling phase), so
// a submission the page cancels or re-addresses is seen as it will go. The changed attributes
// are put back once the engine has read them, within the submission's own task. Reports
// [window name, form address, form target, game address, the form's document].
constexpr const char* kScript = R"JS((function(){
var marker = %s, cut = %zu, serial = 0;
function carry(ev) {
  var form = ev.target;
  if (ev.defaultPrevented || !form || form.tagName !== 'FORM') return;
  var by = ev.submitter && ev.submitter.hasAttribute ? ev.submitter : null;
  function own(name) { return by !== null && by.hasAttribute(name); }
  var method = own('formmethod') ? by.formMethod : form.method;
  if (String(method).toLowerCase() !== 'post') return;
  var address = String(own('formaction') ? by.formAction : form.action);
  if (address.indexOf(marker) < 0) return;
  var head = address.substring(0, cut), game = address.substring(cut);
  if (head.length < cut || /[^\x00-\x7f]/.test(head) || !/^https?:\/\/[^\/]/i.test(game)) return;
  var target = own('formtarget') ? by.getAttribute('formtarget') : form.getAttribute('target');
  var name = 'vornhal-post-' + Math.random().toString(36).slice(2) + '-' + (++serial);
  var changed = [];
  function set(node, attribute, value) {
    changed.push([node, attribute, node.getAttribute(attribute)]);
    node.setAttribute(attribute, value);
  }
  set(by || form, by ? 'formaction' : 'action', game);
  set(by || form, by ? 'formtarget' : 'target', name);
  set(form, 'rel', ((form.getAttribute('rel') || '') + ' noopener').trim());
  setTimeout(function () {
    for (var i = changed.length - 1; i >= 0; --i) {
      var c = changed[i];
      if (c[2] === null) { c[0].removeAttribute(c[1]); } else { c[0].setAttribute(c[1], c[2]); }
    }
  }, 0);
  window.webkit.messageHandlers.vornhalPost.postMessage(
      [name, address, target || '', game, document.URL]);
}
window.addEventListener('submit', carry, false);
window.addEventListener('vornhal-form-submit', carry, false);
})();)JS";

// A JavaScript string literal holding text.
std::string Quoted(const std::string& text) {
  std::string quoted = "\"";
  for (const char ch : text) {
    const auto byte = static_cast<unsigned char>(ch);
    if (ch == '"' || ch == '\\') {
      quoted += '\\';
      quoted += ch;
    } else if (byte < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
      quoted += escaped;
    } else {
      quoted += ch;
    }
  }
  return quoted + "\"";
}

std::string Text(JSCValue* array, guint index) {
  glib::GObjectPtr<JSCValue> item =
      glib::Adopt(jsc_value_object_get_property_at_index(array, index));
  if (!item || !jsc_value_is_string(item.get())) return {};
  glib::GCharPtr text(jsc_value_to_string(item.get()));
  return text ? text.get() : "";
}

std::string OrEmpty(const char* text) {
  return text ? text : "";
}

bool IsPost(WebKitNavigationAction* action) {
  const char* method =
      webkit_uri_request_get_http_method(webkit_navigation_action_get_request(action));
  return method != nullptr && g_ascii_strcasecmp(method, "POST") == 0;
}

std::string UriOf(WebKitNavigationAction* action) {
  return OrEmpty(webkit_uri_request_get_uri(webkit_navigation_action_get_request(action)));
}

}  // namespace

CarriedPostPage::CarriedPostPage(WebKitWebView* poster, std::string game_address)
    : poster_(glib::Retain(poster)), game_address_(std::move(game_address)) {}

glib::GObjectPtr<WebKitWebView> CarriedPostPage::Open(const std::string& url,
                                                      WebKitWebView* taker) {
  // The page that posted cannot make way for its own post while the engine asks it.
  if (!open_ || opened_ || url != game_address_ || taker == poster_.get()) return nullptr;
  // Related to the page that posted, as the engine requires of the page it asked for; the
  // taker's settings and content manager go with it.
  GtkWidget* view =
      GTK_WIDGET(g_object_new(WEBKIT_TYPE_WEB_VIEW, "related-view", poster_.get(), "settings",
                              webkit_web_view_get_settings(taker), "user-content-manager",
                              webkit_web_view_get_user_content_manager(taker), "website-policies",
                              webkit_web_view_get_website_policies(taker), nullptr));
  opened_ = glib::AdoptFloating(WEBKIT_WEB_VIEW(view));
  return glib::Retain(opened_.get());
}

void CarriedPostPage::Close() {
  open_ = false;
  opened_.reset();
  poster_.reset();
}

PostHandOver::PostHandOver(WebKitWebView* view)
    : manager_(webkit_web_view_get_user_content_manager(view)) {}

PostHandOver::~PostHandOver() {
  if (!enabled_) return;
  signal_.reset();
  webkit_user_content_manager_unregister_script_message_handler_in_world(manager_, kHandler,
                                                                         kWorld);
}

void PostHandOver::Enable(const std::string& marker, std::size_t cut) {
  if (enabled_ || marker.empty()) return;
  enabled_ = true;
  signal_.emplace(manager_, "script-message-received::vornhalPost", G_CALLBACK(OnReport), this);
  webkit_user_content_manager_register_script_message_handler_in_world(manager_, kHandler, kWorld);
  glib::GCharPtr script(g_strdup_printf(kScript, Quoted(marker).c_str(), cut));
  WebKitUserScript* user_script = webkit_user_script_new_for_world(
      script.get(), WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES,
      WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, kWorld, nullptr, nullptr);
  webkit_user_content_manager_add_script(manager_, user_script);
  webkit_user_script_unref(user_script);
  WebKitUserScript* announcer =
      webkit_user_script_new(kSubmitAnnouncer, WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES,
                             WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
  webkit_user_content_manager_add_script(manager_, announcer);
  webkit_user_script_unref(announcer);
}

void PostHandOver::OnReport(WebKitUserContentManager*, WebKitJavascriptResult* result,
                            gpointer self) {
  JSCValue* value = webkit_javascript_result_get_js_value(result);
  if (!jsc_value_is_array(value)) return;
  CarriedSubmission submission{Text(value, 0), Text(value, 1), Text(value, 2), Text(value, 3),
                               Text(value, 4)};
  if (!submission.window_name.starts_with(kWindowPrefix)) return;
  static_cast<PostHandOver*>(self)->reported_ = std::move(submission);
}

bool PostHandOver::ClaimWindow(WebKitNavigationAction* action) {
  if (!reported_ || !IsPost(action) ||
      OrEmpty(webkit_navigation_action_get_frame_name(action)) != reported_->window_name) {
    return false;
  }
  claimed_ = std::move(reported_);
  reported_.reset();
  claimed_window_ = UriOf(action);
  return true;
}

std::optional<CarriedSubmission> PostHandOver::TakeSubmission(WebKitNavigationAction* action) {
  if (!claimed_) return std::nullopt;
  std::optional<CarriedSubmission> taken = std::move(claimed_);
  claimed_.reset();
  if (!IsPost(action) || UriOf(action) != claimed_window_) return std::nullopt;
  return taken;
}

}  // namespace browser
