// The launcher's entry point: reads the command line, opens the display, puts the platform
// together (GTK windows, WebKit views, Linux services, optionally the demo partner) and runs
// the start-up sequence.
#include <glib.h>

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
#include "app/outside_requests.h"
#include "app/startup.h"
#include "browser/webkit/page_end/end_context_pages.h"
#include "browser/webkit/page_end/network_process_watch.h"
#include "browser/webkit/web_context.h"
#include "browser/webkit/webkit_browser_factory.h"
#include "demo/demo_server.h"
#include "framework/gtk/gtk_backend.h"
#include "launcher/enter_form.h"
#include "os/app_identity.h"
#include "os/code_page.h"
#include "os/linux/data_folder_watch.h"
#include "os/linux/exit_signals.h"
#include "os/linux/graphics_environment.h"
#include "os/linux/linux_netbios.h"
#include "os/linux/linux_shell.h"
#include "os/linux/linux_shell_links.h"
#include "os/linux/log_trace.h"
#include "os/linux/monotonic_clock.h"
#include "os/linux/profile_door.h"
#include "os/linux/profile_locks.h"
#include "os/platform.h"
#include "os/profile_slot.h"
#include "os/webkit/website_data_cache.h"

#ifndef VORNHAL_VERSION
#error "VORNHAL_VERSION is the CMake project version, set by the build"
#endif

namespace {

// A named profile's launcher may be starting or ending while a second start knocks: the knock
// is tried again this many times, a tenth of a second apart, before the start gives up.
constexpr int kKnockAttempts = 50;

constexpr const char* kUnwritableTitle = "提示";
constexpr const char* kUnwritableNotice = "无法保存游戏数据：磁盘已满或没有写入权限。";

}  // namespace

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
  // Every running launcher has data folders of its own; a named profile that already runs is
  // brought to the front instead.
  os::ProfileLocks profile_locks;
  os::ProfileChoice profile;
  for (int attempt = 0;; ++attempt) {
    profile = os::ChooseProfile(line.profile, g_get_user_data_dir(), g_get_user_cache_dir(),
                                profile_locks);
    if (profile.outcome != os::ProfileChoice::Outcome::Running) break;
    const os::ProfileDoor::KnockResult knock =
        os::ProfileDoor::Knock(os::ProfileDoor::SocketPath(line.profile));
    if (knock == os::ProfileDoor::KnockResult::Answered) return 0;
    if (knock == os::ProfileDoor::KnockResult::Silent || attempt == kKnockAttempts) {
      std::cerr << program << ": the profile '" << line.profile
                << "' is in use, and its launcher does not answer\n";
      return 1;
    }
    g_usleep(G_USEC_PER_SEC / 10);
  }
  if (profile.outcome == os::ProfileChoice::Outcome::NoSlot) {
    std::cerr << program << ": " << os::kMaxSlots << " launchers are running already\n";
    return 1;
  }
  os::ProfileDoor profile_door;
  if (!line.profile.empty()) {
    profile_door.Open(os::ProfileDoor::SocketPath(line.profile), [] { BringProgramToFront(); });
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
  const std::shared_ptr<browser::WebContext> web_context =
      std::make_shared<browser::WebContext>(profile.place.data_dir, profile.place.cache_dir);
  // A data folder that cannot be written (at start-up, or a disk that fills) is said once.
  os::DataFolderWatch data_folders({profile.place.data_dir, profile.place.cache_dir}, [&backend] {
    backend.ShowErrorBox(kUnwritableTitle, kUnwritableNotice);
  });
  // When the engine's network process ends, the pages end with it and say so.
  browser::NetworkProcessWatch network_watch(
      [&web_context] { browser::EndContextPages(web_context->Context()); });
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
  platform.profile_label = profile.place.label;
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
  os::ExitSignals exit_signals([&app, &process] { EndProgram(app, process); });
  return RunLauncher(app, platform, channel);
}
