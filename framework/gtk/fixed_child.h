// Placing a widget inside a container control's GtkFixed at a rectangle of the container.
#pragma once

#include <gtk/gtk.h>

#include "framework/types.h"

namespace fw::gtk {

// Adds child to fixed_parent at the rectangle on the first call; later calls move and size it.
// Negative sizes are treated as 0.
void PlaceChild(GtkWidget* fixed_parent, GtkWidget* child, const fw::Rect& bounds);

}  // namespace fw::gtk
