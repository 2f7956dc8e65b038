// Turns a GDK input event into the message record the application's hook sees.
#pragma once

#include <gtk/gtk.h>

#include <optional>

#include "framework/message.h"

namespace fw::gtk {

// Key presses and releases, mouse button presses, double presses and releases, and pointer
// motion have a message; every other event has none. Key messages target the window of the
// focus widget of the toplevel the key went to; mouse messages target the event's window.
std::optional<Message> MessageFromEvent(const GdkEvent* event);

// The virtual-key code of a key event, by the key's unshifted meaning.
std::uintptr_t VirtualKeyOfEvent(const GdkEventKey& key);

// The window that keys sent to this toplevel reach: its focus widget's window, else its own.
GdkWindow* KeyTargetWindow(GdkWindow* event_window);

}  // namespace fw::gtk
