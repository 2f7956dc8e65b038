// The title-bar menu, reload, the tray and the game window's keyboard filter.
#include "game/game_form.h"
#include "os/clock.h"

void TForm2::GraphicControl14Click() {
  // The menu's place is reckoned from the minimise button, not from the menu button.
  const fw::Point origin = GraphicControl13.ClientOrigin();
  PopupMenu1.Popup(origin.x - 150, origin.y + 20);
}

namespace {

// The game window's reload leaves alone any address that holds the empty page's anywhere in it,
// not only the empty page itself.
bool HoldsBlankPageAnywhere(const std::string& address) {
  return address.find("about:blank") != std::string::npos;
}

}  // namespace

void TForm2::ReloadPage() {
  const std::string address = WebBrowser1->LocationURL();
  if (HoldsBlankPageAnywhere(address)) return;
  // A fresh request for the address: no post data, no extra headers.
  WebBrowser1->Navigate(address);
}

// With no tray on the desktop the window is minimised instead: its taskbar button brings it
// back, so a hidden window always has a tray icon.
void TForm2::MinimiseInsteadOfTray() {
  SetWindowState(fw::WindowState::Minimized);
}

void TForm2::HideToTray() {
  if (!TrayIcon1.ChooseTray()) {
    MinimiseInsteadOfTray();
    return;
  }
  TrayIcon1.Show();
  Hide();
}

void TForm2::ShowFromTray() {
  Show();
  TrayIcon1.Hide();
  // A page that ended while the window was hidden comes back on its own.
  recovery_.ReloadOnShow(platform_.clock->TickCount());
}

// The tray that held the icon went away: the window comes back minimised, on the taskbar.
void TForm2::TrayIcon1TrayLost() {
  TrayIcon1.Hide();
  if (Visible()) return;
  Show();
  MinimiseInsteadOfTray();
}

void TForm2::AEMessage(fw::Message& Msg, bool& Handled) {
  if (Msg.msg != fw::WM_KEYDOWN) return;
  // Ctrl+N would open a new browser window: it stays dropped, as in the launcher.
  if (!fw::KeyTransitionBit(Msg.lParam) && App().IsKeyDown(fw::VK_CONTROL) &&
      Msg.wParam == fw::VK_N) {
    Handled = true;
    return;
  }
  // Dialog processing hands a key aimed at the page to the page at once.
  Handled = App().IsDialogMessage(WebBrowser1->Handle(), Msg);
  // F5 and F9 act on the game window only when it has the keyboard, not when a window the
  // game page opened has it.
  if (Msg.hwnd != Handle() && !App().IsChild(Handle(), Msg.hwnd)) return;
  switch (Msg.wParam) {
    case fw::VK_RETURN:
    case fw::VK_ESCAPE:
      // Also translated and dispatched normally; a key the page already got is not sent twice.
      Handled = false;
      break;
    case fw::VK_F5:
      ReloadPage();
      Handled = true;
      break;
    case fw::VK_F9:
      if (GameOpened) {
        if (Visible()) {
          HideToTray();
        } else {
          ShowFromTray();
        }
        Handled = true;
      }
      break;
    default:
      break;
  }
}
