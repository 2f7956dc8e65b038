// Edit box: a single-line GtkEntry; what the user types goes back as the control's text.
#pragma once

#include <string>

#include "framework/gtk/windowed_peer.h"

namespace fw::gtk {

class EditPeer : public WindowedPeer {
 public:
  explicit EditPeer(Control& control);

  void SetText(const std::string& text) override;

 private:
  static void OnChanged(GtkEditable* editable, gpointer self);
  GtkEntry* Entry() const { return GTK_ENTRY(Inner()); }
};

}  // namespace fw::gtk
