// The login page's process ended, its site's certificate cannot be trusted, or its load failed: the
// launcher says so over the page, and F5 (or the address box's button for channel 0) brings the
// page back or tries again (see browser::PageRecovery).
#include "browser/page_end_notice.h"
#include "launcher/enter_form.h"

void TForm1::WebBrowser1PageEnded(browser::PageEnd why) {
  // After the hand-over the launcher stays hidden on its blank page for good.
  if (GameStarted == 1) return;
  recovery_.PageEnded(browser::PageEndNotice(why, "登录页面", browser::RetryKeys::F5));
}

void TForm1::ReloadLostPage() {
  if (!recovery_.Lost()) return;
  // An empty page has no address to come back to: the channel's login page takes its place.
  if (!recovery_.Reload()) OpenLoginPage();
}
