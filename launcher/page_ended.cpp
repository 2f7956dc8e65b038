// The login page's process ended: the launcher says so over the page, and F5 (or the address
// box's button for channel 0) brings the page back (see browser::PageRecovery).
#include "launcher/enter_form.h"

namespace {

constexpr const char* kPageEndedNotice = "登录页面已停止运行。\n按 F5 重新载入。";

}  // namespace

void TForm1::WebBrowser1PageEnded() {
  // After the hand-over the launcher stays hidden on its blank page for good.
  if (GameStarted == 1) return;
  recovery_.PageEnded(kPageEndedNotice);
}

void TForm1::ReloadLostPage() {
  if (!recovery_.Lost()) return;
  // An empty page has no address to come back to: the channel's login page takes its place.
  if (!recovery_.Reload()) OpenLoginPage();
}
