/*
 * Builds the game window: creates its controls, gives them their look and handlers, and places the
 * window on the screen. The constructor runs LoadDesign once the controls exist, then hooks the
 * title bar's message handler. The create event later leads to FormCreate, which measures the work
 * area, sizes the window from it and loads a blank page. Most handlers set here only forward to
 * methods that share the Maximized, GameOpened and work-area fields.
 */
#include "game/game_form.h"

#include "browser/embedded_browser.h"
#include "cache/delete_ie_cache.h"
#include "game/external_address.h"
#include "os/clock.h"
#include "os/profile_name.h"

TForm2* Form2 = nullptr;

namespace {

fw::Bitmap Asset(const os::Platform& platform, const std::string& name) {
  return fw::Bitmap::FromFile(platform.assets_dir + "/" + name);
}

// Builds three file names from one stem: "btn_min" loads btn_min_normal.png, btn_min_over.png and
// btn_min_down.png, so a new button needs all three pictures.
void Skin(TGraphicControl1& button, const os::Platform& platform, const std::string& stem) {
  const fw::Bitmap normal = Asset(platform, stem + "_normal.png");
  const fw::Bitmap over = Asset(platform, stem + "_over.png");
  const fw::Bitmap down = Asset(platform, stem + "_down.png");
  button.SetSkinNormal(&normal);
  button.SetSkinOver(&over);
  button.SetSkinDown(&down);
}

}  // namespace

// Members are initialised in the order the header declares them, so a parent such as Panel1 must
// stay declared before its children, and WebBrowser1 before recovery_, which is given a reference
// to it. The browser is created from the parameter because platform_ is not bound yet at that
// point. Only a reference to the platform is kept, so it must outlive the window.
TForm2::TForm2(fw::Application& app, const os::Platform& platform)
    : fw::Form(app, "Form2"),
      Label2(*this, "Label2"),
      Label3(*this, "Label3"),
      Panel1(*this, "Panel1"),
      Image3(Panel1, "Image3"),
      Panel4(Panel1, "Panel4"),
      Image1(Panel4, "Image1"),
      Label1(Panel4, "Label1"),
      Panel3(Panel1, "Panel3"),
      GraphicControl14(Panel3, "GraphicControl14"),
      GraphicControl13(Panel3, "GraphicControl13"),
      GraphicControl12(Panel3, "GraphicControl12"),
      GraphicControl15(Panel3, "GraphicControl15"),
      GraphicControl11(Panel3, "GraphicControl11"),
      Panel2(*this, "Panel2"),
      WebBrowser1(platform.browsers->Create(Panel2, "WebBrowser1")),
      PopupMenu1(*this, "PopupMenu1"),
      N1(PopupMenu1, "N1", "刷新", "F5"),
      N2(PopupMenu1, "N2", "隐藏/显示", "F9"),
      N3(PopupMenu1, "N3", "清理缓存"),
      N4(PopupMenu1, "N4", "重置窗口"),
      N5(PopupMenu1, "N5", "退出"),
      TrayIcon1(*this, "TrayIcon1"),
      PopupMenu2(*this, "PopupMenu2"),
      N6(PopupMenu2, "N6", "退出"),
      N7(PopupMenu2, "N7", "打开"),
      platform_(platform),
      recovery_(*WebBrowser1) {
  LoadDesign();
  // The title bar's own handler gets the extra repaint in front of it.
  SavedTitleBarProc = Panel1.WindowProc;
  // The old handler has to be saved before this assignment: TitleBarWndProc calls
  // SavedTitleBarProc first, and would call itself without end if the new handler were saved
  // there.
  Panel1.WindowProc = [this](fw::Message& msg) { TitleBarWndProc(msg); };
  LastTitleRepaint = 0;
  // While this is false, F9 does nothing and the end of the blank page shows no notice.
  GameOpened = false;
}

