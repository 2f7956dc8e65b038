/*
 * Turns a GDK key value into a single code by trying computed ranges first, then two constant
 * tables, and answers 0 when nothing matches. Function keys, keypad digits, letters and digits run
 * consecutively in both numberings, so an offset from the first of the run is enough. The
 * remaining keys are found by a linear search. No state is kept, so the result depends on the key
 * value alone.
 */
#include "framework/gtk/key_codes.h"

#include <gdk/gdkkeysyms.h>
#include <gtk/gtk.h>

#include <array>
#include <utility>

namespace fw::gtk {
namespace {

// Keys whose code does not follow from a printable character.
constexpr std::array<std::pair<unsigned, std::uintptr_t>, 58> kNamedKeys{{
    {GDK_KEY_BackSpace, 8},
    {GDK_KEY_Tab, 9},
    {GDK_KEY_ISO_Left_Tab, 9},
    {GDK_KEY_Clear, 12},
    {GDK_KEY_Return, 13},
    {GDK_KEY_KP_Enter, 13},
    {GDK_KEY_Shift_L, 16},
    {GDK_KEY_Shift_R, 16},
    {GDK_KEY_Control_L, 17},
    {GDK_KEY_Control_R, 17},
    {GDK_KEY_Alt_L, 18},
    {GDK_KEY_Alt_R, 18},
    {GDK_KEY_Meta_L, 18},
    {GDK_KEY_Meta_R, 18},
    {GDK_KEY_ISO_Level3_Shift, 18},
    {GDK_KEY_Pause, 19},
    {GDK_KEY_Caps_Lock, 20},
    {GDK_KEY_Escape, 27},
    {GDK_KEY_space, 32},
    {GDK_KEY_KP_Space, 32},
    {GDK_KEY_Page_Up, 33},
    {GDK_KEY_KP_Page_Up, 33},
    {GDK_KEY_Page_Down, 34},
    {GDK_KEY_KP_Page_Down, 34},
    {GDK_KEY_End, 35},
    {GDK_KEY_KP_End, 35},
    {GDK_KEY_Home, 36},
    {GDK_KEY_KP_Home, 36},
    {GDK_KEY_Left, 37},
    {GDK_KEY_KP_Left, 37},
    {GDK_KEY_Up, 38},
    {GDK_KEY_KP_Up, 38},
    {GDK_KEY_Right, 39},
    {GDK_KEY_KP_Right, 39},
    {GDK_KEY_Down, 40},
    {GDK_KEY_KP_Down, 40},
    {GDK_KEY_Print, 44},
    {GDK_KEY_Insert, 45},
    {GDK_KEY_KP_Insert, 45},
    {GDK_KEY_Delete, 46},
    {GDK_KEY_KP_Delete, 46},
    {GDK_KEY_Super_L, 91},
    {GDK_KEY_Super_R, 92},
    {GDK_KEY_Menu, 93},
    {GDK_KEY_KP_Multiply, 106},
    {GDK_KEY_KP_Add, 107},
    {GDK_KEY_KP_Separator, 108},
    {GDK_KEY_KP_Subtract, 109},
    {GDK_KEY_KP_Decimal, 110},
    {GDK_KEY_KP_Divide, 111},
    {GDK_KEY_Num_Lock, 144},
    {GDK_KEY_Scroll_Lock, 145},
    {GDK_KEY_semicolon, 186},
    {GDK_KEY_equal, 187},
    {GDK_KEY_comma, 188},
    {GDK_KEY_minus, 189},
    {GDK_KEY_period, 190},
    {GDK_KEY_slash, 191},
}};

// The US-layout punctuation keys with their shifted characters.
constexpr std::array<std::pair<unsigned, std::uintptr_t>, 15> kPunctuation{{
    {GDK_KEY_grave, 192},
    {GDK_KEY_asciitilde, 192},
    {GDK_KEY_bracketleft, 219},
    {GDK_KEY_braceleft, 219},
    {GDK_KEY_backslash, 220},
    {GDK_KEY_bar, 220},
    {GDK_KEY_bracketright, 221},
    {GDK_KEY_braceright, 221},
    {GDK_KEY_apostrophe, 222},
    {GDK_KEY_quotedbl, 222},
    {GDK_KEY_colon, 186},
    {GDK_KEY_plus, 187},
    {GDK_KEY_less, 188},
    {GDK_KEY_underscore, 189},
    {GDK_KEY_greater, 190},
}};

}  // namespace

// The code stands for a key and not for the character it types, so both characters of a listed
// punctuation key give the same answer: semicolon and colon both give 186.
std::uintptr_t VirtualKeyFromKeyval(unsigned keyval) {
  // F5 lies 4 past F1 and gives 116; F24, the last accepted, gives 135.
  if (keyval >= GDK_KEY_F1 && keyval <= GDK_KEY_F24) return 112 + (keyval - GDK_KEY_F1);
  // Keypad digits keep codes apart from the top row: keypad 7 gives 103, top-row 7 gives 55.
  if (keyval >= GDK_KEY_KP_0 && keyval <= GDK_KEY_KP_9) return 96 + (keyval - GDK_KEY_KP_0);
  if (keyval >= GDK_KEY_a && keyval <= GDK_KEY_z) return 'A' + (keyval - GDK_KEY_a);
  if (keyval >= GDK_KEY_A && keyval <= GDK_KEY_Z) return 'A' + (keyval - GDK_KEY_A);
  if (keyval >= GDK_KEY_0 && keyval <= GDK_KEY_9) return '0' + (keyval - GDK_KEY_0);
  // The shifted slash is in neither table; without this line it would give 0.
  if (keyval == GDK_KEY_question) return 191;
  // No key value stands in both tables, so the order of the two searches does not affect the
  // result.
  for (const auto& [named, code] : kNamedKeys) {
    if (named == keyval) return code;
  }
  for (const auto& [character, code] : kPunctuation) {
    if (character == keyval) return code;
  }
  return 0;
}

}  // namespace fw::gtk
