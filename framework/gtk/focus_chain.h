// The order in which Tab moves the keyboard focus through a container's children.
#pragma once

#include <gtk/gtk.h>

#include <vector>

#include "framework/control.h"

namespace fw::gtk {

// Sets container's focus chain to the children's widgets in the given order; children whose
// widget is not (or not yet) inside container are left out.
void SetContainerFocusChain(GtkWidget* container, const std::vector<Control*>& children);

}  // namespace fw::gtk
