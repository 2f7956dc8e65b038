// The launcher's filter on the application-wide hook: no new browser window by Ctrl+N, no
// context menu in the login page, F5 brings back a login page whose process ended.
#include "launcher/enter_form.h"

void TForm1::AEMessage(fw::Message& Msg, bool& Handled) {
  if (Msg.msg == fw::WM_KEYDOWN && !fw::KeyTransitionBit(Msg.lParam) &&
      App().IsKeyDown(fw::VK_CONTROL) && Msg.wParam == fw::VK_N) {
    Handled = true;
  }
  if (Msg.msg == fw::WM_KEYDOWN && Msg.wParam == fw::VK_F5 && PageLost()) {
    ReloadLostPage();
    Handled = true;
  }
  switch (Msg.msg) {
    case fw::WM_CONTEXTMENU:
    case fw::WM_NCRBUTTONDOWN:
    case fw::WM_NCRBUTTONDBLCLK:
    case fw::WM_RBUTTONDOWN:
    case fw::WM_RBUTTONDBLCLK:
      if (App().IsChild(WebBrowser1->Handle(), Msg.hwnd)) Handled = true;
      break;
    default:
      break;
  }
}
