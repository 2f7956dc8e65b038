// Keeping the display at one device pixel per layout pixel.
#pragma once

#include <gdk/gdk.h>

namespace fw::gtk {

// The windows are designed in pixels: a desktop scale factor (GDK_SCALE, a HiDPI setting)
// must not enlarge them. Fixes the X11 display's window scale at 1.
void UseDevicePixels(GdkDisplay* display);

}  // namespace fw::gtk
