#include "framework/gtk/edit_peer.h"

namespace fw::gtk {

EditPeer::EditPeer(Control& control) : WindowedPeer(control, gtk_entry_new()) {
  gtk_entry_set_text(Entry(), control.Text().c_str());
  signals_.Connect(Inner(), "changed", G_CALLBACK(&EditPeer::OnChanged), this);
}

void EditPeer::SetText(const std::string& text) {
  // Setting the text replaces it in two steps; neither is the user's typing.
  signals_.Blocked(Inner(), [&] { gtk_entry_set_text(Entry(), text.c_str()); });
}

void EditPeer::OnChanged(GtkEditable* editable, gpointer data) {
  static_cast<EditPeer*>(data)->control_.NotifyTextChanged(gtk_entry_get_text(GTK_ENTRY(editable)));
}

}  // namespace fw::gtk
