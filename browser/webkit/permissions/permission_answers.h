// The answers a view gives to what its pages ask of the player's machine (permission-request,
// and enter-fullscreen for full screen): every request is answered, by GrantsPermission; each
// kind of answer is traced once per view. A page refused full screen is taken out of its
// full-screen state again at once, as if the player had pressed Esc, and its window stays as it
// is. (Turning full screen off in the view's settings instead makes the engine's web process
// crash when another view of the process asks for it.)
#pragma once

#include <webkit2/webkit2.h>

#include <set>

#include "browser/rules/page_permissions.h"
#include "glib/signal_connection.h"

namespace browser {

class PermissionAnswers {
 public:
  // Answers for view, a game's page or not (SetGamePage).
  PermissionAnswers(WebKitWebView* view, bool game_page);
  PermissionAnswers(const PermissionAnswers&) = delete;
  PermissionAnswers& operator=(const PermissionAnswers&) = delete;

  void SetGamePage(bool game_page);

 private:
  static gboolean OnRequest(WebKitWebView* view, WebKitPermissionRequest* request, gpointer self);
  static gboolean OnEnterFullScreen(WebKitWebView* view, gpointer self);
  void Trace(PagePermission permission, bool granted);

  WebKitWebView* view_;
  bool game_page_ = false;
  std::set<PagePermission> traced_;
  glib::SignalConnection request_;
  glib::SignalConnection full_screen_;
};

}  // namespace browser
