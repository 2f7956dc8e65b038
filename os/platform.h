// Everything the system's windows are given of the platform, in one place. The product fills
// it with the Linux services and the WebKit browser factory; tests with fakes.
#pragma once

#include <array>
#include <string>

namespace browser {
class BrowserFactory;
}

namespace os {

class Shell;
class NetbiosApi;
class CodePage;
class Clock;
class ProcessExit;
class ShellLinks;
class UrlCache;
class Trace;

struct Platform {
  browser::BrowserFactory* browsers = nullptr;
  Shell* shell = nullptr;
  NetbiosApi* netbios = nullptr;
  const CodePage* code_page = nullptr;
  Clock* clock = nullptr;
  ProcessExit* process = nullptr;
  ShellLinks* shell_links = nullptr;
  UrlCache* url_cache = nullptr;
  Trace* trace = nullptr;
  // Folder holding the pictures (PNG files) of the windows.
  std::string assets_dir;
  // Partner addresses used instead of the channel table's, when not empty: the demo partner
  // (--demo) or a partner page given on the command line (--login-page). The link kinds stay
  // the channel's.
  std::string login_page_override;
  std::array<std::string, 4> link_overrides;
  // The profile the program runs on, as its windows' titles show it ("2", a profile's name);
  // empty for the first unnamed profile, whose titles stay the program's own.
  std::string profile_label;
  // Whether the game window's page is drawn with the engine's hardware acceleration: off on a
  // software GL stack (os/game_drawing.h).
  bool game_hardware_acceleration = true;
};

}  // namespace os
