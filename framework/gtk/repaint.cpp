#include "framework/gtk/repaint.h"

namespace fw::gtk {

void RepaintNow(GtkWidget* widget) {
  gtk_widget_queue_draw(widget);
  if (!gtk_widget_get_realized(widget)) return;
  // The update processing is deprecated in favour of the frame clock, but "update at once"
  // is exactly what is asked for here.
  G_GNUC_BEGIN_IGNORE_DEPRECATIONS
  gdk_window_process_updates(gtk_widget_get_window(widget), TRUE);
  G_GNUC_END_IGNORE_DEPRECATIONS
}

}  // namespace fw::gtk
