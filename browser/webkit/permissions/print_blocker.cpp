/*
 * Answers the view's print signal and logs the refusal once per page load. The two handlers share
 * traced_: OnPrint sets it, and a committed load clears it.
 */
#include "browser/webkit/permissions/print_blocker.h"

#include "glib/trace_address.h"

namespace browser {

PrintBlocker::PrintBlocker(WebKitWebView* view)
    : print_(view, "print", G_CALLBACK(OnPrint), this),
      load_(view, "load-changed", G_CALLBACK(OnLoadChanged), this) {}

gboolean PrintBlocker::OnPrint(WebKitWebView* view, WebKitPrintOperation*, gpointer self) {
  auto* blocker = static_cast<PrintBlocker*>(self);
  if (!blocker->traced_) {
    blocker->traced_ = true;
    const char* address = webkit_web_view_get_uri(view);
    g_message("print() of %s not done: the program prints nothing",
              glib::TraceAddress(address ? address : "").c_str());
  }
  return TRUE;  // handled: no dialog, nothing printed
}

void PrintBlocker::OnLoadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer self) {
  // Committed rather than started: until then the old page is still in place and may call print()
  // again.
  if (event == WEBKIT_LOAD_COMMITTED) static_cast<PrintBlocker*>(self)->traced_ = false;
}

}  // namespace browser
