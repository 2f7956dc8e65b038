// The small browser game the demo partner serves as the game.
#pragma once

#include <string>
#include <string_view>

namespace demo {

// A page titled "Vornhal - 服务器 N" that fills its window without scrolling: a canvas where
// the hero (arrow keys or WASD) collects gems, with player, server and score shown above it.
// Enter pauses, Esc resumes. The body's data-state ("running" / "paused") and data-score
// attributes mirror the game for anyone inspecting the page. Gems are placed by a generator
// seeded with the server number, so a server always deals the same field for a window size.
std::string GamePage(int server, std::string_view user);

}  // namespace demo
