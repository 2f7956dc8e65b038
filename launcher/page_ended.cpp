// A login page whose process has ended: the launcher says so over the page, and F5 (or the
// address box's button for channel 0) brings the page back.
#include "launcher/enter_form.h"

namespace {

constexpr const char* kPageEndedNotice = "登录页面已停止运行。\n按 F5 重新载入。";

}  // namespace

void TForm1::WebBrowser1PageEnded() {
  // After the hand-over the launcher stays hidden on its blank page for good.
  if (GameStarted == 1) return;
  PageLost = true;
  WebBrowser1->ShowNotice(kPageEndedNotice);
}

void TForm1::ReloadLostPage() {
  if (!PageLost) return;
  const std::string address = WebBrowser1->LocationURL();
  if (address.empty() || address == "about:blank") {
    OpenLoginPage();
  } else {
    WebBrowser1->Navigate(address);
  }
}
