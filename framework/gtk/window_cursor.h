// The cursor shown over a widget's own GdkWindow, kept across realization.
#pragma once

#include <gtk/gtk.h>

#include "framework/gtk/gtk_owned.h"
#include "framework/types.h"

namespace fw::gtk {

class WindowCursor {
 public:
  explicit WindowCursor(GtkWidget* widget);
  WindowCursor(const WindowCursor&) = delete;
  WindowCursor& operator=(const WindowCursor&) = delete;

  // Shows the cursor now when the widget has its window, else once it gets one.
  void Show(Cursor cursor);
  Cursor Shown() const { return shown_; }

 private:
  static void OnRealize(GtkWidget* widget, gpointer self);
  void Apply();

  GtkWidget* widget_;
  Cursor shown_ = Cursor::Default;
  SignalConnections signals_;
};

}  // namespace fw::gtk
