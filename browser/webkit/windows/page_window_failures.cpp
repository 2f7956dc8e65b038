/*
 * Turns a failed load into a notice over the page and an address remembered in failed_. F5 and the
 * retry callback given to failed_ both load into the same view, and the next commit clears notice
 * and address together.
 */
#include "browser/webkit/windows/page_window_failures.h"

#include "browser/page_end_notice.h"
#include "glib/trace_address.h"

namespace browser {

PageWindowFailures::PageWindowFailures(GtkWindow* window, GtkOverlay* overlay, WebKitWebView* view)
    : view_(view), notice_(overlay), failed_([this](const std::string& address) {
        webkit_web_view_load_uri(view_, address.c_str());
      }) {
  signals_.emplace_back(view, "load-failed", G_CALLBACK(OnLoadFailed), this);
  signals_.emplace_back(view, "load-changed", G_CALLBACK(OnLoadChanged), this);
  // Handlers connected here run before the window hands the key to the focused page, so an F5
  // answered with TRUE does not reach the page.
  signals_.emplace_back(window, "key-press-event", G_CALLBACK(OnKey), this);
}

gboolean PageWindowFailures::OnLoadFailed(WebKitWebView*, WebKitLoadEvent, char* uri, GError* error,
                                          gpointer self) {
  auto* failures = static_cast<PageWindowFailures*>(self);
  const std::string address = uri ? uri : "";
  const std::optional<LoadFault> fault = FaultOf(error);
  // FALSE passes the signal on to handlers connected later. In a PopupWindow, PopupCertificates
  // connects after this object and gets its turn at the failure that way.
  if (!fault) {
    g_debug("load of %s stopped: %s", glib::TraceAddress(address).c_str(),
            error ? error->message : "");
    return FALSE;
  }
  failures->failed_.Failed(address, *fault, error);
  failures->notice_.Show(
      PageEndNotice(*fault == LoadFault::NoConnection ? PageEnd::NoConnection : PageEnd::LoadFailed,
                    "", RetryKeys::F5));
  return TRUE;  // no engine error page: the notice says it
}

void PageWindowFailures::OnLoadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer self) {
  // A retry that has merely started leaves the notice up; it goes once there is a new page to see.
  if (event != WEBKIT_LOAD_COMMITTED) return;
  auto* failures = static_cast<PageWindowFailures*>(self);
  failures->notice_.Hide();
  failures->failed_.Committed();
}

gboolean PageWindowFailures::OnKey(GtkWidget*, GdkEventKey* event, gpointer self) {
  auto* failures = static_cast<PageWindowFailures*>(self);
  // Modifiers are not looked at, so Ctrl+F5 counts too. With no failed address the key goes on to
  // the page.
  if (event->keyval != GDK_KEY_F5 || !failures->failed_.Address()) return FALSE;
  const std::string address = *failures->failed_.Address();
  webkit_web_view_load_uri(failures->view_, address.c_str());
  return TRUE;
}

}  // namespace browser
