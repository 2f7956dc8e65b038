/*
 * Puts a GTK widget inside an event box with its own window; handle, cursor and redraw requests go
 * to the box, keyboard focus to the inner widget.
 */
#include "framework/gtk/windowed_peer.h"

#include "framework/gtk/repaint.h"

namespace fw::gtk {
namespace {

GtkWidget* NewHost(GtkWidget* inner) {
  GtkWidget* host = gtk_event_box_new();
  gtk_event_box_set_visible_window(GTK_EVENT_BOX(host), TRUE);
  gtk_container_add(GTK_CONTAINER(host), inner);
  gtk_widget_show(inner);
  return host;
}

}  // namespace

WindowedPeer::WindowedPeer(Control& control, GtkWidget* inner)
    : control_(control),
      host_(NewHost(inner)),
      inner_(inner),
      placement_(control, host_.get()),
      cursor_(host_.get()) {
  signals_.Connect(inner_, "focus-in-event", G_CALLBACK(&WindowedPeer::OnFocusIn), this);
}

// Members are destroyed in reverse order, host_ before signals_, so disconnecting here happens
// while inner_ is still held.
WindowedPeer::~WindowedPeer() {
  signals_.DisconnectAll();
}

WindowHandle WindowedPeer::Handle() const {
  GtkWidget* host = host_.get();
  return gtk_widget_get_realized(host) ? reinterpret_cast<WindowHandle>(gtk_widget_get_window(host))
                                       : 0;
}

void WindowedPeer::SetFocus() {
  gtk_widget_grab_focus(inner_);
}

void WindowedPeer::Repaint() {
  RepaintNow(host_.get());
}

gboolean WindowedPeer::OnFocusIn(GtkWidget*, GdkEventFocus*, gpointer data) {
  // Returning FALSE afterwards lets GTK's own focus handling run as well.
  static_cast<WindowedPeer*>(data)->control_.NotifyEnter();
  return FALSE;
}

}  // namespace fw::gtk
