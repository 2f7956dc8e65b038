// TForm2 (unit GameForm): the game window. A borderless window with its own title bar,
// menu and tray icon whose embedded browser runs the game the launcher hands over.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "browser/embedded_browser.h"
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
  fw::Label Label2;
  fw::Label Label3;
  fw::Panel Panel1;
  fw::Image Image3;
  fw::Panel Panel4;
  fw::Image Image1;
  fw::Label Label1;
  fw::Panel Panel3;
  TGraphicControl1 GraphicControl14;
  TGraphicControl1 GraphicControl13;
  TGraphicControl1 GraphicControl12;
  TGraphicControl1 GraphicControl15;
  TGraphicControl1 GraphicControl11;
  fw::Panel Panel2;
  std::unique_ptr<browser::EmbeddedBrowser> WebBrowser1;
  fw::PopupMenu PopupMenu1;
  fw::MenuItem N1;
  fw::MenuItem N2;
  fw::MenuItem N3;
  fw::MenuItem N4;
  fw::MenuItem N5;
  fw::TrayIcon TrayIcon1;
  fw::PopupMenu PopupMenu2;
  fw::MenuItem N6;
  fw::MenuItem N7;

  // Fields.
  std::int32_t GameChannel = 0;
  bool GameOpened = false;
  bool Maximized = false;
  std::int32_t WorkAreaWidth = 0;
  std::int32_t WorkAreaHeight = 0;
  float RestoreScale = 0.0f;
  std::function<void(fw::Message&)> SavedTitleBarProc;
  std::uint32_t LastTitleRepaint = 0;
  // The page's in-place object, looked up once a key has gone to the page. The key itself
  // already reached the page through dialog processing, so it is kept and not used further.
  bool InPlaceObject = false;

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
  void FormCloseQuery(fw::Control& Sender, bool& CanClose);

  // Event handlers.
  void FormCreate();
  void FormResize();
  void FormActivate() {}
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
  void WebBrowser1DocumentComplete();
  void WebBrowser1DownloadComplete();

 private:
  void LoadDesign();
  void ApplyWindowOptions(const std::string& address);
  void ApplyTraditionalCaptions();
  // The page asked to fill the screen, or to stop: the title bar goes, and comes back with the
  // window's place and size from before.
  void WebBrowser1FullScreenChange(bool full_screen);

  const os::Platform& platform_;
  fw::Rect bounds_before_full_screen_;
  bool exiting_ = false;
};

// The game window instance, created at start-up.
extern TForm2* Form2;
