// Keeps the engine's own context menu from opening in a view.
#pragma once

#include <webkit2/webkit2.h>

#include "glib/signal_connection.h"

namespace browser {

// The menu stays suppressed while the returned connection lives.
glib::SignalConnection SuppressContextMenu(WebKitWebView* view);

}  // namespace browser
