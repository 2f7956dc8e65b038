/*
 * Decides what becomes of each script dialog in one view, at two points. Inside frames of other
 * sites an injected script replaces the dialog functions, so their calls end in the page and only
 * a message comes back through OnFrameRefused. What still reaches the engine arrives in OnDialog,
 * which spends the budget of the current page load. A committed load in OnLoadChanged starts the
 * budget and both trace flags afresh and swaps the frame script for one that carries the new site.
 */
#include "browser/webkit/permissions/script_dialogs.h"

#include <cstdint>

#include "browser/webkit/page_watch/site_of.h"
#include "glib/trace_address.h"

namespace browser {

namespace {

// The frame script spells this name out in its messageHandlers call, so the two must change
// together.
constexpr const char* kRefusedChannel = "vornhalFrameDialog";

// Answers a frame's dialogs as cancelled unless the frame's document (its origin: an empty
// frame's is its parent's) is of the top page's site; SCHEME and HOST are that site's.
constexpr const char* kFrameScriptHead = "(function(){if(window===window.top)return;var scheme='";
// The colon belongs to the scheme, because URL.protocol keeps it: "https" is compared as "https:".
constexpr const char* kFrameScriptMiddle = ":',site='";
constexpr const char* kFrameScriptTail =
    "';var own=null;try{own=new URL(self.origin);}catch(e){}"
    "if(own&&site&&own.protocol===scheme&&(own.hostname===site||"
    "own.hostname.endsWith('.'+site)))return;"
    "var told=false;function tell(){if(told)return;told=true;try{"
    "window.webkit.messageHandlers.vornhalFrameDialog.postMessage(String(self.origin));"
    "}catch(e){}}"
    "var answers={alert:undefined,confirm:false,prompt:null};"
    "Object.keys(answers).forEach(function(name){"
    "var answer=function(){tell();return answers[name];};"
    "try{Object.defineProperty(window,name,{value:answer,writable:false,configurable:false});}"
    "catch(e){}});})();";

// Only the characters of a host name (and of an IP address in brackets) go into the script.
bool SafeForScript(const std::string& text) {
  // The text lands inside a single-quoted script literal, where a quote or backslash would change
  // the code. An empty text passes.
  for (const char c : text) {
    const bool ok = g_ascii_isalnum(c) || c == '.' || c == '-' || c == ':' || c == '[' || c == ']';
    if (!ok) return false;
  }
  return true;
}

std::uint32_t NowMs() {
  // Microseconds become milliseconds. The 32-bit value wraps after about 49.7 days, so only the
  // unsigned difference of two readings has a meaning.
  return static_cast<std::uint32_t>(g_get_monotonic_time() / 1000);
}

std::string ViewAddress(WebKitWebView* view) {
  // The address is null before the view has loaded anything, and a std::string must not be built
  // from null.
  const char* address = webkit_web_view_get_uri(view);
  return address ? address : "";
}

}  // namespace

std::string ScriptDialogs::FrameScript(const std::string& top_site) {
  std::string scheme;
  std::string host;
  const std::size_t separator = top_site.find("://");
  if (separator != std::string::npos) {
    scheme = top_site.substr(0, separator);
    host = top_site.substr(separator + 3);
  }
  // Both parts go together, since half a site must not match anything.
  if (!SafeForScript(scheme) || !SafeForScript(host)) scheme.clear(), host.clear();
  return std::string(kFrameScriptHead) + scheme + kFrameScriptMiddle + host + kFrameScriptTail;
}

ScriptDialogs::ScriptDialogs(WebKitWebView* view)
    : view_(view),
      manager_(WEBKIT_USER_CONTENT_MANAGER(
          g_object_ref(webkit_web_view_get_user_content_manager(view)))),
      dialog_(view, "script-dialog", G_CALLBACK(OnDialog), this),
      load_(view, "load-changed", G_CALLBACK(OnLoadChanged), this),
      refused_(manager_.get(), (std::string("script-message-received::") + kRefusedChannel).c_str(),
               G_CALLBACK(OnFrameRefused), this) {
  // refused_ is connected by now, so no message can arrive before its handler.
  webkit_user_content_manager_register_script_message_handler(manager_.get(), kRefusedChannel);
  PutFrameScript(SiteOf(ViewAddress(view)));
}

ScriptDialogs::~ScriptDialogs() {
  // The view can keep the manager alive after this object, so the callback, the channel and the
  // script are all taken off it here.
  refused_.Disconnect();
  webkit_user_content_manager_unregister_script_message_handler(manager_.get(), kRefusedChannel);
  if (frame_script_) webkit_user_content_manager_remove_script(manager_.get(), frame_script_.get());
}

void ScriptDialogs::PutFrameScript(const std::string& top_site) {
  // A script left behind would go on cancelling for the earlier site, also in frames that belong
  // to the new page. It must be removed before reset drops the reference.
  if (frame_script_) webkit_user_content_manager_remove_script(manager_.get(), frame_script_.get());
  frame_script_.reset(
      webkit_user_script_new(FrameScript(top_site).c_str(), WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES,
                             WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr));
  webkit_user_content_manager_add_script(manager_.get(), frame_script_.get());
}

gboolean ScriptDialogs::OnDialog(WebKitWebView* view, WebKitScriptDialog* dialog, gpointer self) {
  auto* dialogs = static_cast<ScriptDialogs*>(self);
  // Comes before the budget, so leaving a page never uses up one of its dialogs.
  if (webkit_script_dialog_get_dialog_type(dialog) == WEBKIT_SCRIPT_DIALOG_BEFORE_UNLOAD_CONFIRM) {
    webkit_script_dialog_confirm_set_confirmed(dialog, TRUE);  // the page is left
    g_debug("the leave-page question of %s not asked",
            glib::TraceAddress(ViewAddress(view)).c_str());
    return TRUE;
  }
  if (dialogs->budget_.Show(NowMs())) return FALSE;  // the engine shows it
  // One line per page load, or a page calling alert in a loop would flood the log.
  if (!dialogs->budget_refusal_traced_) {
    dialogs->budget_refusal_traced_ = true;
    g_message("%s showed %zu dialogs within %u s: no more are shown for this page",
              glib::TraceAddress(ViewAddress(view)).c_str(), DialogBudget::kDialogs,
              DialogBudget::kWindowMs / 1000);
  }
  return TRUE;  // handled: answered as cancelled
}

void ScriptDialogs::OnLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer self) {
  // From the commit on, the view's address is that of the new page, after redirects; until then
  // the old page still stands and keeps its budget.
  if (event != WEBKIT_LOAD_COMMITTED) return;
  auto* dialogs = static_cast<ScriptDialogs*>(self);
  dialogs->budget_.NewPage();
  dialogs->budget_refusal_traced_ = false;
  dialogs->frame_refusal_traced_ = false;
  dialogs->PutFrameScript(SiteOf(ViewAddress(view)));
}

void ScriptDialogs::OnFrameRefused(WebKitUserContentManager*, WebKitJavascriptResult* result,
                                   gpointer self) {
  auto* dialogs = static_cast<ScriptDialogs*>(self);
  // Each frame document reports once at most, but a page may hold many; only the first report is
  // traced.
  if (dialogs->frame_refusal_traced_) return;
  dialogs->frame_refusal_traced_ = true;
  // The frame's word for its own origin: only traced.
  JSCValue* value = webkit_javascript_result_get_js_value(result);
  const glib::GCharPtr origin(jsc_value_is_string(value) ? jsc_value_to_string(value) : nullptr);
  g_message("a dialog of a frame of %s on %s not shown: answered as cancelled",
            glib::TraceAddress(origin ? origin.get() : "").c_str(),
            glib::TraceAddress(ViewAddress(dialogs->view_)).c_str());
}

}  // namespace browser
