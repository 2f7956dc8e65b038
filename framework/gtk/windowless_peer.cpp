/*
 * Passes geometry and visibility to the placement and redraw requests to the widget, and stays
 * registered with the parent's surface from construction to destruction.
 */
#include "framework/gtk/windowless_peer.h"

#include "framework/gtk/repaint.h"

namespace fw::gtk {

WindowlessPeer::WindowlessPeer(Control& control, GtkWidget* widget)
    : control_(control), widget_(widget), placement_(control, widget_.get()) {
  if (ContainerSurface* surface = placement_.ParentSurface()) surface->AddWindowless(*this);
}

WindowlessPeer::~WindowlessPeer() {
  // The destructor body runs before placement_ is destroyed, so the surface can still be looked
  // up.
  if (ContainerSurface* surface = placement_.ParentSurface()) surface->RemoveWindowless(*this);
}

void WindowlessPeer::SetBounds(const Rect& bounds) {
  placement_.SetBounds(bounds);
  Changed();
}

void WindowlessPeer::SetVisible(bool visible) {
  placement_.SetVisible(visible);
  Changed();
}

void WindowlessPeer::Invalidate() {
  gtk_widget_queue_draw(widget_.get());
}

void WindowlessPeer::Repaint() {
  RepaintNow(widget_.get());
}

void WindowlessPeer::Changed() {
  gtk_widget_queue_draw(widget_.get());
  // Without a parent surface the control is only redrawn.
  if (ContainerSurface* surface = placement_.ParentSurface()) surface->ContentChanged();
}

}  // namespace fw::gtk
