// Kept apart from the framework headers: Xlib's macros (None, Bool) clash with their names.
#include "framework/gtk/display_scale.h"

#include <gdk/gdkx.h>

namespace fw::gtk {

void UseDevicePixels(GdkDisplay* display) {
  if (display && GDK_IS_X11_DISPLAY(display)) gdk_x11_display_set_window_scale(display, 1);
}

}  // namespace fw::gtk
