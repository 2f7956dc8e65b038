// A page window's failed loads: instead of the engine's error page the window shows the
// program's notice over its page (PageNotice), F5 loads the failed address again, and the page
// comes back by itself as FailedLoad rules (the network back, or once after a pause).
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <vector>

#include "browser/webkit/page_end/failed_load.h"
#include "browser/webkit/page_end/page_notice.h"
#include "glib/signal_connection.h"

namespace browser {

class PageWindowFailures {
 public:
  // view lies in overlay, inside window; all three outlive this object.
  PageWindowFailures(GtkWindow* window, GtkOverlay* overlay, WebKitWebView* view);
  PageWindowFailures(const PageWindowFailures&) = delete;
  PageWindowFailures& operator=(const PageWindowFailures&) = delete;

  bool NoticeShown() const { return notice_.Shown(); }

 private:
  static gboolean OnLoadFailed(WebKitWebView* view, WebKitLoadEvent event, char* uri, GError* error,
                               gpointer self);
  static void OnLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer self);
  static gboolean OnKey(GtkWidget* window, GdkEventKey* event, gpointer self);

  WebKitWebView* view_;
  PageNotice notice_;
  FailedLoad failed_;
  std::vector<glib::SignalConnection> signals_;  // last member: disconnected first
};

}  // namespace browser
