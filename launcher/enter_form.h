// TForm1 (unit EnterForm): the launcher. A borderless window shaped like its background
// picture that shows the channel's login page and hands the game over to the game window.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "browser/embedded_browser.h"
#include "browser/page_recovery.h"
#include "channels/channel_table.h"
#include "controls/my_image.h"
#include "framework/application.h"
#include "framework/controls.h"
#include "framework/form.h"
#include "os/platform.h"

#ifndef VORNHAL_CHANNEL
#define VORNHAL_CHANNEL 135
#endif

// Process-wide state of the launcher's page handling, set by TForm1's constructor.
extern std::int32_t ChannelId;
extern std::uint8_t GameStarted;
extern std::uint8_t PlaceholderPending;

class TForm1 : public fw::Form {
 public:
  // channel: the build's channel; tests construct the launcher with any channel.
  TForm1(fw::Application& app, const os::Platform& platform,
         std::int32_t channel = VORNHAL_CHANNEL);

  // The window's background picture, in the assets folder: the one big picture of its first
  // frame.
  static constexpr const char* kBackgroundFile = "launcher_background.png";

  // Controls, in the design's order.
  fw::Label Label1;  // version text, covered by the background picture
  fw::Image Image1;  // background picture: the window's outline
  fw::Image icon;    // second picture, never shown
  fw::Panel Panel1;  // page panel: black frame of the login page
  std::unique_ptr<browser::EmbeddedBrowser> WebBrowser1;  // login page
  fw::Panel Panel_CloseBtn;                               // holder of the close button
  TGraphicControl1 GraphicControl11;                      // close button (top right)
  fw::Panel Btn_KSCZ_Panel;                               // holder of the top-up button
  TGraphicControl1 GraphicControl13;                      // top-up link button (2nd)
  fw::Panel Panel2;                                       // holder of the customer-service button
  TGraphicControl1 GraphicControl14;                      // customer-service link button (3rd)
  fw::Panel Panel3;                                       // holder of the forum button
  TGraphicControl1 GraphicControl15;                      // forum link button (4th)
  fw::Edit Edit1;            // address box below the page (channel 0 only)
  fw::Button Button1;        // "刷新（GO）": opens the address box's text (channel 0 only)
  fw::Panel Btn_YXGW_Panel;  // holder of the game-site button
  TGraphicControl1 GraphicControl12;  // game-site link button (1st)

  void FormCreate();
  void Button1Click();
  void GraphicControl11Click();
  void Image1Click() {}  // bound to Image1 and to icon; does nothing
  void WndProc(fw::Message& msg) override;
  // Overridden as the design has it, adding nothing to the framework's parameters.
  void CreateParams(fw::CreateParamsRec& params) override;

  // Login page and machine identifier.
  void OpenLoginPage();
  std::string GetOneMac(std::uint8_t lana);
  // Runs a script in the launcher's current page; nothing without a document.
  void RunScript(const std::string& code);

  // Launch protocol.
  // Forms the login page posts to a loadgame address reach the game window whole (body,
  // content type, Origin, Referer) instead of as a GET: the browser carries them.
  void CarryLaunchPosts();
  void WebBrowser1BeforeNavigate2(browser::EmbeddedBrowser& pDisp,
                                  browser::NavigationRequest& request, bool& Cancel);
  void WebBrowser1NavigateComplete2(const std::string& URL);
  void WebBrowser1DocumentComplete(const std::string& URL);
  void WebBrowser1Enter() {}
  void WebBrowser1DownloadComplete() {}
  void WebBrowser1TitleChange() {}
  // Whether a launch address from `source` may hand `game_address` over; a refusal is traced
  // with the launch address.
  bool LaunchAllowed(const browser::NavigationOrigin& origin, const std::string& address,
                     const std::string& game_address);
  // Whether an address the browser does not show is the launcher's own, handed over once its
  // navigation has completed (channel 17's loadgame addresses).
  bool HandsOverOnCompletion(const std::string& url) const;

  // Link buttons.
  void RunLinkAction(channels::LinkSlot slot);
  // The game-site button GraphicControl12's handler: the design binds it under this name.
  void GraphicControl1Click() { RunLinkAction(channels::LinkSlot::GameSite); }
  void GraphicControl13Click() { RunLinkAction(channels::LinkSlot::TopUp); }
  void GraphicControl14Click() { RunLinkAction(channels::LinkSlot::CustomerService); }
  void GraphicControl15Click() { RunLinkAction(channels::LinkSlot::Forum); }

  // Keyboard and mouse filter of the application-wide hook.
  void AEMessage(fw::Message& Msg, bool& Handled);

  // The login page's process ended and no page has committed since.
  bool PageLost() const { return recovery_.Lost(); }
  // Shows the notice over a page that has ended.
  void WebBrowser1PageEnded(browser::PageEnd why);
  // F5 while the notice shows: the page again (the login page when none was there).
  void ReloadLostPage();

 private:
  void LoadDesign();

  const os::Platform& platform_;
  browser::PageRecovery recovery_;
};

// The launcher instance: the application's main window.
extern TForm1* Form1;
