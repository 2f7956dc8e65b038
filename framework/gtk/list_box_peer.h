// List box: a scrolled GtkListBox of text rows in the control's font, of the backend's height
// or a set one.
#pragma once

#include <string>

#include "framework/gtk/gtk_owned.h"
#include "framework/gtk/windowed_peer.h"

namespace fw::gtk {

class ListBoxPeer : public WindowedPeer {
 public:
  explicit ListBoxPeer(Control& control);

  void AddItem(const std::string& text) override;
  void SetItemHeight(int height) override;
  void SetFont(const Font& font) override;

 private:
  static void StyleRow(GtkWidget* row, gpointer self);

  GtkWidget* list_;  // owned by the scrolled window
  Font font_;
  int item_height_ = 0;
  // Takes the theme's row padding and minimum height away while a height is set.
  GObjectPtr<GtkCssProvider> row_css_;
};

}  // namespace fw::gtk
