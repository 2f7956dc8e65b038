/*
 * Builds the login window and connects its browser, buttons and message hook to the handlers that
 * act on them. The constructor lays out the controls and sets the process-wide launch state; the
 * login page is not opened until the form's create event runs FormCreate. From then on browser
 * events drive the launcher through the handlers bound in LoadDesign. Mouse hit tests are answered
 * here too, because a window without a border has no frame to drag or resize it by.
 */
#include "launcher/enter_form.h"

#include "game/external_address.h"
#include "launcher/desktop_shortcut.h"
#include "os/profile_name.h"

#ifndef VORNHAL_VERSION
#error "VORNHAL_VERSION is the CMake project version, set by the build"
#endif

// These values belong to the process, not to one form: constructing another TForm1 resets them for
// every handler that reads them.
std::int32_t ChannelId = 0;
std::uint8_t GameStarted = 0;
std::uint8_t PlaceholderPending = 0;
TForm1* Form1 = nullptr;

namespace {

fw::Bitmap Asset(const os::Platform& platform, const std::string& name) {
  return fw::Bitmap::FromFile(platform.assets_dir + "/" + name);
}

}  // namespace

// Members are built in the order the class declares them, and some need an earlier one:
// WebBrowser1 is created inside Panel1, each GraphicControl inside its own panel, and recovery_ is
// given the finished browser. Keep that order when moving declarations. platform is held by
// reference, so it must outlive the form.
TForm1::TForm1(fw::Application& app, const os::Platform& platform, std::int32_t channel)
    : fw::Form(app, "Form1"),
      Label1(*this, "Label1"),
      Image1(*this, "Image1"),
      icon(*this, "icon"),
      Panel1(*this, "Panel1"),
      WebBrowser1(platform.browsers->Create(Panel1, "WebBrowser1")),
      Panel_CloseBtn(*this, "Panel_CloseBtn"),
      GraphicControl11(Panel_CloseBtn, "GraphicControl11"),
      Btn_KSCZ_Panel(*this, "Btn_KSCZ_Panel"),
      GraphicControl13(Btn_KSCZ_Panel, "GraphicControl13"),
      Panel2(*this, "Panel2"),
      GraphicControl14(Panel2, "GraphicControl14"),
      Panel3(*this, "Panel3"),
      GraphicControl15(Panel3, "GraphicControl15"),
      Edit1(*this, "Edit1"),
      Button1(*this, "Button1"),
      Btn_YXGW_Panel(*this, "Btn_YXGW_Panel"),
      GraphicControl12(Btn_YXGW_Panel, "GraphicControl12"),
      platform_(platform),
      recovery_(*WebBrowser1) {
  LoadDesign();
  ChannelId = channel;
  GameStarted = 0;
  PlaceholderPending = 1;
  // Reads ChannelId to leave channel 17 out, so it has to follow the assignment above.
  CarryLaunchPosts();
}

