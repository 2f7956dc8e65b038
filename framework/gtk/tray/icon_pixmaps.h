// A tray picture as StatusNotifier icon pixmaps: a(iiay), each (width, height, ARGB32 pixels in
// network byte order), at the picture's own size and the sizes hosts commonly draw.
#pragma once

#include <gtk/gtk.h>

namespace fw::gtk {

// A new floating GVariant of type a(iiay); empty when there is no picture.
GVariant* IconPixmaps(GdkPixbuf* picture);

}  // namespace fw::gtk
