// Keeps the engine's own context menu from opening in a view.
#pragma once

#include <webkit2/webkit2.h>

#include "browser/webkit/signal_connection.h"

namespace browser {

// The menu stays suppressed while the returned connection lives.
SignalConnection SuppressContextMenu(WebKitWebView* view);

}  // namespace browser
