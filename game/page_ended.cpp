// The game page's process ended, its site's certificate cannot be trusted, or its load failed: the
// window says so over the page until F5, the menu's reload or showing the window again brings it
// back or tries again (see browser::PageRecovery).
#include "browser/page_end_notice.h"
#include "game/game_form.h"

void TForm2::WebBrowser1PageEnded(browser::PageEnd why) {
  if (!GameOpened) return;  // the blank page before the game: the game's navigation renews it
  recovery_.PageEnded(browser::PageEndNotice(why, "游戏页面", browser::RetryKeys::F5OrMenu));
}

void TForm2::WebBrowser1NavigateComplete() {
  recovery_.PageCommitted();
}
