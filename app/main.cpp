// The launcher's entry point: reads the command line, opens the display, puts the platform
// together (GTK windows, WebKit views, Linux services, optionally the demo partner) and runs
// the start-up sequence.
#include <clocale>
#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/assets_dir.h"
#include "app/command_line.h"
#include "app/orderly_exit.h"
#include "app/startup.h"
#include "browser/webkit/web_context.h"
#include "browser/webkit/webkit_browser_factory.h"
#include "demo/demo_server.h"
#include "framework/gtk/gtk_backend.h"
#include "launcher/enter_form.h"
#include "os/app_identity.h"
#include "os/code_page.h"
#include "os/linux/graphics_environment.h"
#include "os/linux/linux_netbios.h"
#include "os/linux/linux_shell.h"
#include "os/linux/linux_shell_links.h"
#include "os/linux/log_trace.h"
#include "os/linux/monotonic_clock.h"
#include "os/platform.h"
#include "os/webkit/website_data_cache.h"

#ifndef VORNHAL_VERSION
#error "VORNHAL_VERSION is the CMake project version, set by the build"
#endif

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "");
  const std::string program = argc > 0 ? argv[0] : "vornhal";
  const CommandLine line = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (!line.error.empty()) {
    std::cerr << program << ": " << line.error << "\n" << UsageText(program);
    return 2;
  }
  if (line.help) {
    std::cout << UsageText(program);
    return 0;
  }
  if (line.version) {
    std::cout << "vornhal " << VORNHAL_VERSION << " (channel " << VORNHAL_CHANNEL << ")\n";
    return 0;
  }
  // The engine reads its renderer switches when it starts, and its helpers inherit them.
  const os::GameDrawing game_drawing = os::PrepareGraphicsEnvironment(line.safe_graphics);
  if (!fw::GtkBackend::Open(&argc, &argv, os::kWindowClass)) {
    std::cerr << program << ": cannot open the display (is DISPLAY set?)\n";
    return 1;
  }

  fw::GtkBackend backend(true);
  const std::string assets_dir = FindAssetsDir();
  // The launcher window's background is read on a second processor while the engine's context
  // is made, rather than on the UI thread while the web process starts.
  backend.PrefetchPictures({assets_dir + "/" + TForm1::kBackgroundFile});
  const std::shared_ptr<browser::WebContext> web_context = browser::WebContext::ForUser();
  browser::WebKitBrowserFactory browsers(web_context);
  os::LinuxShell shell;
  os::LinuxNetbios netbios;
  const os::CodePage code_page;
  os::MonotonicClock clock;
  OrderlyExit process;
  os::LinuxShellLinks shell_links;
  os::WebsiteDataCache url_cache(web_context->DataManager());
  os::LogTrace trace;

  os::Platform platform;
  platform.browsers = &browsers;
  platform.shell = &shell;
  platform.netbios = &netbios;
  platform.code_page = &code_page;
  platform.clock = &clock;
  platform.process = &process;
  platform.shell_links = &shell_links;
  platform.url_cache = &url_cache;
  platform.trace = &trace;
  platform.assets_dir = assets_dir;
  platform.game_hardware_acceleration = os::GameHardwareAcceleration(game_drawing);

  const std::int32_t channel = line.channel.value_or(VORNHAL_CHANNEL);
  std::optional<demo::DemoServer> demo_server;
  if (line.demo) {
    demo_server.emplace();
    if (!demo_server->Start()) {
      std::cerr << program << ": the demo partner could not listen on 127.0.0.1\n";
      return 1;
    }
    platform.login_page_override = demo_server->LoginPage(channel);
    platform.link_overrides = demo_server->LinkPages();
  }
  if (!line.login_page.empty()) platform.login_page_override = line.login_page;

  fw::Application app(backend);
  return RunLauncher(app, platform, channel);
}
