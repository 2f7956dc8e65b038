// Whether a page gets the new window it asks for (window.open, a link or a form aimed at a new
// window): only right after the player did something in the page, and only a handful at once,
// so neither an advertisement nor a page's loop can cover the screen with windows.
#pragma once

#include <cstddef>
#include <string_view>

namespace browser {

// The most windows the pages of the program may have open at once.
inline constexpr std::size_t kMaxPageWindows = 8;

enum class NewWindowAnswer {
  Open,
  NoUserGesture,  // asked by a script or a frame on its own, not by a click or key of the player
  TooMany,        // kMaxPageWindows are already open
};

// The answer to a page's request for a new window; open_windows counts the windows pages (and
// the program's own links) have open now.
NewWindowAnswer DecideNewWindow(bool user_gesture, std::size_t open_windows);

// A short reason for the trace of a refusal; "" for Open.
std::string_view RefusalReason(NewWindowAnswer answer);

}  // namespace browser
