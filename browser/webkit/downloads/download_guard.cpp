#include "browser/webkit/downloads/download_guard.h"

#include <gtk/gtk.h>

#include <string>

#include "browser/rules/download_name.h"
#include "browser/webkit/downloads/save_question.h"
#include "browser/webkit/page_watch/gesture_log.h"
#include "glib/trace_address.h"

namespace browser {

namespace {

// The window a view lies in, for the dialog to sit on; nullptr when it lies in none.
GtkWindow* WindowOf(WebKitWebView* view) {
  if (view == nullptr) return nullptr;
  GtkWidget* toplevel = gtk_widget_get_toplevel(GTK_WIDGET(view));
  return gtk_widget_is_toplevel(toplevel) ? GTK_WINDOW(toplevel) : nullptr;
}

}  // namespace

DownloadGuard::DownloadGuard(WebKitWebContext* context)
    : started_(context, "download-started", G_CALLBACK(OnStarted), nullptr) {}

void DownloadGuard::OnStarted(WebKitWebContext*, WebKitDownload* download, gpointer) {
  // The engine writes nothing before the destination is decided; this handler decides it
  // every time, so the engine's own choice (the download folder, unasked) never applies.
  g_signal_connect(download, "decide-destination", G_CALLBACK(OnDecideDestination), nullptr);
}

gboolean DownloadGuard::OnDecideDestination(WebKitDownload* download, gchar* suggested, gpointer) {
  WebKitWebView* view = webkit_download_get_web_view(download);
  const char* address = webkit_uri_request_get_uri(webkit_download_get_request(download));
  GestureLog* log = GestureLog::Of(view);
  if (log == nullptr || !log->TakeGesture(address ? address : "")) {
    g_message("download of %s refused: not started by a click or key of the player",
              glib::TraceAddress(address ? address : "").c_str());
    webkit_download_cancel(download);
    return TRUE;
  }
  SaveQuestion::Ask(download, WindowOf(view), SafeDownloadName(suggested ? suggested : ""));
  return TRUE;  // answered once the player has chosen
}

}  // namespace browser
