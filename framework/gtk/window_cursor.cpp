/*
 * Remembers the last cursor asked for and sets it on the widget's GdkWindow, at once if that
 * exists and again at each realize.
 */
#include "framework/gtk/window_cursor.h"

#include "framework/gtk/input.h"

namespace fw::gtk {

WindowCursor::WindowCursor(GtkWidget* widget) : widget_(widget) {
  signals_.Connect(widget_, "realize", G_CALLBACK(&WindowCursor::OnRealize), this, G_CONNECT_AFTER);
}

void WindowCursor::Show(Cursor cursor) {
  if (cursor == shown_) return;
  shown_ = cursor;
  Apply();
}

void WindowCursor::OnRealize(GtkWidget*, gpointer self) {
  static_cast<WindowCursor*>(self)->Apply();
}

void WindowCursor::Apply() {
  // For a widget without its own window GTK returns the parent's, whose cursor must not change.
  if (!gtk_widget_get_realized(widget_) || !gtk_widget_get_has_window(widget_)) return;
  GdkWindow* window = gtk_widget_get_window(widget_);
  GObjectPtr<GdkCursor> cursor;
  if (const char* name = CursorName(shown_)) {
    cursor = Adopt(gdk_cursor_new_from_name(gdk_window_get_display(window), name));
  }
  // With a null cursor the window uses its parent's.
  gdk_window_set_cursor(window, cursor.get());
}

}  // namespace fw::gtk
