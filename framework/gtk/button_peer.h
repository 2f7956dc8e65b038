// Push button: a GtkButton with the control's caption; a click is the control's click.
#pragma once

#include <string>

#include "framework/gtk/windowed_peer.h"

namespace fw::gtk {

class ButtonPeer : public WindowedPeer {
 public:
  explicit ButtonPeer(Control& control);

  void SetText(const std::string& text) override;

 private:
  static void OnClicked(GtkButton* button, gpointer self);
};

}  // namespace fw::gtk
