#include "framework/gtk/full_screen_support.h"

// Kept out of the peers: the X11 headers define names (None, Window) that clash with ours.
#include <gdk/gdkx.h>

namespace fw::gtk {

bool ManagerDoesFullScreen(GtkWidget* widget) {
  GdkScreen* screen = gtk_widget_get_screen(widget);
  if (!GDK_IS_X11_SCREEN(screen)) return true;
  return gdk_x11_screen_supports_net_wm_hint(
      screen, gdk_atom_intern_static_string("_NET_WM_STATE_FULLSCREEN"));
}

}  // namespace fw::gtk