void TForm2::LoadDesign() {
  SetBorderStyle(fw::BorderStyle::None);
  SetCaption(os::ProfileTitle("Vornhal", platform_.profile_label));
  SetColor(fw::clBlack);
  SetFont(fw::Font{"Tahoma", -11, fw::clWindowText});
  SetIcon(Asset(platform_, "program_icon.png"));
  // FormCreate's scaled size can fall below this: a 1280x720 work area gives 1024x576, which is
  // less than 600 high.
  SetMinSize(800, 600);
  SetBounds(0, 0, 1000, 620);
  // The same 2 pixels are the resize edge in WndProc and kFramePadding, which is put back after
  // full screen; change them together.
  SetPadding(2);
  OnCreate = [this](fw::Control&) { FormCreate(); };
  OnResize = [this](fw::Control&) { FormResize(); };
  OnCloseQuery = [this](fw::Control& sender, bool& can_close) {
    FormCloseQuery(sender, can_close);
  };

  Label2.SetCaption("提示");
  Label2.Hide();
  Label3.SetCaption("游戏正在运行中，您确定要退出游戏？");
  Label3.Hide();

  // WndProc treats the top 30 pixels as the caption, so this height and that test must agree.
  Panel1.SetBounds(0, 0, 1000, 30);
  Panel1.SetAlign(fw::Align::Top);
  Panel1.SetColor(fw::clMaroon);
  Panel1.SetPadding(0, 0, 5, 0);
  Panel1.OnMouseDown = [this](fw::Control&, fw::MouseButton b, fw::ShiftState, int, int) {
    Panel1MouseDown(b);
  };
  Panel1.OnDblClick = [this](fw::Control&) { Panel1DblClick(); };
  Panel1.OnEnter = [this](fw::Control&) { Panel1Enter(); };

  Image3.SetPicture(Asset(platform_, "title_background.png"), true);
  Image3.SetAlign(fw::Align::Client);
  // The picture fills the bar's free area and receives the presses there, so it needs the same
  // drag and double-click handling as the panel beneath it.
  Image3.OnMouseDown = [this](fw::Control&, fw::MouseButton b, fw::ShiftState, int, int) {
    Image3MouseDown(b);
  };
  Image3.OnDblClick = [this](fw::Control&) { Image3DblClick(); };

  Panel4.SetBounds(0, 0, 350, 30);
  Panel4.SetColor(fw::clMaroon);
  Image1.SetBounds(0, 0, 146, 30);
  Image1.SetPicture(Asset(platform_, "title_logo.png"));
  Label1.SetBounds(152, 8, 190, 14);
  Label1.SetFont(fw::Font{"Tahoma", -11, fw::clInfoBk});
  Label1.SetCaption("   ");

  Panel3.SetBounds(0, 0, 124, 30);
  Panel3.SetAlign(fw::Align::Right);
  Panel3.SetColor(fw::clMaroon);
  struct ButtonDesign {
    TGraphicControl1& button;
    int left;
    const char* skin;
    void (TForm2::*click)();
  };
  // Buttons are 30 wide at steps of 31. Maximise and restore share place 62 because SetWindowMode
  // shows just one of them at a time.
  const ButtonDesign buttons[] = {
      {GraphicControl14, 0, "btn_menu", &TForm2::GraphicControl14Click},
      {GraphicControl13, 31, "btn_min", &TForm2::GraphicControl13Click},
      {GraphicControl12, 62, "btn_max", &TForm2::GraphicControl12Click},
      {GraphicControl15, 62, "btn_restore", &TForm2::GraphicControl15Click},
      {GraphicControl11, 93, "btn_close", &TForm2::GraphicControl11Click},
  };
  for (const ButtonDesign& design : buttons) {
    design.button.SetBounds(design.left, 0, 30, 30);
    Skin(design.button, platform_, design.skin);
    // The method pointer is copied into the handler, since the table is gone by the time a click
    // arrives.
    design.button.SetOnClick([this, click = design.click](fw::Control&) { (this->*click)(); });
  }

  Panel2.SetAlign(fw::Align::Client);
  Panel2.SetColor(fw::clInfoText);
  // FitBrowser does the placing: a panel 996 wide gets a browser 1002 wide starting at -3, so 3
  // pixels are cut off on each side.
  WebBrowser1->SetAlign(fw::Align::Custom);
  WebBrowser1->OnDocumentComplete = [this](browser::EmbeddedBrowser&, const std::string&) {
    WebBrowser1DocumentComplete();
  };
  WebBrowser1->OnDownloadComplete = [this](browser::EmbeddedBrowser&) {
    WebBrowser1DownloadComplete();
  };
  WebBrowser1->OnNavigateComplete2 = [this](browser::EmbeddedBrowser&, const std::string&) {
    WebBrowser1NavigateComplete();
  };
  WebBrowser1->OnPageEnded = [this](browser::EmbeddedBrowser&, browser::PageEnd why) {
    WebBrowser1PageEnded(why);
  };
  // Top-up and service links of the game page open windows of the program sharing its login.
  WebBrowser1->SetOpensNewWindows(true);
  // Games lock the pointer and fill the screen.
  WebBrowser1->SetGamePage(true);
  WebBrowser1->SetHardwareAcceleration(platform_.game_hardware_acceleration);
  WebBrowser1->OnFullScreenChange = [this](browser::EmbeddedBrowser&, bool full_screen) {
    WebBrowser1FullScreenChange(full_screen);
  };
  WebBrowser1->OnExternalAddress = [this](browser::EmbeddedBrowser&,
                                          const browser::ExternalAddress& address) {
    OpenClickedExternalAddress(App(), *platform_.shell, address);
  };
  WebBrowser1->OnDesktopAddress = [this](browser::EmbeddedBrowser&, const std::string& url) {
    platform_.shell->OpenDefault(url);
  };

  // AEMessage handles F5 and F9 itself, so a change of key must be made there as well as in the
  // menu texts.
  N1.OnClick = [this](fw::Control&) { N1Click(); };
  N2.OnClick = [this](fw::Control&) { N2Click(); };
  N3.OnClick = [this](fw::Control&) { N3Click(); };
  N4.OnClick = [this](fw::Control&) { N4Click(); };
  N4.SetVisible(false);
  N5.OnClick = [this](fw::Control&) { N5Click(); };
  N5.SetVisible(false);
  N6.OnClick = [this](fw::Control&) { N6Click(); };
  N7.OnClick = [this](fw::Control&) { N7Click(); };
  TrayIcon1.SetIcon(Asset(platform_, "tray_icon.png"));
  TrayIcon1.SetPopupMenu(&PopupMenu2);
  TrayIcon1.OnClick = [this](fw::Control&) { TrayIcon1Click(); };
  // Without this, a window hidden to a tray that then goes away would have no icon left to bring
  // it back.
  TrayIcon1.OnTrayLost = [this](fw::Control&) { TrayIcon1TrayLost(); };
}

