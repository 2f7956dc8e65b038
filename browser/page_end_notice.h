// What a window says over a page that ended or did not load: what happened, in the player's
// words, then which keys bring the page back. One wording for the launcher, the game window and
// the page windows; each names its page and its keys.
#pragma once

#include <string>

#include "browser/embedded_browser.h"

namespace browser {

// The keys that load the page again: F5 alone, or F5 and the game window menu's "刷新".
enum class RetryKeys { F5, F5OrMenu };

// page: how the player calls the page that ended ("登录页面", "游戏页面").
std::string PageEndNotice(PageEnd why, const std::string& page, RetryKeys keys);

}  // namespace browser
