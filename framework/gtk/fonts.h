// Pango text attributes for a framework font.
#pragma once

#include <pango/pango.h>

#include "framework/gtk/gtk_owned.h"
#include "framework/types.h"

namespace fw::gtk {

// The font's family (with CJK-capable fallbacks), its pixel height (a negative height is the
// character height in pixels, as is a positive one here) and its colour.
PangoAttrListPtr FontAttributes(const Font& font);

}  // namespace fw::gtk
