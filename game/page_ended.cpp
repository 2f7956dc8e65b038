// A game page whose process has ended: the window says so over the page and F5, the menu's
// reload or showing the window again brings it back.
#include "game/game_form.h"
#include "os/clock.h"

namespace {

constexpr const char* kPageEndedNotice = "游戏页面已停止运行。\n按 F5 或菜单中的“刷新”重新载入。";

}  // namespace

void TForm2::WebBrowser1PageEnded() {
  if (!GameOpened) return;  // the blank page before the game: the game's navigation renews it
  PageLost = true;
  WebBrowser1->ShowNotice(kPageEndedNotice);
}

void TForm2::WebBrowser1NavigateComplete() {
  PageLost = false;
}

void TForm2::RecoverShownPage() {
  if (!PageLost || !Visible()) return;
  // One reload on its own per kAutoReloadPauseMs: a page that ends again at once keeps its
  // notice, so a page that keeps failing is not reloaded over and over.
  const std::uint32_t now = platform_.clock->TickCount();
  if (AutoReloaded && now - LastAutoReload < kAutoReloadPauseMs) return;
  AutoReloaded = true;
  LastAutoReload = now;
  ReloadPage();
}
