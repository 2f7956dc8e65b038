/*
 * Compares site strings exactly; an empty game site refuses everyone, even a taker whose site is
 * empty too.
 */
#include "browser/rules/screen_taking.h"

namespace browser {

bool MayTakeScreen(const ScreenTaker& taker, const std::string& game_site) {
  if (game_site.empty()) return false;
  if (taker.site == game_site) return true;
  return taker.allowed_by_parent && taker.parent_site == game_site;
}

}  // namespace browser
