#include "framework/gtk/alpha_outline.h"

#include <gdk/gdkx.h>

namespace fw::gtk {

bool DisplayHasShapes(GtkWidget* window) {
  return GDK_IS_X11_DISPLAY(gtk_widget_get_display(window));
}

bool UseAlphaVisual(GtkWidget* window) {
  GdkVisual* visual = gdk_screen_get_rgba_visual(gtk_widget_get_screen(window));
  if (!visual) return false;
  gtk_widget_set_visual(window, visual);
  // Painted by the program: GTK then marks no part of the window opaque to the compositor.
  gtk_widget_set_app_paintable(window, TRUE);
  return true;
}

void ClipToOutline(cairo_t* cr, const cairo_region_t* outline) {
  cairo_save(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  cairo_paint(cr);
  cairo_restore(cr);
  gdk_cairo_region(cr, outline);
  cairo_clip(cr);
}

}  // namespace fw::gtk
