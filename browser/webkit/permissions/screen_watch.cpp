#include "browser/webkit/permissions/screen_watch.h"

#include "browser/rules/site_name.h"
#include "browser/webkit/page_watch/site_of.h"
#include "glib/or_empty.h"
#include "glib/trace_address.h"

namespace browser {

namespace {

// The answer says whether the document keeps what it took. A document whose full-screen
// element is a frame reports a moment later, so the frame's own document (which asked, unless
// this one asked for the frame) is answered first.
constexpr const char* kScript = R"JS((function(){
function ask(kind) {
  vornhalReport(kind, null).then(function (keep) {
    if (keep) return;
    if (kind !== 'pointer' && document.fullscreenElement) document.exitFullscreen();
    if (kind === 'pointer' && document.pointerLockElement) document.exitPointerLock();
  });
}
document.addEventListener('fullscreenchange', function () {
  var e = document.fullscreenElement;
  if (!e) return;
  if (e.tagName === 'IFRAME' || e.tagName === 'FRAME') {
    setTimeout(function () {
      if (document.fullscreenElement === e) ask('frame full screen');
    }, 100);
    return;
  }
  ask('full screen');
}, true);
document.addEventListener('pointerlockchange', function () {
  if (document.pointerLockElement) ask('pointer');
}, true);
})();)JS";

}  // namespace

std::string ScreenWatch::Announcement(const std::string& site, bool pointer) {
  return SiteName(site) + (pointer ? " 已隐藏鼠标指针，按 Esc 显示" : " 已进入全屏，按 Esc 退出");
}

ScreenWatch::ScreenWatch(PageReporter& reporter, ScreenNotice& notice) : notice_(notice) {
  reporter.Answer("full screen", [this](const PageReport& r) { return Answer(r, false, false); });
  reporter.Answer("frame full screen",
                  [this](const PageReport& r) { return Answer(r, false, true); });
  reporter.Answer("pointer", [this](const PageReport& r) { return Answer(r, true, false); });
  reporter.AddScript(kScript);
}

void ScreenWatch::Follow(WebKitWebView* view) {
  view_ = view;
  full_screen_answered_ = false;
  leave_.emplace(view, "leave-fullscreen", G_CALLBACK(OnLeaveFullScreen), this);
}

bool ScreenWatch::Answer(const PageReport& report, bool pointer, bool frame_element) {
  // The frame inside has been answered for this full screen already.
  if (!pointer && frame_element && full_screen_answered_) return true;
  const ScreenTaker taker{.site = SiteOf(report.origin),
                          .parent_site = SiteOf(report.parent),
                          .allowed_by_parent = report.may_fill_screen};
  const std::string page = view_ ? glib::OrEmpty(webkit_web_view_get_uri(view_)) : "";
  const bool keep = game_page_ && MayTakeScreen(taker, SiteOf(page));
  if (!pointer) full_screen_answered_ = true;
  if (keep) {
    const std::string text = Announcement(taker.site, pointer);
    g_message("%s kept by a document of %s: \"%s\" shown", pointer ? "pointer lock" : "full screen",
              glib::TraceAddress(report.origin).c_str(), text.c_str());
    notice_.Show(text);
  } else {
    g_message("%s taken back from a document of %s in %s", pointer ? "pointer lock" : "full screen",
              glib::TraceAddress(report.origin).c_str(), glib::TraceAddress(page).c_str());
  }
  return keep;
}

gboolean ScreenWatch::OnLeaveFullScreen(WebKitWebView*, gpointer self) {
  static_cast<ScreenWatch*>(self)->full_screen_answered_ = false;
  return FALSE;  // the other handlers and the engine go on
}

}  // namespace browser
