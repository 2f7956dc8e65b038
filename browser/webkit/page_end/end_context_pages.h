// Ends the web processes of every page of one engine context: each view of it, in any window
// of the program (shown or hidden, the program's own and the pages' new windows), has its web
// process ended, and so reports its page as ended. Views of a page may run in more than one
// process; ending a process that another view's ending took already does nothing.
#pragma once

#include <webkit2/webkit2.h>

namespace browser {

void EndContextPages(WebKitWebContext* context);

}  // namespace browser
