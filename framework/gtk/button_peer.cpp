/*
 * A click travels from GTK's "clicked" signal through a static callback, whose data pointer is the
 * peer, to NotifyClick on the control.
 */
#include "framework/gtk/button_peer.h"

namespace fw::gtk {

ButtonPeer::ButtonPeer(Control& control)
    : WindowedPeer(control, gtk_button_new_with_label(control.Caption().c_str())) {
  signals_.Connect(Inner(), "clicked", G_CALLBACK(&ButtonPeer::OnClicked), this);
}

void ButtonPeer::SetText(const std::string& text) {
  gtk_button_set_label(GTK_BUTTON(Inner()), text.c_str());
}

void ButtonPeer::OnClicked(GtkButton*, gpointer data) {
  static_cast<ButtonPeer*>(data)->control_.NotifyClick();
}

}  // namespace fw::gtk
