// The login page's process ended, its site's certificate cannot be trusted, or its load failed: the
// launcher says so over the page, and F5 (or the address box's button for channel 0) brings the
// page back or tries again (see browser::PageRecovery).
#include "launcher/enter_form.h"

namespace {

constexpr const char* kPageEndedNotice = "登录页面已停止运行。\n按 F5 重新载入。";
constexpr const char* kCertificateNotice = "该网站的安全证书不受信任，无法安全连接。\n按 F5 重试。";
constexpr const char* kNoConnectionNotice = "无法连接到服务器，请检查网络连接。\n按 F5 重试。";
constexpr const char* kLoadFailedNotice = "无法打开该页面。\n按 F5 重试。";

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

void TForm1::WebBrowser1PageEnded(browser::PageEnd why) {
  // After the hand-over the launcher stays hidden on its blank page for good.
  if (GameStarted == 1) return;
  recovery_.PageEnded(NoticeFor(why));
}

void TForm1::ReloadLostPage() {
  if (!recovery_.Lost()) return;
  // An empty page has no address to come back to: the channel's login page takes its place.
  if (!recovery_.Reload()) OpenLoginPage();
}
