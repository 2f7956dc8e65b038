// List box: a scrolled GtkListBox of text rows.
#pragma once

#include <string>

#include "framework/gtk/windowed_peer.h"

namespace fw::gtk {

class ListBoxPeer : public WindowedPeer {
 public:
  explicit ListBoxPeer(Control& control);

  void AddItem(const std::string& text) override;

 private:
  GtkWidget* list_;  // owned by the scrolled window
};

}  // namespace fw::gtk
