// The desktop's save dialog for one download the player started: where to write it. The dialog
// proposes a name in the download folder (the home folder without one) and asks before it
// replaces a file; the download goes to exactly the file chosen, and replaces a file there only
// when the dialog asked and the player agreed. Cancelling the dialog cancels the download.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <string>

#include "glib/owned.h"
#include "glib/signal_connection.h"

namespace browser {

class SaveQuestion {
 public:
  // The dialog's title; " — 来自 <host>" follows it, naming the site the file comes from.
  static constexpr const char* kTitle = "保存文件";

  // Shows the dialog (modal over parent, which may be null) proposing name. Nothing is written
  // until the player answers.
  SaveQuestion(WebKitDownload* download, GtkWindow* parent, const std::string& name);
  ~SaveQuestion();
  SaveQuestion(const SaveQuestion&) = delete;
  SaveQuestion& operator=(const SaveQuestion&) = delete;

  // Asks about download; the question lives as long as the download does.
  static void Ask(WebKitDownload* download, GtkWindow* parent, const std::string& name);

 private:
  static void OnResponse(GtkNativeDialog* dialog, gint response, gpointer self);

  WebKitDownload* download_;  // holds this question
  glib::GObjectPtr<GtkFileChooserNative> dialog_;
  glib::SignalConnection response_;
};

}  // namespace browser
