// The shape a page asks of a new window (window.open's feature text, or what the engine read
// from it) and the shape it gets: never the whole screen, never larger than the work area,
// never placed where it would leave the work area.
#pragma once

#include <optional>
#include <string_view>

#include "framework/types.h"

namespace browser {

struct WindowRequest {
  std::optional<int> left;
  std::optional<int> top;
  std::optional<int> width;
  std::optional<int> height;
  bool resizable = true;
  bool full_screen = false;
};

struct WindowPlacement {
  int width = 0;
  int height = 0;
  std::optional<fw::Point> position;  // none: the window manager places the window
  bool resizable = true;
  bool operator==(const WindowPlacement&) const = default;
};

// Size of a new window when the page names none.
inline constexpr int kDefaultWindowWidth = 800;
inline constexpr int kDefaultWindowHeight = 600;

// Reads a feature text such as "width=640,height=480,resizable=yes" as browsers do: items
// separated by commas, names without letter case, "yes", "1" or a bare name for on, "no" or "0"
// for off; left, top, width and height as whole numbers ("screenx"/"screeny" name left/top, a
// "px" or other tail after the digits is left out). "fullscreen" asks for the whole screen.
// Unknown items (toolbar, menubar, channelmode ...) change nothing.
WindowRequest ParseWindowFeatures(std::string_view features);

// The shape a page's window gets inside work_area: full screen is never given; a width or
// height beyond the work area is cut to it (a missing or non-positive one is the default); a
// position is kept only when the whole window lies inside the work area there.
WindowPlacement PlacePageWindow(const WindowRequest& request, const fw::Rect& work_area);

}  // namespace browser
