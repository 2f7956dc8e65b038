// Mouse buttons, modifier state and cursors between GDK and the framework's terms.
#pragma once

#include <gtk/gtk.h>

#include <cstdint>
#include <optional>

#include "framework/types.h"

namespace fw::gtk {

// Buttons 1, 2 and 3; none for the others (wheel buttons, extra buttons).
std::optional<MouseButton> MouseButtonFromNumber(guint button);

// The modifier and button state of a pointer event. A press counts its own button as held
// (X reports the state before the event); a release does not.
ShiftState ShiftFromButtonEvent(const GdkEventButton& event);

// The cursor name of the freedesktop cursor theme; null for the default arrow.
const char* CursorName(Cursor cursor);

// The sizing cursor a hit-test answer shows on the form's surface; none for other answers.
std::optional<Cursor> CursorForHit(std::intptr_t hit);

// The window edge a sizing hit-test answer drags; none for other answers.
std::optional<GdkWindowEdge> EdgeForHit(std::intptr_t hit);

}  // namespace fw::gtk
