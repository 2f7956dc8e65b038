// What every view of the program holds its pages to beyond the engine's own rules, in one
// place: dialogs (ScriptDialogs), print() (PrintBlocker), pings (PingRemover), the frames refused
// for their certificates (FrameCertificates) and, in a view that can show a game, who keeps the
// screen or the pointer (ScreenWatch, announced in the given notice).
#pragma once

#include <webkit2/webkit2.h>

#include <optional>

#include "browser/webkit/page_end/frame_certificates.h"
#include "browser/webkit/permissions/screen_watch.h"
#include "browser/webkit/permissions/ping_remover.h"
#include "browser/webkit/permissions/print_blocker.h"
#include "browser/webkit/permissions/screen_notice.h"
#include "browser/webkit/permissions/script_dialogs.h"

namespace browser {

class PageGuards {
 public:
  // announcement: where the screen's takers are announced; null for a view never given the
  // screen (a page window).
  PageGuards(WebKitWebView* view, ScreenNotice* announcement, bool game_page);
  PageGuards(const PageGuards&) = delete;
  PageGuards& operator=(const PageGuards&) = delete;

  void SetGamePage(bool game_page) {
    if (screen_) screen_->SetGamePage(game_page);
  }

 private:
  std::optional<ScreenWatch> screen_;
  ScriptDialogs dialogs_;
  PrintBlocker print_;
  PingRemover pings_;
  FrameCertificates certificates_;
};

}  // namespace browser
