// Plain value types shared by the form framework and its backends.
#pragma once

#include <cstdint>
#include <string>

namespace fw {

struct Point {
  int x = 0;
  int y = 0;
  bool operator==(const Point&) const = default;
};

struct Rect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool operator==(const Rect&) const = default;
};

// Inner margins of a container, one per side.
struct Margins {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

// 0x00RRGGBB.
using Color = std::uint32_t;
constexpr Color RGB(unsigned r, unsigned g, unsigned b) {
  return (r << 16) | (g << 8) | b;
}
constexpr Color clBlue = RGB(0, 0, 255);
constexpr Color clBlack = RGB(0, 0, 0);
constexpr Color clMaroon = RGB(128, 0, 0);
constexpr Color clCream = RGB(255, 251, 240);
constexpr Color clInfoBk = RGB(255, 255, 225);
constexpr Color clInfoText = RGB(0, 0, 0);
constexpr Color clBtnText = RGB(0, 0, 0);
constexpr Color clActiveCaption = RGB(153, 180, 209);
constexpr Color clWindowText = RGB(0, 0, 0);

enum class MouseButton { Left, Right, Middle };

// Modifier and button state of a mouse or key notification.
struct ShiftState {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  bool left = false;
  bool right = false;
  bool middle = false;
  bool double_click = false;
};

enum class Align { None, Top, Bottom, Left, Right, Client, Custom };

enum class WindowState { Normal, Minimized, Maximized };

enum class BorderStyle { None, Dialog };

enum class Cursor { Default, HourGlass, SizeWE, SizeNS, SizeNWSE, SizeNESW };

struct Font {
  std::string name = "Tahoma";
  int height = -11;  // negative: character height in pixels
  Color color = clWindowText;
};

// Opaque window handle: the backend's native window (a GdkWindow on GTK, an id headless).
using WindowHandle = std::uintptr_t;

}  // namespace fw
