// The downloads of every view of a web context: none without the player. A download that no
// click or key of the player led to (a page's or a frame's script, a frame that loads a file,
// a redirect of either; see GestureLog) is cancelled before anything is written, and traced.
// One the player started asks where to save it (SaveQuestion), proposing the suggested name
// made safe (SafeDownloadName).
#pragma once

#include <webkit2/webkit2.h>

#include "glib/signal_connection.h"

namespace browser {

class DownloadGuard {
 public:
  explicit DownloadGuard(WebKitWebContext* context);
  DownloadGuard(const DownloadGuard&) = delete;
  DownloadGuard& operator=(const DownloadGuard&) = delete;

 private:
  static void OnStarted(WebKitWebContext* context, WebKitDownload* download, gpointer data);
  static gboolean OnDecideDestination(WebKitDownload* download, gchar* suggested, gpointer data);

  glib::SignalConnection started_;
};

}  // namespace browser
