// A GtkFixed that places every child at exactly its requested rectangle and asks nothing of
// its own parent: a child may be smaller than its natural size or overhang the container
// (the container then clips it), and the container's size is whatever its parent gives it.
#pragma once

#include <gtk/gtk.h>

namespace fw::gtk {

// A new, floating exact-size GtkFixed. With has_window it paints into, and clips its children
// to, a GdkWindow of its own.
GtkWidget* NewExactFixed(bool has_window);

}  // namespace fw::gtk
