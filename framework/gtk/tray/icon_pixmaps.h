// A tray picture as StatusNotifier icon pixmaps: a(iiay), each (width, height, ARGB32 pixels in
// network byte order), at the sizes hosts draw (kIconPixmapSizes), so every host finds one
// that it shows without scaling. A size one of the drawn pictures has is that picture; each
// other size is scaled once from the largest drawn picture.
#pragma once

#include <gtk/gtk.h>

#include <array>
#include <initializer_list>

namespace fw::gtk {

inline constexpr std::array<int, 6> kIconPixmapSizes{16, 22, 24, 32, 48, 64};

// A new floating GVariant of type a(iiay) from the square pictures drawn for the icon (null
// ones left out); empty when there is none.
GVariant* IconPixmaps(std::initializer_list<GdkPixbuf*> drawn);

}  // namespace fw::gtk
