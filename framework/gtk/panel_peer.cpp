/*
 * Forwards to a container surface and a placement that share one GtkFixed, so the surface has to
 * be constructed before the placement.
 */
#include "framework/gtk/panel_peer.h"

#include "framework/gtk/repaint.h"

namespace fw::gtk {

PanelPeer::PanelPeer(Control& control) : surface_(control), placement_(control, surface_.Fixed()) {}

// The handle is 0 until the widget is realized, so callers should not keep an early answer.
WindowHandle PanelPeer::Handle() const {
  GtkWidget* fixed = surface_.Fixed();
  return gtk_widget_get_realized(fixed)
             ? reinterpret_cast<WindowHandle>(gtk_widget_get_window(fixed))
             : 0;
}

void PanelPeer::Repaint() {
  RepaintNow(surface_.Fixed());
}

}  // namespace fw::gtk
