// TForm2 (unit GameForm): the game window. A borderless window with its own title bar,
// menu and tray icon whose embedded browser runs the game the launcher hands over.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "browser/embedded_browser.h"
#include "browser/page_recovery.h"
#include "controls/my_image.h"
#include "framework/application.h"
#include "framework/controls.h"
#include "framework/form.h"
#include "framework/menu.h"
#include "os/platform.h"

enum WindowMode { Restore = 0, Maximize = 1, Toggle = 2 };

class TForm2 : public fw::Form {
 public:
  TForm2(fw::Application& app, const os::Platform& platform);

  // Controls, in the design's order.
  fw::Label Label2;  // never shown: title of the exit question, "提示"
  fw::Label Label3;  // never shown: text of the exit question
  fw::Panel Panel1;  // title bar (30 pixels, top)
  fw::Image Image3;  // title bar's background picture; a press on it drags the window
  fw::Panel Panel4;  // title bar's left block: logo and page title
  fw::Image Image1;  // game logo at the title bar's left
  fw::Label Label1;  // page title in the title bar
  fw::Panel Panel3;  // title bar's right block: the five buttons
  TGraphicControl1 GraphicControl14;  // title-bar menu button (opens PopupMenu1)
  TGraphicControl1 GraphicControl13;  // minimise button
  TGraphicControl1 GraphicControl12;  // maximise button (hidden while maximised)
  TGraphicControl1
      GraphicControl15;  // restore button (in the maximise button's place, while maximised)
  TGraphicControl1 GraphicControl11;                      // close button
  fw::Panel Panel2;                                       // page area below the title bar
  std::unique_ptr<browser::EmbeddedBrowser> WebBrowser1;  // game page
  fw::PopupMenu PopupMenu1;                               // title-bar menu
  fw::MenuItem N1;                                        // title-bar menu: "刷新" reload (F5)
  fw::MenuItem N2;           // title-bar menu: "隐藏/显示" hide to the tray (F9)
  fw::MenuItem N3;           // title-bar menu: "清理缓存" purge the web cache
  fw::MenuItem N4;           // title-bar menu: "重置窗口" restore the window (never shown)
  fw::MenuItem N5;           // title-bar menu: "退出" leave the game (never shown)
  fw::TrayIcon TrayIcon1;    // tray icon; a click shows the window again
  fw::PopupMenu PopupMenu2;  // tray icon's menu
  fw::MenuItem N6;           // tray menu: "退出" leave the game
  fw::MenuItem N7;           // tray menu: "打开" show the window again

  // Fields.
  std::int32_t GameChannel = 0;
  bool GameOpened = false;
  bool Maximized = false;
  std::int32_t WorkAreaWidth = 0;
  std::int32_t WorkAreaHeight = 0;
  // The work area's top-left corner on the screen: the window is placed from it.
  std::int32_t WorkAreaLeft = 0;
  std::int32_t WorkAreaTop = 0;
  float RestoreScale = 0.0f;
  std::function<void(fw::Message&)> SavedTitleBarProc;
  std::uint32_t LastTitleRepaint = 0;
  // The game page's process ended and no page has committed since.
  bool PageLost() const { return recovery_.Lost(); }

  // Entry operations.
  void OpenGameRequest(std::int32_t Channel, const std::string& URL,
                       const browser::NavigationRequest& request);
  void OpenGameUrl(std::int32_t Channel, const std::string& Url);

  // Frame and title bar.
  void SetWindowMode(int mode);
  void FitBrowser();
  void WndProc(fw::Message& msg) override;
  void CreateParams(fw::CreateParamsRec& params) override;
  void TitleBarWndProc(fw::Message& msg);

  // Menus, keys, tray.
  void AEMessage(fw::Message& Msg, bool& Handled);
  void ReloadPage();
  void HideToTray();
  void ShowFromTray();
  void DeleteIECache();

  // Leaving the game.
  void ExitGame();
  // The exit road after the question: the page stops, the window closes, the process ends
  // with status 0.
  void LeaveGame();
  void FormCloseQuery(fw::Control& Sender, bool& CanClose);

  // Event handlers.
  void FormCreate();
  void FormResize();
  void Panel1MouseDown(fw::MouseButton button);
  void Image3MouseDown(fw::MouseButton button) { Panel1MouseDown(button); }
  void Panel1DblClick() { SetWindowMode(Toggle); }
  void Image3DblClick() { SetWindowMode(Toggle); }
  void Panel1Enter() { FitBrowser(); }
  void GraphicControl11Click() { ExitGame(); }
  void GraphicControl12Click() { SetWindowMode(Maximize); }
  void GraphicControl13Click() { SetWindowState(fw::WindowState::Minimized); }
  void GraphicControl14Click();
  void GraphicControl15Click() { SetWindowMode(Restore); }
  void N1Click() { ReloadPage(); }
  void N2Click() { HideToTray(); }
  void N3Click() { DeleteIECache(); }
  void N4Click() { SetWindowMode(Restore); }
  void N5Click() { ExitGame(); }
  void N6Click() { ExitGame(); }
  void N7Click() { ShowFromTray(); }
  void TrayIcon1Click() { ShowFromTray(); }
  void TrayIcon1TrayLost();
  void WebBrowser1DocumentComplete();
  void WebBrowser1DownloadComplete();
  void WebBrowser1NavigateComplete();

  // A page that has ended shows a notice; a window hidden at the time reloads it when shown.
  void WebBrowser1PageEnded(browser::PageEnd why);

 private:
  void LoadDesign();
  void ApplyWindowOptions(const std::string& address);
  void ApplyTraditionalCaptions();
  void MinimiseInsteadOfTray();
  // The page asked to fill the screen, or to stop: the title bar goes, and comes back with the
  // window's place and size from before.
  void WebBrowser1FullScreenChange(bool full_screen);

  const os::Platform& platform_;
  browser::PageRecovery recovery_;
  fw::Rect bounds_before_full_screen_;
  bool exiting_ = false;
};

// The game window instance, created at start-up.
extern TForm2* Form2;
