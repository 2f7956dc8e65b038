// The game page's process ended, or its site's certificate cannot be trusted: the window says so
// over the page until F5, the menu's reload or showing the window again brings it back or tries
// again (see browser::PageRecovery).
#include "game/game_form.h"

namespace {

constexpr const char* kPageEndedNotice = "游戏页面已停止运行。\n按 F5 或菜单中的“刷新”重新载入。";
constexpr const char* kCertificateNotice =
    "该网站的安全证书不受信任，无法安全连接。\n按 F5 或菜单中的“刷新”重试。";

}  // namespace

void TForm2::WebBrowser1PageEnded(browser::PageEnd why) {
  if (!GameOpened) return;  // the blank page before the game: the game's navigation renews it
  recovery_.PageEnded(why == browser::PageEnd::CertificateRefused ? kCertificateNotice
                                                                  : kPageEndedNotice);
}

void TForm2::WebBrowser1NavigateComplete() {
  recovery_.PageCommitted();
}
