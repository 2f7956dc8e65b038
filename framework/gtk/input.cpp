/*
 * Translates between GDK's input values and the framework's: button numbers, modifier state,
 * cursor names and window border hits. The functions keep no state, and a value without a
 * counterpart gives an empty optional or null for the caller to check.
 */
#include "framework/gtk/input.h"

#include "framework/message.h"

namespace fw::gtk {

std::optional<MouseButton> MouseButtonFromNumber(guint button) {
  switch (button) {
    case 1:
      return MouseButton::Left;
    case 2:
      return MouseButton::Middle;
    case 3:
      return MouseButton::Right;
    default:
      return std::nullopt;
  }
}

ShiftState ShiftFromButtonEvent(const GdkEventButton& event) {
  ShiftState shift;
  shift.shift = (event.state & GDK_SHIFT_MASK) != 0;
  shift.ctrl = (event.state & GDK_CONTROL_MASK) != 0;
  shift.alt = (event.state & GDK_MOD1_MASK) != 0;
  shift.left = (event.state & GDK_BUTTON1_MASK) != 0;
  shift.middle = (event.state & GDK_BUTTON2_MASK) != 0;
  shift.right = (event.state & GDK_BUTTON3_MASK) != 0;
  // The state describes the moment before the event, so the button's own bit is overridden.
  // Pressing left while right is held arrives with only the right bit set and must yield both;
  // releasing left arrives with both and must yield right alone.
  const bool press = event.type != GDK_BUTTON_RELEASE;
  switch (event.button) {
    case 1:
      shift.left = press;
      break;
    case 2:
      shift.middle = press;
      break;
    case 3:
      shift.right = press;
      break;
    default:
      break;
  }
  shift.double_click = event.type == GDK_2BUTTON_PRESS;
  return shift;
}

const char* CursorName(Cursor cursor) {
  switch (cursor) {
    case Cursor::HourGlass:
      return "wait";
    case Cursor::SizeWE:
      return "ew-resize";
    case Cursor::SizeNS:
      return "ns-resize";
    case Cursor::SizeNWSE:
      return "nwse-resize";
    case Cursor::SizeNESW:
      return "nesw-resize";
    case Cursor::Default:
      break;
  }
  // Null stands for no named cursor.
  return nullptr;
}

// Opposite borders share one two-headed cursor, whereas EdgeForHit keeps all eight apart because a
// resize needs the exact side.
std::optional<Cursor> CursorForHit(std::intptr_t hit) {
  switch (hit) {
    case HTLEFT:
    case HTRIGHT:
      return Cursor::SizeWE;
    case HTTOP:
    case HTBOTTOM:
      return Cursor::SizeNS;
    case HTTOPLEFT:
    case HTBOTTOMRIGHT:
      return Cursor::SizeNWSE;
    case HTTOPRIGHT:
    case HTBOTTOMLEFT:
      return Cursor::SizeNESW;
    default:
      return std::nullopt;
  }
}

std::optional<GdkWindowEdge> EdgeForHit(std::intptr_t hit) {
  switch (hit) {
    case HTLEFT:
      return GDK_WINDOW_EDGE_WEST;
    case HTRIGHT:
      return GDK_WINDOW_EDGE_EAST;
    case HTTOP:
      return GDK_WINDOW_EDGE_NORTH;
    case HTBOTTOM:
      return GDK_WINDOW_EDGE_SOUTH;
    case HTTOPLEFT:
      return GDK_WINDOW_EDGE_NORTH_WEST;
    case HTTOPRIGHT:
      return GDK_WINDOW_EDGE_NORTH_EAST;
    case HTBOTTOMLEFT:
      return GDK_WINDOW_EDGE_SOUTH_WEST;
    case HTBOTTOMRIGHT:
      return GDK_WINDOW_EDGE_SOUTH_EAST;
    default:
      return std::nullopt;
  }
}

}  // namespace fw::gtk