// The work-area fields must be filled before the sizes below are worked out; SetWindowMode uses
// the same fields and scale later. A 1920x1053 area whose top is at 27 gives a 1536x842 window at
// left 192, top 132.
void TForm2::FormCreate() {
  Maximized = false;
  const fw::Rect work_area = App().WorkArea();
  WorkAreaWidth = work_area.width;
  WorkAreaHeight = work_area.height;
  WorkAreaLeft = work_area.left;
  WorkAreaTop = work_area.top;
  RestoreScale = 0.8f;
  SetWidth(static_cast<int>(static_cast<float>(WorkAreaWidth) * RestoreScale));
  SetHeight(static_cast<int>(static_cast<float>(WorkAreaHeight) * RestoreScale));
  // The form's own placement: the centre of the work area when first shown.
  SetBounds(WorkAreaLeft + (WorkAreaWidth - Width()) / 2,
            WorkAreaTop + (WorkAreaHeight - Height()) / 2, Width(), Height());
  // Matches Maximized being false: the maximise button stays visible in the shared place.
  GraphicControl15.Hide();
  WebBrowser1->SetAutomationVisible(false);
  WebBrowser1->Navigate("about:blank");
}

// The browser does not follow its panel by alignment, so it is fitted again after each resize.
void TForm2::FormResize() {
  Repaint();
  FitBrowser();
}

void TForm2::DeleteIECache() {
  // The purge holds the program's windows until it ends (its store may wait for the engine in
  // a nested loop): no input, no second purge, a close request waits.
  if (App().Busy()) return;
  // Must stay a named local: it lasts until the method returns, while an unnamed temporary would
  // end before the purge began.
  fw::Application::BusyScope busy(App());
  ::DeleteIECache(*platform_.url_cache);
}
