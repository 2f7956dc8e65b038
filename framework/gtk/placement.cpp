/*
 * Retains the parent's GtkFixed for as long as the placement lives, while the widget is only
 * borrowed; without such a parent, bounds are ignored and only visibility is applied.
 */
#include "framework/gtk/placement.h"

#include "framework/gtk/container_surface.h"
#include "framework/gtk/fixed_child.h"

namespace fw::gtk {

Placement::Placement(Control& control, GtkWidget* widget)
    : parent_(Retain(ContainerSurface::ParentFixedOf(control))), widget_(widget) {
  gtk_widget_set_visible(widget_, control.Visible());
  if (parent_) PlaceChild(parent_.get(), widget_, control.Bounds());
}

void Placement::SetBounds(const Rect& bounds) {
  if (parent_) PlaceChild(parent_.get(), widget_, bounds);
}

void Placement::SetVisible(bool visible) {
  gtk_widget_set_visible(widget_, visible);
}

ContainerSurface* Placement::ParentSurface() const {
  return ContainerSurface::Of(parent_.get());
}

}  // namespace fw::gtk
