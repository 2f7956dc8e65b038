// The launcher and the game window on the headless backend, with a scripted browser and fake
// OS services, created in the start-up order for any channel.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "browser/fake/fake_browser.h"
#include "framework/application.h"
#include "framework/headless/headless_backend.h"
#include "game/game_form.h"
#include "launcher/enter_form.h"
#include "os/code_page.h"
#include "os/fakes/fake_netbios.h"
#include "os/fakes/fake_shell.h"
#include "os/fakes/fake_shell_links.h"
#include "os/fakes/memory_url_cache.h"
#include "os/fakes/recording_trace.h"
#include "os/platform.h"
#include "tests/unit/support/fake_services.h"
#include "tests/unit/support/png_fixture.h"
#include "tests/unit/support/unexpected_question.h"

namespace testing_support {

class SystemFixture {
 public:
  explicit SystemFixture(std::string charset = "UTF-8") : app(backend), code_page(charset) {
    FailOnUnexpectedQuestion(backend);
    platform.browsers = &browsers;
    platform.shell = &shell;
    platform.netbios = &netbios;
    platform.code_page = &code_page;
    platform.clock = &clock;
    platform.process = &exit;
    platform.shell_links = &links;
    platform.url_cache = &url_cache;
    platform.trace = &trace;
    platform.assets_dir = FixtureAssets();
    links.SetModuleFileName("/opt/vornhal/vornhal");
    links.SetFolder(os::SpecialFolder::DesktopDirectory, "/home/player/Desktop");
    links.SetFolder(os::SpecialFolder::Desktop, "/home/player/Desktop");
    links.SetFolder(os::SpecialFolder::Programs, "/home/player/.local/share/applications");
    links.SetFolder(os::SpecialFolder::Startup, "/home/player/.config/autostart");
  }
  ~SystemFixture() {
    Form1 = nullptr;
    Form2 = nullptr;
  }

  // Creates the launcher (running its creation handler) and then the game window.
  void Start(int channel) {
    app.Initialize();
    app.CreateForm(Form1, [&] { return std::make_unique<TForm1>(app, platform, channel); });
    app.CreateForm(Form2, [&] { return std::make_unique<TForm2>(app, platform); });
    Form1->Show();
  }

  browser::FakeBrowser& LauncherBrowser() {
    return static_cast<browser::FakeBrowser&>(*Form1->WebBrowser1);
  }
  browser::FakeBrowser& GameBrowser() {
    return static_cast<browser::FakeBrowser&>(*Form2->WebBrowser1);
  }

  fw::HeadlessBackend backend;
  fw::Application app;
  browser::FakeBrowserFactory browsers;
  os::FakeShell shell;
  os::FakeNetbios netbios;
  os::CodePage code_page;
  FakeClock clock;
  RecordingExit exit;
  os::FakeShellLinks links;
  os::MemoryUrlCache url_cache;
  os::RecordingTrace trace;
  os::Platform platform;
};

}  // namespace testing_support
