/*
 * Keeps the caption and font twice: in a GtkLabel, and in members from which PaintContent draws
 * the text itself through a Pango layout. Each setter must update both copies before it calls
 * Changed, or the widget and the painted text would drift apart.
 */
#include "framework/gtk/label_peer.h"

#include "framework/gtk/fonts.h"

namespace fw::gtk {

LabelPeer::LabelPeer(Control& control)
    : WindowlessPeer(control, gtk_label_new(nullptr)),
      text_(control.Caption()),
      font_(control.GetFont()) {
  gtk_label_set_xalign(Label(), 0.0f);
  gtk_label_set_yalign(Label(), 0.0f);
  gtk_label_set_text(Label(), text_.c_str());
  gtk_label_set_attributes(Label(), FontAttributes(font_).get());
}

void LabelPeer::SetText(const std::string& text) {
  text_ = text;
  gtk_label_set_text(Label(), text_.c_str());
  Changed();
}

void LabelPeer::SetFont(const Font& font) {
  font_ = font;
  gtk_label_set_attributes(Label(), FontAttributes(font_).get());
  Changed();
}

void LabelPeer::SetWordWrap(bool wrap) {
  wrap_ = wrap;
  gtk_label_set_line_wrap(Label(), wrap);
  gtk_label_set_line_wrap_mode(Label(), PANGO_WRAP_WORD);
  Changed();
}

// Draws with the control's top left corner at the origin, so the caller translates cr first.
void LabelPeer::PaintContent(cairo_t* cr) {
  GObjectPtr<PangoLayout> layout = Adopt(pango_cairo_create_layout(cr));
  pango_layout_set_text(layout.get(), text_.c_str(), -1);
  if (wrap_) {
    // Pango measures in 1/1024 of a unit, so a width of 200 is passed as 204800. Without a width
    // the layout does not wrap.
    pango_layout_set_width(layout.get(), control_.Width() * PANGO_SCALE);
    pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD);
  }
  pango_layout_set_attributes(layout.get(), FontAttributes(font_).get());
  cairo_save(cr);
  // Text longer than the control is cut at its bounds; the restore lifts the clip again for
  // whatever cr paints next.
  cairo_rectangle(cr, 0, 0, control_.Width(), control_.Height());
  cairo_clip(cr);
  pango_cairo_show_layout(cr, layout.get());
  cairo_restore(cr);
}

}  // namespace fw::gtk
