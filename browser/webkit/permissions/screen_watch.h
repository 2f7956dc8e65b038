// Who took the screen or the pointer of a view's page, and whether they may keep it. The engine
// names no frame when a page asks for full screen or pointer lock, so a script of the program's
// world (PageReporter's) in every frame reports each document that has just entered full screen
// or locked the pointer; the report names its origin, its parent document's origin and whether
// its frame element lets it go full screen (document.fullscreenEnabled, which the engine works
// out from allowfullscreen and allow). MayTakeScreen answers; the script leaves full screen or
// gives the pointer back at once when the answer is no, and the refusal is traced. A yes shows
// ScreenNotice's announcement naming the site that asked. Only a game page is answered yes
// (SetGamePage); the engine's own requests are answered by PermissionAnswers before this.
#pragma once

#include <webkit2/webkit2.h>

#include <optional>
#include <string>

#include "browser/rules/screen_taking.h"
#include "browser/webkit/page_watch/page_reporter.h"
#include "browser/webkit/permissions/screen_notice.h"
#include "glib/signal_connection.h"

namespace browser {

class ScreenWatch {
 public:
  // Both outlive this object.
  ScreenWatch(PageReporter& reporter, ScreenNotice& notice);
  ScreenWatch(const ScreenWatch&) = delete;
  ScreenWatch& operator=(const ScreenWatch&) = delete;

  // The view whose page is answered from now on.
  void Follow(WebKitWebView* view);
  void SetGamePage(bool game_page) { game_page_ = game_page; }

  // The announcement for a site (SiteOf) that took the screen, or the pointer.
  static std::string Announcement(const std::string& site, bool pointer);

 private:
  bool Answer(const PageReport& report, bool pointer, bool frame_element);
  static gboolean OnLeaveFullScreen(WebKitWebView* view, gpointer self);

  WebKitWebView* view_ = nullptr;
  ScreenNotice& notice_;
  bool game_page_ = false;
  // The full screen of the moment has been answered (a frame's own report comes before its
  // frame element's in the documents around it).
  bool full_screen_answered_ = false;
  std::optional<glib::SignalConnection> leave_;
};

}  // namespace browser
