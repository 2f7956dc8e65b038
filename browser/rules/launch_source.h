// Whether a launch address may hand the game over. Only a navigation of the top page, or of a
// frame of the top page's own site, hands over, and only when the game address it yields is an
// absolute http or https address: an advertisement frame from another site cannot take the
// player away, and no file:, data: or script address opens in the game window.
#pragma once

#include <string>

#include "browser/rules/navigation_origin.h"

namespace browser {

enum class LaunchVerdict {
  HandOver,
  // The navigation comes neither from the top page nor from a document of the top page's site.
  NotFromTheTopSite,
  // The game address is not an absolute http or https address.
  NotAWebGame,
};

LaunchVerdict CheckLaunch(const NavigationOrigin& origin, const std::string& game_address);

// Why a launch address was refused, for the trace.
const char* RefusalText(LaunchVerdict verdict);

}  // namespace browser
