// Label: a GtkLabel with the control's font and text colour and no background of its own; the
// caption is one line, or wraps at word boundaries within the label's width.
#pragma once

#include <string>

#include "framework/gtk/windowless_peer.h"

namespace fw::gtk {

class LabelPeer : public WindowlessPeer {
 public:
  explicit LabelPeer(Control& control);

  void SetText(const std::string& text) override;
  void SetFont(const Font& font) override;
  void SetWordWrap(bool wrap) override;
  void PaintContent(cairo_t* cr) override;

 private:
  GtkLabel* Label() { return GTK_LABEL(Widget()); }

  std::string text_;
  Font font_;
  bool wrap_ = false;
};

}  // namespace fw::gtk
