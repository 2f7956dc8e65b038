/*
 * Turns a page's window wishes into a shape in two steps. ParseWindowFeatures records what was
 * asked without judging it, leaving unreadable numbers unset; PlacePageWindow then applies
 * defaults and the limits of the work area.
 */
#include "browser/rules/window_features.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string>

namespace browser {

namespace {

std::string_view Trim(std::string_view text) {
  const auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  return text;
}

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

// The whole number at the start of value ("640", "-20", "640px"); nullopt when it has none.
std::optional<int> Number(std::string_view value) {
  int number = 0;
  const char* end = value.data() + value.size();
  const auto [stop, error] = std::from_chars(value.data(), end, number);
  // A number too large for int is an error as well, so it counts as not given.
  if (error != std::errc() || stop == value.data()) return std::nullopt;
  return number;
}

// Any number but zero is on, so "2" is on; a word such as "no" has no number and is off.
bool On(const std::string& value) {
  if (value.empty() || value == "yes" || value == "true") return true;
  const std::optional<int> number = Number(value);
  return number && *number != 0;
}

}  // namespace

WindowRequest ParseWindowFeatures(std::string_view features) {
  WindowRequest request;
  while (!features.empty()) {
    const std::size_t comma = features.find(',');
    const std::string_view item = features.substr(0, comma);
    features = comma == std::string_view::npos ? std::string_view() : features.substr(comma + 1);
    const std::size_t equals = item.find('=');
    const std::string name = Lower(Trim(item.substr(0, equals)));
    const std::string value =
        equals == std::string_view::npos ? std::string() : Lower(Trim(item.substr(equals + 1)));
    if (name == "left" || name == "screenx") {
      // A repeated name overwrites the earlier one, even with nothing: "left=10,left=x" leaves
      // left unset.
      request.left = Number(value);
    } else if (name == "top" || name == "screeny") {
      request.top = Number(value);
    } else if (name == "width" || name == "innerwidth") {
      request.width = Number(value);
    } else if (name == "height" || name == "innerheight") {
      request.height = Number(value);
    } else if (name == "resizable") {
      request.resizable = On(value);
    } else if (name == "fullscreen") {
      request.full_screen = On(value);
    }
  }
  return request;
}

WindowPlacement PlacePageWindow(const WindowRequest& request, const fw::Rect& work_area) {
  // With a room of 1280, a request for 2000 gives 1280 and a request for -5 gives the fallback,
  // itself cut to the room if larger. A room of zero or less sets no limit.
  const auto fit = [](std::optional<int> asked, int fallback, int room) {
    const int size = asked && *asked > 0 ? *asked : fallback;
    return room > 0 ? std::min(size, room) : size;
  };
  WindowPlacement placement;
  placement.width = fit(request.width, kDefaultWindowWidth, work_area.width);
  placement.height = fit(request.height, kDefaultWindowHeight, work_area.height);
  placement.resizable = request.resizable;
  // When the page gives just one coordinate, the other is taken from the work area's left or top
  // edge.
  if (request.left || request.top) {
    const fw::Point at{request.left.value_or(work_area.left), request.top.value_or(work_area.top)};
    // Tested with the size already cut. In a work area from 0 to 1280, a 640 wide window at left
    // 700 would end at 1340, so its position is dropped, not shifted.
    const bool inside = at.x >= work_area.left && at.y >= work_area.top &&
                        at.x + placement.width <= work_area.left + work_area.width &&
                        at.y + placement.height <= work_area.top + work_area.height;
    if (inside) placement.position = at;
  }
  return placement;
}

}  // namespace browser
