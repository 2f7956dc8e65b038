// Label: a GtkLabel with the control's font and text colour and no background of its own.
#pragma once

#include <string>

#include "framework/gtk/windowless_peer.h"

namespace fw::gtk {

class LabelPeer : public WindowlessPeer {
 public:
  explicit LabelPeer(Control& control);

  void SetText(const std::string& text) override;
  void SetFont(const Font& font) override;
  void PaintContent(cairo_t* cr) override;

 private:
  GtkLabel* Label() { return GTK_LABEL(Widget()); }

  std::string text_;
  Font font_;
};

}  // namespace fw::gtk
