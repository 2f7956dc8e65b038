// The launcher's launch-address recogniser with the code-page conversion it works through:
// random addresses reach the launcher's before-navigate and navigate-complete handlers in a
// GBK, UTF-8 or ASCII locale, for channels with each way of handing the game over.
//
// Checked on every input: the navigation is cancelled exactly when the address (in the code
// page) holds the channel's marker; it hands over (hides the launcher, shows the game window)
// exactly when it comes from the top page and its game address is an absolute web address;
// every text the conversion hands back is valid UTF-8; the ASCII code page gives only 7-bit
// bytes; UTF-8 text survives a round trip unchanged.
#include <fuzzer/FuzzedDataProvider.h>
#include <glib.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "browser/fake/fake_browser.h"
#include "browser/rules/address_scheme.h"
#include "game/game_form.h"
#include "launcher/enter_form.h"
#include "os/code_page.h"
#include "tests/fuzz/fuzz_checks.h"
#include "tests/unit/fixtures/system_fixture.h"

namespace {

using fuzz_checks::Require;
using fuzz_checks::ValidUtf8;

constexpr const char* kCharsets[] = {"GBK", "UTF-8", "ANSI_X3.4-1968"};
// 17 hands over on "client=pc"; the others on "lient://loadgame|" or "openmode=1"; 887 and 974
// change the game window's menus on the way.
constexpr int kChannels[] = {17, 135, 887, 974};

// The launcher and the game window of the unit tests' fixture, made once per code page and
// channel and reused: the recogniser keeps no state beyond what Reset puts back.
struct System {
  System(const char* charset, int channel) : fixture(charset), channel(channel) {
    // A question the harness did not expect ends the run (the backend's own answer to it).
    fixture.backend.OnUnexpectedQuestion = nullptr;
    fixture.Start(channel);
    launcher = Form1;
    game = Form2;
  }

  // Points the process-wide state at this system, with the login page showing.
  void Reset() {
    Form1 = launcher;
    Form2 = game;
    ChannelId = channel;
    GameStarted = 0;
    PlaceholderPending = 0;
    launcher->Show();
    game->Hide();
    fixture.LauncherBrowser().ClearCalls();
    fixture.GameBrowser().ClearCalls();
    fixture.backend.ClearLog();
    fixture.trace.lines.clear();
  }

  testing_support::SystemFixture fixture;
  int channel;
  TForm1* launcher = nullptr;
  TForm2* game = nullptr;
};

System& SystemFor(std::size_t charset, std::size_t channel) {
  static std::map<std::pair<std::size_t, std::size_t>, std::unique_ptr<System>> systems;
  auto& system = systems[{charset, channel}];
  if (!system) system = std::make_unique<System>(kCharsets[charset], kChannels[channel]);
  return *system;
}

bool Contains(const std::string& text, const char* marker) {
  return text.find(marker) != std::string::npos;
}

void CheckConversion(const os::CodePage& code_page, std::size_t charset, const std::string& text) {
  const std::string ansi = code_page.ToAnsi(text);
  const std::string back = code_page.FromAnsi(ansi);
  Require(ValidUtf8(back), "FromAnsi gives UTF-8");
  Require(ValidUtf8(code_page.FromAnsi(text)), "FromAnsi of any bytes gives UTF-8");
  if (charset == 2) {
    for (const char c : ansi) Require(static_cast<unsigned char>(c) < 0x80, "ASCII stays 7-bit");
  }
  if (charset == 1 && ValidUtf8(text)) Require(back == text, "UTF-8 round trip");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const std::size_t charset = input.ConsumeIntegralInRange<std::size_t>(0, 2);
  const std::size_t channel = input.ConsumeIntegralInRange<std::size_t>(0, 3);
  const bool completed = input.ConsumeBool();
  browser::NavigationRequest request;
  // From the top page, or from a frame of another site.
  request.origin.top_page = input.ConsumeBool();
  request.origin.top_site = "https://login.example";
  request.origin.site = "https://ads.example";
  request.method = input.ConsumeBool() ? "POST" : "GET";
  request.headers = input.ConsumeRandomLengthString(256);
  request.url = input.ConsumeRemainingBytesAsString();

  System& system = SystemFor(charset, channel);
  system.Reset();
  CheckConversion(system.fixture.code_page, charset, request.url);

  const std::string ansi = system.fixture.code_page.ToAnsi(request.url);
  const bool client_pc = Contains(ansi, "client=pc");
  const bool load_game = Contains(ansi, "lient://loadgame|");
  const bool open_mode = Contains(ansi, "openmode=1");
  const bool channel_17 = kChannels[channel] == 17;

  // The game address each road would hand over: the address cut by 18 bytes, or all of it.
  const std::string cut_game =
      system.fixture.code_page.FromAnsi(ansi.size() > 18 ? ansi.substr(18) : "");
  const std::string whole_game = system.fixture.code_page.FromAnsi(ansi);

  if (completed) {
    // The navigate-complete check catches a loadgame address that got through, whatever the
    // channel: the top page's own, so only the game address counts.
    system.fixture.LauncherBrowser().NavigateComplete(request.url);
    const bool handed = load_game && browser::IsAbsoluteWebAddress(cut_game);
    Require(system.game->Visible() == handed, "navigate-complete hands over on loadgame");
    Require(system.launcher->Visible() == !handed, "navigate-complete hides the launcher");
    return 0;
  }

  const bool cancel = system.fixture.LauncherBrowser().PageNavigates(request);
  const bool expected = channel_17 ? client_pc : (load_game || open_mode);
  Require(cancel == expected, "cancelled exactly on the channel's marker");
  const std::string& game = !channel_17 && load_game ? cut_game : whole_game;
  const bool handed = expected && request.origin.top_page && browser::IsAbsoluteWebAddress(game);
  Require(GameStarted == (handed ? 1 : 0), "GameStarted follows the hand-over");
  Require(system.launcher->Visible() == !handed, "the launcher hides on hand-over");
  Require(system.game->Visible() == handed, "the game window shows on hand-over");
  Require(system.fixture.trace.lines.size() == (expected && !handed ? 1u : 0u),
          "a refused launch address is traced");
  if (handed) {
    const auto game_calls = system.fixture.GameBrowser().CallsOf("Navigate");
    Require(game_calls.size() == 1, "the game window navigates once");
    const std::string& pending = system.fixture.GameBrowser().PendingURL().value_or("");
    Require(ValidUtf8(pending), "the game address is UTF-8");
  }
  return 0;
}
