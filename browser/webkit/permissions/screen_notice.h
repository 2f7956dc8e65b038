// The program's own word that a page has taken the whole screen or the pointer: a line of text
// in a dark band at the top of the view, over the page, for kShownMs. It takes no input: the
// page goes on under it.
#pragma once

#include <gtk/gtk.h>

#include <string>

#include "glib/owned.h"
#include "glib/source_id.h"

namespace browser {

class ScreenNotice {
 public:
  static constexpr guint kShownMs = 4000;

  // Adds the (hidden) notice to overlay, above its main child.
  explicit ScreenNotice(GtkOverlay* overlay);
  ScreenNotice(const ScreenNotice&) = delete;
  ScreenNotice& operator=(const ScreenNotice&) = delete;

  // Shows text for kShownMs, in place of what was shown.
  void Show(const std::string& text);
  bool Shown() const { return gtk_widget_get_visible(box_.get()); }
  std::string Text() const;

 private:
  static gboolean OnShownLongEnough(gpointer self);

  glib::GObjectPtr<GtkWidget> box_;
  glib::GObjectPtr<GtkWidget> label_;
  glib::SourceId hide_;
};

}  // namespace browser
