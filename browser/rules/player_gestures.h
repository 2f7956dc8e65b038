// What one click or key of the player may start. Each press inside a document (the page
// reporter sees it in the document's own frame, as the engine delivers it: no script can make
// one) is one gesture, good for one thing a page starts (a window, or a top navigation taken
// to the desktop's browser) within kGestureLifetimeMs, and only for a document of the site it
// landed in: a click in the top page gives nothing to an advertisement frame of another site,
// and a click in the advertisement nothing to the top page.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "browser/rules/navigation_origin.h"

namespace browser {

// How long a press stays good for what it may start, in milliseconds.
inline constexpr std::int64_t kGestureLifetimeMs = 5000;

class PlayerGestures {
 public:
  // The player pressed a key or a button in a document of site (empty: of no site) at now.
  // A newer press takes the place of one not spent yet.
  void Pressed(std::string site, std::int64_t now_ms);
  // Spends the press for something a navigation from origin starts at now: true when a press
  // not yet spent and not too old landed in a document of the site that started it (the top
  // page's site for the top page's own). Every call forgets the press that was there.
  bool Spend(const NavigationOrigin& origin, std::int64_t now_ms);

 private:
  struct Press {
    std::string site;
    std::int64_t at_ms = 0;
  };
  std::optional<Press> press_;
};

// What becomes of a navigation of the top document that a page started.
enum class TopNavigation {
  Take,       // the top page's own, a frame's of its site, or the program's: it goes ahead
  ToDesktop,  // a frame of another site after the player's press in it: the desktop's browser
  Refuse,     // a frame of another site, or of none, on its own
};

// The answer for a top navigation from origin; gesture: whether a press in the frame that
// started it was spent for it (PlayerGestures::Spend) and the engine marked it as the player's.
TopNavigation DecideTopNavigation(const NavigationOrigin& origin, bool gesture);

// Whether origin is a document of another site than the top page's (or of none).
bool FromAStranger(const NavigationOrigin& origin);

}  // namespace browser
