#include "browser/webkit/permissions/screen_watch.h"

#include "browser/webkit/page_watch/site_of.h"
#include "glib/trace_address.h"

namespace browser {

namespace {

constexpr const char* kChannel = "vornhalScreen";

// Reports {kind, origin, parent, allowed, frame}; the reply says whether the document keeps
// what it took. A document whose full-screen element is a frame reports a moment later, so the
// frame's own document (which asked, unless this one asked for the frame) is answered first.
constexpr const char* kScript =
    "(function(){"
    "function report(kind,frame){"
    "var a=location.ancestorOrigins;"
    "var m={kind:kind,origin:String(self.origin),parent:(a&&a.length)?String(a[0]):'',"
    "allowed:!!document.fullscreenEnabled,frame:frame};"
    "window.webkit.messageHandlers.vornhalScreen.postMessage(m).then(function(keep){"
    "if(keep)return;"
    "if(kind==='full screen'&&document.fullscreenElement)document.exitFullscreen();"
    "if(kind==='pointer'&&document.pointerLockElement)document.exitPointerLock();"
    "});}"
    "document.addEventListener('fullscreenchange',function(){"
    "var e=document.fullscreenElement;if(!e)return;"
    "if(e.tagName==='IFRAME'||e.tagName==='FRAME'){setTimeout(function(){"
    "if(document.fullscreenElement===e)report('full screen',true);},100);return;}"
    "report('full screen',false);},true);"
    "document.addEventListener('pointerlockchange',function(){"
    "if(document.pointerLockElement)report('pointer',false);},true);"
    "})();";

std::string Member(JSCValue* object, const char* name) {
  const glib::GObjectPtr<JSCValue> value = glib::Adopt(jsc_value_object_get_property(object, name));
  if (!value || !jsc_value_is_string(value.get())) return {};
  const glib::GCharPtr text(jsc_value_to_string(value.get()));
  return text ? text.get() : "";
}

bool Flag(JSCValue* object, const char* name) {
  const glib::GObjectPtr<JSCValue> value = glib::Adopt(jsc_value_object_get_property(object, name));
  return value && jsc_value_is_boolean(value.get()) && jsc_value_to_boolean(value.get());
}

// The site without its scheme, as a player reads it: "example.com".
std::string SiteName(const std::string& site) {
  const std::size_t separator = site.find("://");
  return separator == std::string::npos ? site : site.substr(separator + 3);
}

}  // namespace

std::string ScreenWatch::Announcement(const std::string& site, bool pointer) {
  return SiteName(site) + (pointer ? " 已隐藏鼠标指针，按 Esc 显示" : " 已进入全屏，按 Esc 退出");
}

ScreenWatch::ScreenWatch(WebKitWebView* view, ScreenNotice& notice, bool game_page)
    : view_(view),
      manager_(WEBKIT_USER_CONTENT_MANAGER(
          g_object_ref(webkit_web_view_get_user_content_manager(view)))),
      notice_(notice),
      game_page_(game_page),
      report_(manager_.get(),
              (std::string("script-message-with-reply-received::") + kChannel).c_str(),
              G_CALLBACK(OnReport), this),
      leave_(view, "leave-fullscreen", G_CALLBACK(OnLeaveFullScreen), this) {
  webkit_user_content_manager_register_script_message_handler_with_reply(manager_.get(), kChannel,
                                                                         kWorld);
  script_.reset(webkit_user_script_new_for_world(kScript, WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES,
                                                 WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START,
                                                 kWorld, nullptr, nullptr));
  webkit_user_content_manager_add_script(manager_.get(), script_.get());
}

ScreenWatch::~ScreenWatch() {
  report_.Disconnect();
  webkit_user_content_manager_unregister_script_message_handler_in_world(manager_.get(), kChannel,
                                                                         kWorld);
  webkit_user_content_manager_remove_script(manager_.get(), script_.get());
}

gboolean ScreenWatch::OnReport(WebKitUserContentManager*, JSCValue* report,
                               WebKitScriptMessageReply* reply, gpointer self) {
  auto* watch = static_cast<ScreenWatch*>(self);
  const std::string kind = Member(report, "kind");
  const bool pointer = kind == "pointer";
  const bool frame_element = Flag(report, "frame");
  const glib::GObjectPtr<JSCValue> keep_yes =
      glib::Adopt(jsc_value_new_boolean(jsc_value_get_context(report), TRUE));
  if (!pointer && frame_element && watch->full_screen_answered_) {
    // The frame inside has been answered for this full screen already.
    webkit_script_message_reply_return_value(reply, keep_yes.get());
    return TRUE;
  }
  ScreenTaker taker;
  const std::string origin = Member(report, "origin");
  taker.site = SiteOf(origin);
  taker.parent_site = SiteOf(Member(report, "parent"));
  taker.allowed_by_parent = Flag(report, "allowed");
  const char* address = webkit_web_view_get_uri(watch->view_);
  const std::string page = address ? address : "";
  const bool keep = watch->game_page_ && MayTakeScreen(taker, SiteOf(page));
  if (!pointer) watch->full_screen_answered_ = true;
  if (keep) {
    const std::string text = Announcement(taker.site, pointer);
    g_message("%s kept by a document of %s: \"%s\" shown", pointer ? "pointer lock" : "full screen",
              glib::TraceAddress(origin).c_str(), text.c_str());
    watch->notice_.Show(text);
  } else {
    g_message("%s taken back from a document of %s in %s", pointer ? "pointer lock" : "full screen",
              glib::TraceAddress(origin).c_str(), glib::TraceAddress(page).c_str());
  }
  const glib::GObjectPtr<JSCValue> answer =
      glib::Adopt(jsc_value_new_boolean(jsc_value_get_context(report), keep));
  webkit_script_message_reply_return_value(reply, answer.get());
  return TRUE;
}

gboolean ScreenWatch::OnLeaveFullScreen(WebKitWebView*, gpointer self) {
  static_cast<ScreenWatch*>(self)->full_screen_answered_ = false;
  return FALSE;  // the other handlers and the engine go on
}

}  // namespace browser
