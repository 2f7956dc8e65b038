// Where the program puts a page window whose page names no place of its own: centred on the
// page that opened it (the launcher's login page, the game page, another page window), yet
// never above that page's top edge, so what the opening window shows above its page (the
// launcher's link buttons, the game window's title bar) stays within reach; each window
// already open from the same page moves the next one kCascadeStep right and down, so none
// hides another; and the whole window stays within the work area.
#pragma once

#include "framework/types.h"

namespace browser {

inline constexpr int kCascadeStep = 24;
// After this many windows the steps start again from the centre.
inline constexpr int kCascadeLength = 8;

// width, height: the window's size; opener_page: the opening page on the screen; open: how
// many windows that page has open already.
fw::Point PlaceOnOpener(int width, int height, const fw::Rect& opener_page, int open,
                        const fw::Rect& work_area);

}  // namespace browser
