/*
 * Lays an input-only child window over each mapped toplevel, so the pointer takes that window's
 * cursor instead of those below it. covers_ is both the list to destroy and the mark that covering
 * is in force: while it holds any window, another Cover does nothing, so toplevels mapped later
 * stay uncovered.
 */
#include "framework/gtk/busy_cover.h"

#include "framework/gtk/gtk_owned.h"

namespace fw::gtk {

void BusyCover::Cover() {
  if (!covers_.empty()) return;
  GdkDisplay* display = gdk_display_get_default();
  if (display == nullptr) return;
  GObjectPtr<GdkCursor> cursor = Adopt(gdk_cursor_new_from_name(display, "wait"));
  if (!cursor) cursor = Adopt(gdk_cursor_new_for_display(display, GDK_WATCH));
  GList* toplevels = gtk_window_list_toplevels();
  for (GList* item = toplevels; item != nullptr; item = item->next) {
    GtkWidget* window = GTK_WIDGET(item->data);
    GdkWindow* surface = gtk_widget_get_window(window);
    // A toplevel that is not realized has no GdkWindow to act as parent.
    if (surface == nullptr || !gtk_widget_get_mapped(window)) continue;
    GdkWindowAttr attributes{};
    attributes.window_type = GDK_WINDOW_CHILD;
    attributes.wclass = GDK_INPUT_ONLY;
    attributes.x = 0;
    attributes.y = 0;
    attributes.width = gdk_window_get_width(surface);
    attributes.height = gdk_window_get_height(surface);
    attributes.cursor = cursor.get();
    GdkWindow* cover = gdk_window_new(surface, &attributes, GDK_WA_X | GDK_WA_Y | GDK_WA_CURSOR);
    gdk_window_show(cover);  // maps it above its siblings
    covers_.push_back(cover);
  }
  g_list_free(toplevels);
  // Sends the requests now, as the main loop may not run while the program is busy.
  gdk_display_flush(display);
}

void BusyCover::Uncover() {
  for (GdkWindow* cover : covers_) gdk_window_destroy(cover);
  covers_.clear();
  if (GdkDisplay* display = gdk_display_get_default()) gdk_display_flush(display);
}

}  // namespace fw::gtk
