#include "browser/rules/page_window_place.h"

#include <algorithm>

namespace browser {

namespace {

// The start of a span of size inside [low, low + room); the low end when it does not fit.
int Within(int start, int size, int low, int room) {
  return std::max(low, std::min(start, low + room - size));
}

}  // namespace

fw::Point PlaceOnOpener(int width, int height, const fw::Rect& opener_page, int open,
                        const fw::Rect& work_area) {
  const int step = kCascadeStep * (open % kCascadeLength);
  const int x = opener_page.left + (opener_page.width - width) / 2 + step;
  const int y =
      std::max(opener_page.top + (opener_page.height - height) / 2, opener_page.top) + step;
  if (work_area.width <= 0 || work_area.height <= 0) return fw::Point{x, y};
  return fw::Point{Within(x, width, work_area.left, work_area.width),
                   Within(y, height, work_area.top, work_area.height)};
}

}  // namespace browser
