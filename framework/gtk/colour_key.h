// The outline of a colour-keyed window: every pixel that is not exactly the key colour.
#pragma once

#include <gtk/gtk.h>

#include "framework/gtk/gtk_owned.h"
#include "framework/types.h"

namespace fw::gtk {

// The region of an RGB24 or ARGB32 image surface whose pixels differ from the key colour
// (alpha ignored), as horizontal runs merged by the region code.
CairoRegionPtr RegionOutsideKey(cairo_surface_t* image, Color key);

}  // namespace fw::gtk
