// Which document of a game page may take the whole screen or the pointer: a document of the game
// page's own site, and a frame the game page itself let do it (its <iframe> carries
// allowfullscreen or allow="fullscreen", which the engine reports to the frame as
// document.fullscreenEnabled). A frame that only another site's frame let do it gets nothing.
// The pointer is taken by the same documents: a game in a frame needs both.
#pragma once

#include <string>

namespace browser {

// What a document that took the screen or the pointer says of itself; the sites as SiteOf
// gives them.
struct ScreenTaker {
  std::string site;         // the document's own site ("" for an opaque origin)
  std::string parent_site;  // the site of the document its frame is in; "" for the top document
  bool allowed_by_parent = false;  // its frame element lets it take the screen
};

// Whether taker may keep the screen (or the pointer) of the game page of game_site.
bool MayTakeScreen(const ScreenTaker& taker, const std::string& game_site);

}  // namespace browser
