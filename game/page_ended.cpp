// The game page's process ended: the window says so over the page until F5, the menu's reload
// or showing the window again brings it back (see browser::PageRecovery).
#include "game/game_form.h"

namespace {

constexpr const char* kPageEndedNotice = "游戏页面已停止运行。\n按 F5 或菜单中的“刷新”重新载入。";

}  // namespace

void TForm2::WebBrowser1PageEnded() {
  if (!GameOpened) return;  // the blank page before the game: the game's navigation renews it
  recovery_.PageEnded(kPageEndedNotice);
}

void TForm2::WebBrowser1NavigateComplete() {
  recovery_.PageCommitted();
}
