/*
 * Drives the launcher form through SystemFixture and checks what it asks of the browser, the
 * desktop shell, the shortcut store, the network adapters and the window backend. A test typically
 * calls Start with a channel number, acts through control notifications, posted window messages or
 * direct method calls, and then reads the recorded calls back. Expected addresses mostly come from
 * the channel table, so those tests check how an address is chosen and passed on, not its text.
 * The logs also hold what start-up did, so a test clears them first or looks at the last entry
 * when only a later action matters.
 */
#include <gtest/gtest.h>

#include "tests/unit/fixtures/system_fixture.h"

namespace {

using testing_support::SystemFixture;

// The lookup result is dereferenced unchecked, so pass only a channel that has a row. It also runs
// while the CreationCase list is being built, before any fixture exists, so it must not depend on
// fixture state.
std::string Login(int channel) {
  return std::string(channels::FindChannelRow(channel)->LoginPage);
}

// GoogleTest constructs a new object for each test, so members such as shell, links and backend
// start over and no recorded call carries into the next test.
class LauncherTest : public ::testing::Test, public SystemFixture {};

TEST_F(LauncherTest, ConstructorValuesAreVisibleToTheCreationHandler) {
  // The starting values differ from the expected 135, 0 and 1, so a creation handler that never
  // ran fails all three checks.
  int seen_channel = -99, seen_started = -1, seen_pending = -1;
  app.Initialize();
  app.CreateForm(Form1, [&] {
    auto form = std::make_unique<TForm1>(app, platform, 135);
    // The form's own handler is copied before it is replaced. The wrapper captures that copy by
    // value because this local is gone once the factory returns, while the seen_ variables live
    // until the test ends.
    auto create = form->OnCreate;
    form->OnCreate = [&, create](fw::Control& sender) {
      seen_channel = ChannelId;
      seen_started = GameStarted;
      seen_pending = PlaceholderPending;
      // Called after the three values are recorded, so they show what the constructor left behind,
      // and the form still gets its normal creation work.
      create(sender);
    };
    return form;
  });
  EXPECT_EQ(seen_channel, 135);
  EXPECT_EQ(seen_started, 0);
  EXPECT_EQ(seen_pending, 1);
  EXPECT_EQ(app.MainForm(), Form1);
}

// One channel and the state expected after Start. The navigations are the complete list in order,
// and manual_box stands for Edit1 and Button1 together.
struct CreationCase {
  int channel;
  std::vector<std::string> navigations;
  bool manual_box;
  bool shortcut;
  const char* caption;
};

// LauncherTest already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class CreationTest : public LauncherTest, public ::testing::WithParamInterface<CreationCase> {};

TEST_P(CreationTest, OpensTheChannelsPageAndMakesTheShortcut) {
  const CreationCase& c = GetParam();
  Start(c.channel);
  // Compares the whole list, so an extra or reordered navigation fails too: channel 74 must stop
  // after the one about:blank.
  EXPECT_EQ(LauncherBrowser().CallsOf("Navigate"), c.navigations);
  EXPECT_EQ(Form1->Edit1.Visible(), c.manual_box);
  EXPECT_EQ(Form1->Button1.Visible(), c.manual_box);
  EXPECT_EQ(links.Links().size(), c.shortcut ? 1u : 0u);
  EXPECT_EQ(Form1->Caption(), c.caption);
  // The launcher's filter holds the hook: a right-click in its page is dropped, one on the
  // form's own surface passes.
  const fw::WindowHandle page = backend.NewChildHandle(Form1->WebBrowser1->Handle());
  // Post answers true when the filter took the message and false when the message goes on to its
  // window.
  EXPECT_TRUE(backend.Post(fw::Message{page, fw::WM_RBUTTONDOWN, 0, 0, 0}));
  EXPECT_FALSE(backend.Post(fw::Message{Form1->Handle(), fw::WM_RBUTTONDOWN, 0, 0, 0}));
}

// Channels 135 and 974 load a blank page and then their login page, and 974 alone expects another
// caption. Channel 0 stays blank and shows the manual box; 74 and -1 stop after the blank page.
// Channel 17 has a suffix added to its address, ten zeros here, where the test sets no adapters.
// Channel 40 is the one case without a shortcut.
INSTANTIATE_TEST_SUITE_P(
    Channels, CreationTest,
    ::testing::Values(
        CreationCase{
            135, {"Navigate(about:blank)", "Navigate(" + Login(135) + ")"}, false, true, "Vornhal"},
        CreationCase{0, {"Navigate(about:blank)", "Navigate(about:blank)"}, true, true, "Vornhal"},
        CreationCase{74, {"Navigate(about:blank)"}, false, true, "Vornhal"},
        CreationCase{-1, {"Navigate(about:blank)"}, false, true, "Vornhal"},
        CreationCase{974,
                     {"Navigate(about:blank)", "Navigate(" + Login(974) + ")"},
                     false,
                     true,
                     "Talvoren"},
        CreationCase{17,
                     {"Navigate(about:blank)", "Navigate(" + Login(17) + "0000000000)"},
                     false,
                     true,
                     "Vornhal"},
        CreationCase{40,
                     {"Navigate(about:blank)", "Navigate(" + Login(40) + ")"},
                     false,
                     false,
                     "Vornhal"}));

TEST_F(LauncherTest, Channel17AppendsTheFirstAdaptersAddress) {
  // Each entry is an adapter number followed by its six address bytes. Two adapters are needed to
  // show that the login address uses the first and not the last.
  netbios.SetAdapters({{3, {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E}}, {4, {1, 2, 3, 4, 5, 6}}});
  Start(17);
  // The bytes become two uppercase hex digits each, so 0x00, 0x1A, 0x2B give 001A2B, and the line
  // end that GetOneMac adds stays in the address.
  EXPECT_EQ(LauncherBrowser().CallsOf("Navigate").back(),
            "Navigate(" + Login(17) + "001A2B3C4D5E\n)");
  // The argument is the adapter's number, not its position in the list: 4 picks the second entry,
  // and its byte 1 is padded to 01.
  EXPECT_EQ(Form1->GetOneMac(4), "010203040506\n");
}

TEST_F(LauncherTest, ManualBoxNavigatesToExactlyWhatWasTyped) {
  Start(0);
  // The box is prefilled with channel 28's login address although the form runs as channel 0.
  EXPECT_EQ(Form1->Edit1.Text(), Login(28));
  EXPECT_EQ(Form1->Button1.Caption(), "刷新（GO）");
  // Empty and space-padded text would both change under trimming or validation, so they show that
  // the text is passed on untouched.
  for (const std::string& typed : {std::string(""), std::string("  not a url ")}) {
    LauncherBrowser().ClearCalls();
    Form1->Edit1.NotifyTextChanged(typed);
    Form1->Button1.NotifyClick();
    EXPECT_EQ(LauncherBrowser().CallsOf("Navigate"),
              std::vector<std::string>{"Navigate(" + typed + ")"});
  }
}

TEST_F(LauncherTest, DesignPlacesEveryControl) {
  Start(135);
  EXPECT_EQ(Form1->Bounds(), (fw::Rect{360, 125, 1134, 691}));
  EXPECT_EQ(Form1->Panel1.Bounds(), (fw::Rect{370, 195, 675, 360}));
  EXPECT_EQ(Form1->WebBrowser1->Bounds(), (fw::Rect{-2, -2, 681, 366}));
  EXPECT_EQ(Form1->Panel_CloseBtn.Bounds(), (fw::Rect{1050, 60, 36, 36}));
  EXPECT_EQ(Form1->Btn_YXGW_Panel.Bounds(), (fw::Rect{448, 119, 130, 60}));
  EXPECT_EQ(Form1->Btn_KSCZ_Panel.Bounds(), (fw::Rect{594, 119, 130, 60}));
  EXPECT_EQ(Form1->Panel2.Bounds(), (fw::Rect{741, 119, 130, 60}));
  EXPECT_EQ(Form1->Panel3.Bounds(), (fw::Rect{888, 120, 130, 60}));
  EXPECT_FALSE(Form1->icon.Visible());
  EXPECT_EQ(Form1->Label1.Caption(), std::string("version ") + VORNHAL_VERSION);  // the build's
  // The complete log is compared, so setting the transparent colour a second time would fail as
  // well.
  EXPECT_EQ(
      backend.LogOf("Form1.SetTransparentColor"),
      std::vector<std::string>{"Form1.SetTransparentColor(1," + std::to_string(fw::clBlue) + ")"});
}

TEST_F(LauncherTest, TabOrderFollowsTheDesign) {
  Start(0);  // the manual address box and its button shown
  struct Expected {
    fw::Control* control;
    int order;
  } design[] = {
      {&Form1->Panel1, 0},         {&Form1->Panel_CloseBtn, 1}, {&Form1->Btn_YXGW_Panel, 2},
      {&Form1->Btn_KSCZ_Panel, 3}, {&Form1->Panel2, 4},         {&Form1->Panel3, 5},
      {&Form1->Edit1, 6},          {&Form1->Button1, 7},
  };
  std::vector<fw::Control*> chain;
  std::string names;
  for (const Expected& e : design) {
    EXPECT_EQ(e.control->TabOrder(), e.order) << e.control->Name();
    chain.push_back(e.control);
    // Builds the comma-separated form the backend logs, with the comma before every name but the
    // first: Panel1,Panel_CloseBtn and so on.
    names += (names.empty() ? "" : ",") + e.control->Name();
  }
  EXPECT_EQ(Form1->TabChain(), chain);
  // The pictures and the label take no focus.
  for (fw::Control* control :
       {static_cast<fw::Control*>(&Form1->Label1), static_cast<fw::Control*>(&Form1->Image1),
        static_cast<fw::Control*>(&Form1->icon)}) {
    EXPECT_EQ(control->TabOrder(), -1) << control->Name();
  }
  // The native window got the whole chain.
  const auto chains = backend.LogOf("Form1.SetFocusChain");
  // An ASSERT, because calling back() on an empty vector in the next check would be undefined.
  ASSERT_FALSE(chains.empty());
  // The chain may be sent more than once during start-up; the last one is what the native window
  // is left with.
  EXPECT_EQ(chains.back(), "Form1.SetFocusChain(" + names + ")");
}

TEST_F(LauncherTest, HitTestMovesFromTheSurfaceAndSizesInTheTwoPixelBands) {
  // Points are in screen coordinates. The window at 360,125 ends at x = 360 + 1134 = 1494 and y =
  // 125 + 691 = 816, so the sizing bands are x 1492 to 1493 and y 814 to 815. The left and top
  // edges have no band: the corner 360,125 drags the window. At left -1500 the right edge is -366,
  // so -368 is the first sizing column, which works only if coordinates stay signed.
  struct Case {
    fw::Rect window;
    int x, y;
    std::intptr_t expected;
  } cases[] = {
      {{360, 125, 1134, 691}, 1492, 814, fw::HTBOTTOMRIGHT},  // both bands
      {{360, 125, 1134, 691}, 1492, 400, fw::HTRIGHT},        // x = L + W - 2
      {{360, 125, 1134, 691}, 1491, 400, fw::HTCAPTION},      // x = L + W - 3
      {{360, 125, 1134, 691}, 800, 814, fw::HTBOTTOM},
      {{360, 125, 1134, 691}, 360, 125, fw::HTCAPTION},
      {{360, 125, 1134, 691}, 359, 400, fw::HTCLIENT},  // outside: default processing
      // A window on a monitor left of and above the primary one is still dragged.
      {{-1500, -800, 1134, 691}, -1400, -700, fw::HTCAPTION},
      {{-1500, -800, 1134, 691}, -368, -700, fw::HTRIGHT},
  };
  Start(135);
  for (const Case& c : cases) {
    Form1->SetBounds(c.window.left, c.window.top, c.window.width, c.window.height);
    EXPECT_EQ(Form1->HitTest(c.x, c.y), c.expected) << c.x << "," << c.y;
  }
}

TEST_F(LauncherTest, CloseButtonStopsThePageAndEndsTheLoopWithoutAQuestion) {
  Start(135);
  app.Run();
  // Run has returned with the backend's loop still marked as running. Without this check, the
  // false expected after the click could mean that the loop never started.
  ASSERT_TRUE(backend.LoopRunning());
  Form1->GraphicControl11.NotifyMouseUp(fw::MouseButton::Left, {}, 10, 10);
  EXPECT_EQ(LauncherBrowser().CallsOf("Stop"), std::vector<std::string>{"Stop"});
  EXPECT_FALSE(backend.LoopRunning());
  EXPECT_TRUE(app.IsDestroying());
  EXPECT_TRUE(backend.Questions().empty());
}

TEST_F(LauncherTest, KeyFilterDropsCtrlNAndRightClicksInThePage) {
  Start(135);
  // The same messages go to a child window of the browser and to the form's own surface, so a
  // different answer can come only from the target.
  const fw::WindowHandle page = backend.NewChildHandle(Form1->WebBrowser1->Handle());
  const fw::WindowHandle surface = Form1->Handle();
  const auto key = [&](std::uintptr_t vk, std::intptr_t lparam = 0) {
    return backend.Post(fw::Message{page, fw::WM_KEYDOWN, vk, lparam, 0});
  };
  EXPECT_FALSE(key(fw::VK_N));
  // Key state is held by the backend, not carried in the message, and stays set until changed.
  // Ctrl is therefore down for every later key in this test, including the 'M' that must pass.
  backend.SetKeyDown(fw::VK_CONTROL, true);
  EXPECT_TRUE(key(fw::VK_N));
  backend.SetKeyDown(fw::VK_SHIFT, true);
  // Holding Shift as well does not exempt the key.
  EXPECT_TRUE(key(fw::VK_N));
  // Bit 31 of lparam marks a key going up, so the filter lets it through even with Ctrl held.
  EXPECT_FALSE(key(fw::VK_N, static_cast<std::intptr_t>(0x80000000u)));  // transition bit set
  EXPECT_FALSE(key('M'));
  for (std::uint32_t msg : {fw::WM_CONTEXTMENU, fw::WM_NCRBUTTONDOWN, fw::WM_NCRBUTTONDBLCLK,
                            fw::WM_RBUTTONDOWN, fw::WM_RBUTTONDBLCLK}) {
    EXPECT_TRUE(backend.Post(fw::Message{page, msg, 0, 0, 0})) << msg;
    EXPECT_FALSE(backend.Post(fw::Message{surface, msg, 0, 0, 0})) << msg;
  }
  // The button's release is not among the dropped messages, even inside the page.
  EXPECT_FALSE(backend.Post(fw::Message{page, fw::WM_RBUTTONUP, 0, 0, 0}));
}

TEST_F(LauncherTest, LinkButtonsOfAShellChannelGoToTheDefaultHandler) {
  Start(135);
  const channels::ChannelRow& row = *channels::FindChannelRow(135);
  TGraphicControl1* buttons[] = {&Form1->GraphicControl12, &Form1->GraphicControl13,
                                 &Form1->GraphicControl14, &Form1->GraphicControl15};
  std::vector<std::string> expected;
  // The second round shows that a link opens again on every click. Eight addresses are expected,
  // in slot order, twice over.
  for (int round = 0; round < 2; ++round) {
    for (int slot = 0; slot < 4; ++slot) {
      buttons[slot]->NotifyMouseUp(fw::MouseButton::Left, {}, 5, 5);
      expected.emplace_back(row.LinkActions[slot].Address);
    }
  }
  EXPECT_EQ(shell.Opened(), expected);
  EXPECT_TRUE(LauncherBrowser().CallsOf("RunScript").empty());
}

TEST_F(LauncherTest, LinkKindsPerChannel) {
  Start(121);
  Form1->RunLinkAction(channels::LinkSlot::TopUp);
  Form1->RunLinkAction(channels::LinkSlot::Forum);
  const channels::ChannelRow& row = *channels::FindChannelRow(121);
  // Comparing the whole list also proves that the Forum link, run just before, did not reach the
  // shell.
  EXPECT_EQ(shell.Opened(),
            std::vector<std::string>{std::string(row.Link(channels::LinkSlot::TopUp).Address)});
  // Start-up has already navigated, so only the last call belongs to the Forum link.
  EXPECT_EQ(LauncherBrowser().CallsOf("Navigate").back(),
            "Navigate(" + std::string(row.Link(channels::LinkSlot::Forum).Address) + ")");
}

// The browser opens the window itself, with the features window.open would have had: the page
// shown cannot refuse it, and it needs no document. Every click opens a further window.
TEST_F(LauncherTest, ScriptLinksOpenTheirAddressInAWindowOfTheProgram) {
  Start(1);
  LauncherBrowser().ClearCalls();
  Form1->RunLinkAction(channels::LinkSlot::CustomerService);
  Form1->RunLinkAction(channels::LinkSlot::CustomerService);
  const std::string address(
      channels::FindChannelRow(1)->Link(channels::LinkSlot::CustomerService).Address);
  const std::string open = "OpenWindow(" + address +
                           ",channelmode=1,resizable=yes,toolbar=no,menubar=no,titlebar=no,"
                           "scrollbars=yes)";
  // Calls holds every kind of browser call, so this also rules out a Navigate or RunScript beside
  // the two windows.
  EXPECT_EQ(LauncherBrowser().Calls(), (std::vector<std::string>{open, open}));
  EXPECT_TRUE(shell.Opened().empty());
}

// Row 58's customer-service link is a messenger's contact address: no page shows it, so it goes
// to the desktop's handler, while the row's web links still open from the page.
TEST_F(LauncherTest, AMessengerLinkGoesToTheDesktopHandler) {
  Start(58);
  LauncherBrowser().Complete(Login(58));
  LauncherBrowser().ClearCalls();
  Form1->RunLinkAction(channels::LinkSlot::CustomerService);
  EXPECT_EQ(shell.Opened(), std::vector<std::string>{"chat://contact/?uin=800012345"});
  EXPECT_TRUE(LauncherBrowser().CallsOf("RunScript").empty());
  Form1->RunLinkAction(channels::LinkSlot::TopUp);
  EXPECT_EQ(LauncherBrowser().CallsOf("OpenWindow").size(), 1u);
  // Still the one messenger address: the TopUp link opened a browser window and did not go to the
  // shell as well.
  EXPECT_EQ(shell.Opened().size(), 1u);
}

// A clicked advertisement's top navigation: either window hands the address to the desktop's
// browser, unasked, and shows nothing of it itself.
TEST_F(LauncherTest, AClickedAdvertisementsAddressGoesToTheDesktopsBrowser) {
  Start(135);
  LauncherBrowser().ClearCalls();
  GameBrowser().ClearCalls();
  LauncherBrowser().DesktopAddress("http://ads.example/land");
  GameBrowser().DesktopAddress("https://ads.example/other");
  EXPECT_TRUE(backend.Questions().empty());
  EXPECT_EQ(shell.Opened(),
            (std::vector<std::string>{"http://ads.example/land", "https://ads.example/other"}));
  EXPECT_TRUE(LauncherBrowser().Calls().empty());
  EXPECT_TRUE(GameBrowser().Calls().empty());
}

// A click in either window's page on another program's address: asked first, naming the site,
// the address without its query and the program, handed to the desktop only on Yes; an address
// no program opens is only reported; a file: address never goes anywhere.
TEST_F(LauncherTest, ClickedAddressesOfOtherProgramsGoToTheDesktopAfterAYes) {
  Start(135);
  shell.SetProgram("mailto", "Mail Writer");
  shell.SetProgram("chat", "Chatter");
  // The answer is queued before the address arrives, because the question is asked and answered
  // inside that call.
  backend.QueueAnswer(fw::BoxResult::No);
  LauncherBrowser().ExternalAddress("mailto:service@partner.example?subject=ticket-1",
                                    "http://partner.example");
  EXPECT_EQ(backend.Questions(),
            std::vector<std::string>{"提示|partner.example 要用“Mail Writer”打开：\n"
                                     "mailto:service@partner.example\n\n是否打开外部程序？"});
  EXPECT_TRUE(shell.Opened().empty());

  backend.QueueAnswer(fw::BoxResult::Yes);
  LauncherBrowser().ExternalAddress("mailto:service@partner.example", "http://partner.example");
  backend.QueueAnswer(fw::BoxResult::Yes);
  GameBrowser().ExternalAddress("chat://contact/?uin=1", "https://ads.example");
  GameBrowser().ExternalAddress("file:///home/player/.bashrc");
  // One No and two Yes answers make three; the file: address in between added no question.
  EXPECT_EQ(backend.Questions().size(), 3u);
  EXPECT_EQ(backend.Questions().back(),
            "提示|ads.example 要用“Chatter”打开：\nchat://contact/\n\n是否打开外部程序？");
  EXPECT_EQ(shell.Opened(),
            (std::vector<std::string>{"mailto:service@partner.example", "chat://contact/?uin=1"}));

  // No program for the scheme: said so, nothing asked, nothing opened.
  GameBrowser().ExternalAddress("unknown-app:open?id=7");
  EXPECT_EQ(backend.Questions().size(), 3u);
  // No site was passed with this address, so the message names the page in general words where a
  // site would stand.
  EXPECT_EQ(backend.ErrorBoxes(),
            std::vector<std::string>{"本页面 要打开的地址没有程序可以打开：\nunknown-app:open"});
  EXPECT_EQ(shell.Opened().size(), 2u);
}

TEST_F(LauncherTest, ChannelsWithoutARowHaveDeadLinks) {
  for (int channel : {0, 74}) {
    SystemFixture other;
    other.Start(channel);
    other.LauncherBrowser().Complete("about:blank");
    // Start-up itself navigates, so the log is emptied here; the checks below need it to hold link
    // actions alone.
    other.LauncherBrowser().ClearCalls();
    for (int slot = 0; slot < 4; ++slot)
      Form1->RunLinkAction(static_cast<channels::LinkSlot>(slot));
    EXPECT_TRUE(other.LauncherBrowser().Calls().empty()) << channel;
    EXPECT_TRUE(other.shell.Opened().empty()) << channel;
  }
}

}  // namespace
