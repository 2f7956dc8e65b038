// A game page whose process has ended, or whose site's certificate cannot be trusted: the window
// says so over the page and F5, the menu's reload or showing the window again brings it back or
// tries again.
#include "game/game_form.h"
#include "os/clock.h"

namespace {

constexpr const char* kPageEndedNotice = "游戏页面已停止运行。\n按 F5 或菜单中的“刷新”重新载入。";
constexpr const char* kCertificateNotice =
    "该网站的安全证书不受信任，无法安全连接。\n按 F5 或菜单中的“刷新”重试。";

}  // namespace

void TForm2::WebBrowser1PageEnded(browser::PageEnd why) {
  if (!GameOpened) return;  // the blank page before the game: the game's navigation renews it
  PageLost = true;
  WebBrowser1->ShowNotice(why == browser::PageEnd::CertificateRefused ? kCertificateNotice
                                                                      : kPageEndedNotice);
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
