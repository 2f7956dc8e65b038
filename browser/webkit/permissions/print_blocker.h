// Keeps a page's print() from opening the print dialog: nothing a launcher or a game shows needs
// one, and a page printing in a loop would keep a modal dialog over the program's windows. Each
// view traces the first refusal of a page load.
#pragma once

#include <webkit2/webkit2.h>

#include "glib/signal_connection.h"

namespace browser {

class PrintBlocker {
 public:
  explicit PrintBlocker(WebKitWebView* view);
  PrintBlocker(const PrintBlocker&) = delete;
  PrintBlocker& operator=(const PrintBlocker&) = delete;

 private:
  static gboolean OnPrint(WebKitWebView* view, WebKitPrintOperation* operation, gpointer self);
  static void OnLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer self);

  bool traced_ = false;
  glib::SignalConnection print_;
  glib::SignalConnection load_;
};

}  // namespace browser
