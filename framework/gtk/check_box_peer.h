// Check box: a GtkCheckButton; the user's toggling goes back to the check box control.
#pragma once

#include <string>

#include "framework/gtk/windowed_peer.h"

namespace fw::gtk {

class CheckBoxPeer : public WindowedPeer {
 public:
  explicit CheckBoxPeer(Control& control);

  void SetText(const std::string& text) override;
  void SetChecked(bool checked) override;

 private:
  static void OnToggled(GtkToggleButton* button, gpointer self);
};

}  // namespace fw::gtk
