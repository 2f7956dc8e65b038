// Whether a view's page keeps its timers at their visible rate while its window is hidden or
// minimised. The engine slows a hidden page's timers (down to one a second, more with time);
// a game left behind the boss key must go on playing, its timers, fetches and sockets as when
// shown. Drawing still stops while hidden: the engine draws no frame for a page not shown.
#pragma once

#include <webkit2/webkit2.h>

namespace browser {

// Turns the engine's hidden-page timer throttling of settings off (keep) or back to the
// engine's default. Returns false when the engine has no such feature (before WebKitGTK 2.42).
bool KeepTimersWhileHidden(WebKitSettings* settings, bool keep);

}  // namespace browser
