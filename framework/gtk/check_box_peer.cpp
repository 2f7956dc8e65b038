/*
 * Carries the check state both ways: SetChecked writes it to the GTK button, and a toggle comes
 * back through OnToggled to NotifyToggled on the control.
 */
#include "framework/gtk/check_box_peer.h"

#include "framework/controls.h"

namespace fw::gtk {

CheckBoxPeer::CheckBoxPeer(Control& control)
    : WindowedPeer(control, gtk_check_button_new_with_label(control.Caption().c_str())) {
  signals_.Connect(Inner(), "toggled", G_CALLBACK(&CheckBoxPeer::OnToggled), this);
}

void CheckBoxPeer::SetText(const std::string& text) {
  gtk_button_set_label(GTK_BUTTON(Inner()), text.c_str());
}

// GTK emits "toggled" for changes made in code too; blocking it keeps them from coming back as
// clicks.
void CheckBoxPeer::SetChecked(bool checked) {
  signals_.Blocked(Inner(),
                   [&] { gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(Inner()), checked); });
}

void CheckBoxPeer::OnToggled(GtkToggleButton* button, gpointer data) {
  auto* self = static_cast<CheckBoxPeer*>(data);
  // This peer is made only for check box controls.
  static_cast<CheckBox&>(self->control_).NotifyToggled(gtk_toggle_button_get_active(button));
}

}  // namespace fw::gtk
