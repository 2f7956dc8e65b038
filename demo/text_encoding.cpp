#include "demo/text_encoding.h"

#include <glib.h>

#include "glib/owned.h"

namespace demo {

std::string HtmlEscape(std::string_view text) {
  if (text.empty()) return {};
  // The escaper reads UTF-8; invalid bytes become U+FFFD first, so none is copied blindly.
  const glib::GCharPtr valid(g_utf8_make_valid(text.data(), static_cast<gssize>(text.size())));
  const glib::GCharPtr escaped(g_markup_escape_text(valid.get(), -1));
  return escaped.get();
}

std::string PercentEncode(std::string_view value) {
  if (value.empty()) return {};
  const glib::GCharPtr encoded(
      g_uri_escape_bytes(reinterpret_cast<const guint8*>(value.data()), value.size(), nullptr));
  return encoded.get();
}

}  // namespace demo
