#include "browser/webkit/permissions/page_guards.h"

namespace browser {

PageGuards::PageGuards(WebKitWebView* view, ScreenNotice* announcement, bool game_page)
    : dialogs_(view), print_(view), pings_(view), certificates_(view) {
  if (announcement) screen_.emplace(view, *announcement, game_page);
}

}  // namespace browser
