#include "browser/webkit/page_watch/post_hand_over.h"

#include <cstdio>

#include "browser/rules/address_scheme.h"
#include "browser/rules/post_hand_over_address.h"
#include "browser/webkit/page_watch/navigation_action.h"
#include "glib/or_empty.h"

namespace browser {

namespace {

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
// are put back once the engine has read them, within the submission's own task. Which posts are
// carried is CarriedGameAddress's rule, with the same test for the game address.
constexpr const char* kScript = R"JS((function(){
var marker = %s, cut = %zu, web = new RegExp(%s, 'i'), serial = 0;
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
  if (head.length < cut || /[^\x00-\x7f]/.test(head) || !web.test(game)) return;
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
  vornhalReport('carry', form, address, 'POST', target || '', name);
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

bool IsPost(WebKitNavigationAction* action) {
  const char* method =
      webkit_uri_request_get_http_method(webkit_navigation_action_get_request(action));
  return method != nullptr && g_ascii_strcasecmp(method, "POST") == 0;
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

void PostHandOver::Enable(const std::string& marker, std::size_t cut) {
  if (!marker_.empty() || marker.empty()) return;
  marker_ = marker;
  cut_ = cut;
  reporter_.Listen("carry", [this](const PageReport& report) { Reported(report); });
  const glib::GCharPtr script(g_strdup_printf(kScript, Quoted(marker).c_str(), cut,
                                              Quoted(kAbsoluteWebAddressPattern).c_str()));
  reporter_.AddScript(script.get());
  reporter_.AddPageScript(kSubmitAnnouncer);
}

void PostHandOver::Reported(const PageReport& report) {
  if (!report.window.starts_with(kWindowPrefix)) return;
  std::optional<std::string> game = CarriedGameAddress(report.address, marker_, cut_);
  if (!game) return;
  reported_ = CarriedSubmission{report, std::move(*game)};
}

bool PostHandOver::ClaimWindow(WebKitNavigationAction* action) {
  if (!reported_ || !IsPost(action) ||
      glib::OrEmpty(webkit_navigation_action_get_frame_name(action)) != reported_->report.window) {
    return false;
  }
  claimed_ = std::move(reported_);
  reported_.reset();
  claimed_window_ = ActionAddress(action);
  return true;
}

std::optional<CarriedSubmission> PostHandOver::TakeSubmission(WebKitNavigationAction* action) {
  if (!claimed_) return std::nullopt;
  std::optional<CarriedSubmission> taken = std::move(claimed_);
  claimed_.reset();
  if (!IsPost(action) || ActionAddress(action) != claimed_window_) return std::nullopt;
  return taken;
}

}  // namespace browser
