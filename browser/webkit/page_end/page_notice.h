// The notice that covers a page that has stopped: light text centred on the program's dark
// background, laid over the web view in a GtkOverlay. It takes the pointer over the page while
// it shows, so nothing reaches the dead view underneath.
#pragma once

#include <gtk/gtk.h>

#include <string>

#include "glib/owned.h"

namespace browser {

class PageNotice {
 public:
  // Adds the (hidden) notice to overlay, above its main child.
  explicit PageNotice(GtkOverlay* overlay);
  PageNotice(const PageNotice&) = delete;
  PageNotice& operator=(const PageNotice&) = delete;

  // Shows text; an empty text hides the notice.
  void Show(const std::string& text);
  void Hide() { Show(std::string()); }
  bool Shown() const { return gtk_widget_get_visible(box_.get()); }

 private:
  glib::GObjectPtr<GtkWidget> box_;
  glib::GObjectPtr<GtkWidget> label_;
};

}  // namespace browser
