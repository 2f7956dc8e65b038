/*
 * Connects a handler to the view's context-menu signal that answers TRUE, at which WebKitGTK opens
 * no menu; it uses no state, hence the null data.
 */
#include "browser/webkit/windows/context_menu_blocker.h"

namespace browser {

namespace {

gboolean OnContextMenu(WebKitWebView*, WebKitContextMenu*, GdkEvent*, WebKitHitTestResult*,
                       gpointer) {
  return TRUE;  // handled: no menu
}

}  // namespace

glib::SignalConnection SuppressContextMenu(WebKitWebView* view) {
  return glib::SignalConnection(view, "context-menu", G_CALLBACK(OnContextMenu), nullptr);
}

}  // namespace browser