void TForm1::LoadDesign() {
  SetBorderStyle(fw::BorderStyle::None);
  SetCaption(os::ProfileTitle("Vornhal", platform_.profile_label));
  // The window is 1134 wide and the background picture 1115, which leaves 19 columns at the right
  // in the form's blue, the colour declared transparent below.
  SetBounds(360, 125, 1134, 691);
  SetColor(fw::clBlue);
  SetTransparentColor(true, fw::clBlue);
  SetFont(fw::Font{"Tahoma", -11, fw::clWindowText});
  SetIcon(Asset(platform_, "program_icon.png"));
  OnCreate = [this](fw::Control&) { FormCreate(); };

  Label1.SetBounds(971, 582, 64, 13);
  Label1.SetFont(fw::Font{"Tahoma", -11, fw::clCream});
  // The program's version, as the build names it.
  Label1.SetCaption("version " VORNHAL_VERSION);

  Image1.SetBounds(0, 0, 1115, 691);
  Image1.SetPicture(Asset(platform_, kBackgroundFile));
  Image1.OnClick = [this](fw::Control&) { Image1Click(); };
  icon.SetBounds(264, 611, 202, 46);
  icon.SetPicture(Asset(platform_, "launcher_icon.png"));
  icon.Hide();
  icon.OnClick = [this](fw::Control&) { Image1Click(); };

  // The browser spans -2 to 679 across and -2 to 364 down in this 675 by 360 panel: 2 pixels are
  // clipped at the left and top, 4 at the right and bottom.
  Panel1.SetBounds(370, 195, 675, 360);
  Panel1.SetColor(fw::clBlack);
  // The browser overhangs the panel so that the panel clips the browser's own border.
  WebBrowser1->SetBounds(-2, -2, 681, 366);
  WebBrowser1->SetOpensNewWindows(true);
  // The login page is forms and pictures: drawn by the processor it shows its first frame
  // sooner, and the game window keeps the graphics hardware for the game.
  WebBrowser1->SetHardwareAcceleration(false);
  WebBrowser1->OnEnter = [this](fw::Control&) { WebBrowser1Enter(); };
  WebBrowser1->OnDownloadComplete = [this](browser::EmbeddedBrowser&) {
    WebBrowser1DownloadComplete();
  };
  WebBrowser1->OnTitleChange = [this](browser::EmbeddedBrowser&, const std::string&) {
    WebBrowser1TitleChange();
  };
  WebBrowser1->OnBeforeNavigate2 = [this](browser::EmbeddedBrowser& sender,
                                          browser::NavigationRequest& request, bool& cancel) {
    WebBrowser1BeforeNavigate2(sender, request, cancel);
  };
  // Recovery hears of the commit first, because the handler after it may navigate again or hand
  // over to the game.
  WebBrowser1->OnNavigateComplete2 = [this](browser::EmbeddedBrowser&, const std::string& url) {
    recovery_.PageCommitted();
    WebBrowser1NavigateComplete2(url);
  };
  WebBrowser1->OnPageEnded = [this](browser::EmbeddedBrowser&, browser::PageEnd why) {
    WebBrowser1PageEnded(why);
  };
  WebBrowser1->OnDocumentComplete = [this](browser::EmbeddedBrowser&, const std::string& url) {
    WebBrowser1DocumentComplete(url);
  };
  WebBrowser1->OnExternalAddress = [this](browser::EmbeddedBrowser&,
                                          const browser::ExternalAddress& address) {
    OpenClickedExternalAddress(App(), *platform_.shell, address);
  };
  WebBrowser1->OnDesktopAddress = [this](browser::EmbeddedBrowser&, const std::string& url) {
    platform_.shell->OpenDefault(url);
  };
  WebBrowser1->IsOwnAddress = [this](browser::EmbeddedBrowser&, const std::string& url) {
    return HandsOverOnCompletion(url);
  };

  Panel_CloseBtn.SetBounds(1050, 60, 36, 36);
  Panel_CloseBtn.SetColor(fw::clActiveCaption);
  struct ButtonDesign {
    fw::Panel& panel;
    TGraphicControl1& button;
    fw::Rect bounds;
    const char* skin;
    void (TForm1::*click)();
  };
  const ButtonDesign buttons[] = {
      {Panel_CloseBtn,
       GraphicControl11,
       {1050, 60, 36, 36},
       "close",
       &TForm1::GraphicControl11Click},
      {Btn_KSCZ_Panel,
       GraphicControl13,
       {594, 119, 130, 60},
       "link_topup",
       &TForm1::GraphicControl13Click},
      {Panel2,
       GraphicControl14,
       {741, 119, 130, 60},
       "link_service",
       &TForm1::GraphicControl14Click},
      {Panel3, GraphicControl15, {888, 120, 130, 60}, "link_forum", &TForm1::GraphicControl15Click},
      {Btn_YXGW_Panel,
       GraphicControl12,
       {448, 119, 130, 60},
       "link_site",
       &TForm1::GraphicControl1Click},
  };
  for (const ButtonDesign& design : buttons) {
    const fw::Rect& r = design.bounds;
    design.panel.SetBounds(r.left, r.top, r.width, r.height);
    if (&design.panel != &Panel_CloseBtn) design.panel.SetColor(fw::clBtnText);
    // A button's position is relative to its panel, so it starts at 0, 0 and fills it.
    design.button.SetBounds(0, 0, r.width, r.height);
    const std::string stem = design.skin;
    const fw::Bitmap normal = Asset(platform_, stem + "_normal.png");
    const fw::Bitmap over = Asset(platform_, stem + "_over.png");
    const fw::Bitmap down = Asset(platform_, stem + "_down.png");
    design.button.SetSkinNormal(&normal);
    design.button.SetSkinOver(&over);
    design.button.SetSkinDown(&down);
    // click is copied into the handler: design refers to the local table, which is gone when
    // LoadDesign returns.
    design.button.SetOnClick([this, click = design.click](fw::Control&) { (this->*click)(); });
  }

  Edit1.SetBounds(120, 584, 366, 21);
  // Only a starting text for the address box; without a row for channel 28 no text is set.
  if (const channels::ChannelRow* row28 = channels::FindChannelRow(28)) {
    Edit1.SetText(std::string(row28->LoginPage));
  }
  Button1.SetBounds(492, 582, 93, 25);
  Button1.SetCaption("刷新（GO）");
  Button1.OnClick = [this](fw::Control&) { Button1Click(); };

  // The keyboard focus goes through the page, the close button, the four links from left to
  // right and the manual address box.
  Panel1.SetTabOrder(0);
  Panel_CloseBtn.SetTabOrder(1);
  Btn_YXGW_Panel.SetTabOrder(2);
  Btn_KSCZ_Panel.SetTabOrder(3);
  Panel2.SetTabOrder(4);
  Panel3.SetTabOrder(5);
  Edit1.SetTabOrder(6);
  Button1.SetTabOrder(7);
}

