/*
 * Puts a widget into a GtkFixed, or moves it if it is already there.
 */
#include "framework/gtk/fixed_child.h"

#include <algorithm>

namespace fw::gtk {

void PlaceChild(GtkWidget* fixed_parent, GtkWidget* child, const fw::Rect& bounds) {
  if (!fixed_parent || !child) return;
  GtkFixed* fixed = GTK_FIXED(fixed_parent);
  if (gtk_widget_get_parent(child) == fixed_parent) {
    gtk_fixed_move(fixed, child, bounds.left, bounds.top);
  } else {
    // The child must have no other parent here, or GTK refuses it.
    gtk_fixed_put(fixed, child, bounds.left, bounds.top);
  }
  gtk_widget_set_size_request(child, std::max(0, bounds.width), std::max(0, bounds.height));
}

}  // namespace fw::gtk
