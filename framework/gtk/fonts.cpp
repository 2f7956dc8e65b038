/*
 * Builds a Pango attribute list from a framework font, with one attribute for family and size and
 * one for colour; the caller owns the list.
 */
#include "framework/gtk/fonts.h"

#include <cstdlib>
#include <memory>
#include <string>

namespace fw::gtk {
namespace {

struct FontDescriptionFree {
  void operator()(PangoFontDescription* description) const {
    pango_font_description_free(description);
  }
};

}  // namespace

PangoAttrListPtr FontAttributes(const Font& font) {
  PangoAttrListPtr list(pango_attr_list_new());
  std::unique_ptr<PangoFontDescription, FontDescriptionFree> description(
      pango_font_description_new());
  // Pango takes a comma-separated family list; the CJK families cover Chinese captions when
  // the named face is missing or lacks the glyphs.
  const std::string families = (font.name.empty() ? std::string("Tahoma") : font.name) +
                               ",Noto Sans CJK SC,Noto Sans CJK TC,WenQuanYi Micro Hei,sans-serif";
  pango_font_description_set_family(description.get(), families.c_str());
  // A height of 0 falls back to 11 pixels; -13 and 13 both give 13.
  const int pixels = std::abs(font.height) > 0 ? std::abs(font.height) : 11;
  pango_font_description_set_absolute_size(description.get(), pixels * PANGO_SCALE);
  // The attribute copies the description and the list takes over the attribute, so only the
  // description is freed here.
  pango_attr_list_insert(list.get(), pango_attr_font_desc_new(description.get()));
  // Multiplying by 257 spreads 8 bits over 16, so 0xFF becomes 0xFFFF and 0 stays 0.
  const auto channel = [&](int shift) {
    return static_cast<guint16>(((font.color >> shift) & 0xFF) * 257);
  };
  pango_attr_list_insert(list.get(),
                         pango_attr_foreground_new(channel(16), channel(8), channel(0)));
  return list;
}

}  // namespace fw::gtk