// The blank page comes first, so that its completion can draw the loading placeholder. The address
// box and its button must be hidden before OpenLoginPage, which shows them again for channel 0.
void TForm1::FormCreate() {
  App().OnMessage = [this](fw::Message& msg, bool& handled) { AEMessage(msg, handled); };
  WebBrowser1->Navigate("about:blank");
  Edit1.Hide();
  Button1.Hide();
  OpenLoginPage();
  if (ChannelId != 40) {
    CreateDesktopShortcut(*platform_.shell_links, ChannelId,
                          platform_.assets_dir + "/program_icon.png");
  }
}

void TForm1::Button1Click() {
  WebBrowser1->Navigate(Edit1.Text());
}

void TForm1::GraphicControl11Click() {
  WebBrowser1->Stop();
  Close();
  App().Destroying();
}

// Answers hit tests in screen coordinates so that the system treats the picture as a title bar and
// its right and bottom edges as sizing borders. At the designed bounds the bands start at x 360 +
// 1134 - 2 = 1492 and y 125 + 691 - 2 = 814. The corner is tested first, since a point there also
// satisfies both single-edge tests.
void TForm1::WndProc(fw::Message& msg) {
  if (msg.msg != fw::WM_NCHITTEST) {
    fw::Form::WndProc(msg);
    return;
  }
  const int x = fw::PointParamX(msg.lParam);
  const int y = fw::PointParamY(msg.lParam);
  const int right_band = Left() + Width() - 2;
  const int bottom_band = Top() + Height() - 2;
  if (x >= right_band && y >= bottom_band) {
    msg.result = fw::HTBOTTOMRIGHT;
  } else if (x >= right_band) {
    msg.result = fw::HTRIGHT;
  } else if (y >= bottom_band) {
    msg.result = fw::HTBOTTOM;
  } else if (Left() <= x && x <= Left() + Width() && Top() <= y && y <= Top() + Height()) {
    // Points in the bands were taken above, so only the left and top comparisons can still fail
    // here.
    msg.result = fw::HTCAPTION;
  } else {
    fw::Form::WndProc(msg);
  }
}

void TForm1::CreateParams(fw::CreateParamsRec& params) {
  fw::Form::CreateParams(params);
}

// A script is dropped silently when there is no document, so callers cannot tell whether it ran.
void TForm1::RunScript(const std::string& code) {
  if (WebBrowser1->HasDocument()) WebBrowser1->RunScript(code);
}
