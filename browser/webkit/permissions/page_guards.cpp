/*
 * Hands the one view to all four guards, in member order.
 */
#include "browser/webkit/permissions/page_guards.h"

namespace browser {

PageGuards::PageGuards(WebKitWebView* view)
    : dialogs_(view), print_(view), pings_(view), certificates_(view) {}

}  // namespace browser
