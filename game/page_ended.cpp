// The game page's process ended, its site's certificate cannot be trusted, or its load failed: the
// window says so over the page until F5, the menu's reload or showing the window again brings it
// back or tries again (see browser::PageRecovery).
#include "game/game_form.h"

namespace {

constexpr const char* kPageEndedNotice = "游戏页面已停止运行。\n按 F5 或菜单中的“刷新”重新载入。";
constexpr const char* kCertificateNotice =
    "该网站的安全证书不受信任，无法安全连接。\n按 F5 或菜单中的“刷新”重试。";
constexpr const char* kNoConnectionNotice =
    "无法连接到服务器，请检查网络连接。\n按 F5 或菜单中的“刷新”重试。";
constexpr const char* kLoadFailedNotice = "无法打开该页面。\n按 F5 或菜单中的“刷新”重试。";

const char* NoticeFor(browser::PageEnd why) {
  switch (why) {
    case browser::PageEnd::CertificateRefused:
      return kCertificateNotice;
    case browser::PageEnd::NoConnection:
      return kNoConnectionNotice;
    case browser::PageEnd::LoadFailed:
      return kLoadFailedNotice;
    default:
      return kPageEndedNotice;
  }
}

}  // namespace

void TForm2::WebBrowser1PageEnded(browser::PageEnd why) {
  if (!GameOpened) return;  // the blank page before the game: the game's navigation renews it
  recovery_.PageEnded(NoticeFor(why));
}

void TForm2::WebBrowser1NavigateComplete() {
  recovery_.PageCommitted();
}
