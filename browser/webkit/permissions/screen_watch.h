// Who took the screen or the pointer of a view's page, and whether they may keep it. The engine
// names no frame when a page asks for full screen or pointer lock, so a script of the program's
// own, in a script world of its own in every frame, reports each document that has just entered
// full screen or locked the pointer: its origin, its parent document's origin
// (location.ancestorOrigins) and whether its frame element lets it go full screen
// (document.fullscreenEnabled, which the engine works out from allowfullscreen and allow).
// MayTakeScreen answers; the script leaves full screen or gives the pointer back at once when
// the answer is no, and the refusal is traced. A yes shows ScreenNotice's announcement naming the
// site that asked. Only a game page is answered yes (SetGamePage); the engine's own requests
// are answered by PermissionAnswers before this.
#pragma once

#include <webkit2/webkit2.h>

#include <string>

#include "browser/rules/screen_taking.h"
#include "browser/webkit/permissions/screen_notice.h"
#include "glib/owned.h"
#include "glib/signal_connection.h"

namespace browser {

class ScreenWatch {
 public:
  static constexpr const char* kWorld = "vornhal-screen";

  ScreenWatch(WebKitWebView* view, ScreenNotice& notice, bool game_page);
  ~ScreenWatch();
  ScreenWatch(const ScreenWatch&) = delete;
  ScreenWatch& operator=(const ScreenWatch&) = delete;

  void SetGamePage(bool game_page) { game_page_ = game_page; }

  // The announcement for a site (SiteOf) that took the screen, or the pointer.
  static std::string Announcement(const std::string& site, bool pointer);

 private:
  static gboolean OnReport(WebKitUserContentManager* manager, JSCValue* report,
                           WebKitScriptMessageReply* reply, gpointer self);
  static gboolean OnLeaveFullScreen(WebKitWebView* view, gpointer self);

  WebKitWebView* view_;
  // Held: the view may be destroyed before this goes.
  glib::GObjectPtr<WebKitUserContentManager> manager_;
  ScreenNotice& notice_;
  bool game_page_ = false;
  // The full screen of the moment has been answered (a frame's own report comes before its
  // frame element's in the documents around it).
  bool full_screen_answered_ = false;
  glib::Owned<WebKitUserScript, webkit_user_script_unref> script_;
  glib::SignalConnection report_;
  glib::SignalConnection leave_;
};

}  // namespace browser
