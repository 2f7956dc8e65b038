/*
 * Settles a view's permission-request and enter-fullscreen signals through GrantsPermission. A
 * request is sorted into a PagePermission by its GObject type, traced, then allowed or denied
 * before the handler returns. Full screen comes without a request object, so a refusal there runs
 * a script that leaves it. Both handlers read game_page_ when the signal arrives, so SetGamePage
 * counts from the next request on.
 */
#include "browser/webkit/permissions/permission_answers.h"

#include <string>

#include "browser/webkit/page_watch/program_world.h"
#include "glib/trace_address.h"

namespace browser {

namespace {

// Run in kProgramWorld, so a page that has replaced document.exitFullscreen does not get its own
// version called.
constexpr const char* kLeaveFullScreen = "document.exitFullscreen();";

PagePermission KindOf(WebKitPermissionRequest* request) {
  if (WEBKIT_IS_POINTER_LOCK_PERMISSION_REQUEST(request)) return PagePermission::PointerLock;
  if (WEBKIT_IS_GEOLOCATION_PERMISSION_REQUEST(request)) return PagePermission::Geolocation;
  if (WEBKIT_IS_NOTIFICATION_PERMISSION_REQUEST(request)) return PagePermission::Notifications;
  // One request can cover camera and microphone together. Video is tested before audio is assumed,
  // so such a request counts as Camera, and Microphone is left for requests that want neither
  // display nor video.
  if (WEBKIT_IS_USER_MEDIA_PERMISSION_REQUEST(request)) {
    auto* media = WEBKIT_USER_MEDIA_PERMISSION_REQUEST(request);
    if (webkit_user_media_permission_is_for_display_device(media)) {
      return PagePermission::ScreenCapture;
    }
    return webkit_user_media_permission_is_for_video_device(media) ? PagePermission::Camera
                                                                   : PagePermission::Microphone;
  }
  if (WEBKIT_IS_CLIPBOARD_PERMISSION_REQUEST(request)) return PagePermission::ClipboardRead;
  if (WEBKIT_IS_DEVICE_INFO_PERMISSION_REQUEST(request)) return PagePermission::DeviceInfo;
  if (WEBKIT_IS_WEBSITE_DATA_ACCESS_PERMISSION_REQUEST(request)) {
    return PagePermission::WebsiteData;
  }
  if (WEBKIT_IS_MEDIA_KEY_SYSTEM_PERMISSION_REQUEST(request)) return PagePermission::MediaKeys;
  if (WEBKIT_IS_INSTALL_MISSING_MEDIA_PLUGINS_PERMISSION_REQUEST(request)) {
    return PagePermission::MediaPlugins;
  }
  // A kind of request not listed above still gets an answer: the one GrantsPermission has for
  // Other.
  return PagePermission::Other;
}

}  // namespace

// The signals are connected last, after game_page_ and traced_ are set up, because the handlers
// use both through this.
PermissionAnswers::PermissionAnswers(WebKitWebView* view, bool game_page)
    : view_(view),
      game_page_(game_page),
      request_(view, "permission-request", G_CALLBACK(OnRequest), this),
      full_screen_(view, "enter-fullscreen", G_CALLBACK(OnEnterFullScreen), this) {}

void PermissionAnswers::SetGamePage(bool game_page) {
  game_page_ = game_page;
}

gboolean PermissionAnswers::OnRequest(WebKitWebView*, WebKitPermissionRequest* request,
                                      gpointer self) {
  auto* answers = static_cast<PermissionAnswers*>(self);
  const PagePermission permission = KindOf(request);
  const bool granted = GrantsPermission(permission, answers->game_page_);
  answers->Trace(permission, granted);
  if (granted) {
    webkit_permission_request_allow(request);
  } else {
    webkit_permission_request_deny(request);
  }
  // TRUE tells WebKit that the request has been dealt with, so its default handler does not run.
  return TRUE;
}

gboolean PermissionAnswers::OnEnterFullScreen(WebKitWebView* view, gpointer self) {
  auto* answers = static_cast<PermissionAnswers*>(self);
  const bool granted = GrantsPermission(PagePermission::FullScreen, answers->game_page_);
  answers->Trace(PagePermission::FullScreen, granted);
  if (granted) return FALSE;  // the other handlers and the engine go on
  // The engine has put the page in its full-screen state already; this leaves it again. The
  // window is not touched: the engine makes it full screen only when no handler answered.
  webkit_web_view_evaluate_javascript(view, kLeaveFullScreen, -1, kProgramWorld, nullptr, nullptr,
                                      nullptr, nullptr);
  return TRUE;
}

void PermissionAnswers::Trace(PagePermission permission, bool granted) {
  // The insert fails for a kind already in the set, so a page that asks in a loop logs one line
  // for it.
  if (!traced_.insert(permission).second) return;
  const char* address = webkit_web_view_get_uri(view_);
  g_message("%s %s to the pages of %s (answered so from now on)",
            std::string(PermissionName(permission)).c_str(), granted ? "granted" : "refused",
            glib::TraceAddress(address ? address : "").c_str());
}

}  // namespace browser
