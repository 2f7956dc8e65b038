// A page whose web process has ended (crash, memory limit, ended by the system, no answer):
// the window covers it with a notice and keeps it as lost until a page commits again. The page
// comes back by a fresh request for its address: when the player asks (F5, the menu), and on
// its own when its window is shown again, at most once per kAutoReloadPauseMs, so a page that
// keeps ending keeps its notice instead of being reloaded in a loop. An empty page (the address
// "about:blank" exactly, or none) has nothing to bring back; the window decides what replaces it.
#pragma once

#include <cstdint>
#include <string>

#include "browser/embedded_browser.h"

namespace browser {

class PageRecovery {
 public:
  // The least time between two reloads made on the program's own (clock ticks, milliseconds).
  static constexpr std::uint32_t kAutoReloadPauseMs = 30000;

  explicit PageRecovery(EmbeddedBrowser& browser) : browser_(browser) {}

  // The page ended: it is lost, and the notice (chosen by the window for the reason) covers it.
  void PageEnded(const std::string& notice);
  // A page committed: nothing is lost any more.
  void PageCommitted() { lost_ = false; }
  bool Lost() const { return lost_; }

  // The player asks for the lost page: a fresh request for its address. False when there is
  // nothing to bring back (no page lost, or an empty one).
  bool Reload();
  // The window was shown again at `now` (clock ticks): the lost page comes back on its own
  // unless the last such reload was less than kAutoReloadPauseMs ago. True when it reloaded.
  bool ReloadOnShow(std::uint32_t now);

 private:
  EmbeddedBrowser& browser_;
  bool lost_ = false;
  bool auto_reloaded_ = false;
  std::uint32_t last_auto_reload_ = 0;
};

}  // namespace browser
