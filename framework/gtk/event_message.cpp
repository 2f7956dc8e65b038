/*
 * Translates GDK key, button and motion events into message records laid out like Windows ones.
 * MessageFromEvent picks the route by event type: a key goes through KeyMessage, which addresses
 * it to the window KeyTargetWindow finds and takes its code from VirtualKeyOfEvent, while a mouse
 * event keeps its own window and position. Nothing is kept between calls, so the result rests on
 * the event plus the focus and keymap at that moment.
 */
#include "framework/gtk/event_message.h"

#include "framework/gtk/key_codes.h"

namespace fw::gtk {
namespace {

constexpr std::uintptr_t MK_LBUTTON = 0x0001;
constexpr std::uintptr_t MK_RBUTTON = 0x0002;
constexpr std::uintptr_t MK_SHIFT = 0x0004;
constexpr std::uintptr_t MK_CONTROL = 0x0008;
constexpr std::uintptr_t MK_MBUTTON = 0x0010;

// The handle is the GdkWindow pointer itself and holds no reference, so it must not outlive the
// window.
WindowHandle HandleOf(GdkWindow* window) {
  return reinterpret_cast<WindowHandle>(window);
}

std::uintptr_t MouseKeyFlags(guint state) {
  std::uintptr_t flags = 0;
  if (state & GDK_BUTTON1_MASK) flags |= MK_LBUTTON;
  if (state & GDK_BUTTON3_MASK) flags |= MK_RBUTTON;
  if (state & GDK_BUTTON2_MASK) flags |= MK_MBUTTON;
  if (state & GDK_SHIFT_MASK) flags |= MK_SHIFT;
  if (state & GDK_CONTROL_MASK) flags |= MK_CONTROL;
  return flags;
}

std::uintptr_t ButtonFlag(guint button) {
  switch (button) {
    case 1:
      return MK_LBUTTON;
    case 2:
      return MK_MBUTTON;
    case 3:
      return MK_RBUTTON;
    default:
      return 0;
  }
}

// Button 1 and 3 messages: press, release, double press.
std::optional<std::uint32_t> ButtonMessage(GdkEventType type, guint button) {
  if (button != 1 && button != 3) return std::nullopt;
  const bool left = button == 1;
  switch (type) {
    case GDK_BUTTON_PRESS:
      return left ? WM_LBUTTONDOWN : WM_RBUTTONDOWN;
    // GDK sends this after the second ordinary press, so a double click on the left button yields
    // down, up, down, double click, up.
    case GDK_2BUTTON_PRESS:
      return left ? WM_LBUTTONDBLCLK : WM_RBUTTONDBLCLK;
    case GDK_BUTTON_RELEASE:
      return left ? WM_LBUTTONUP : WM_RBUTTONUP;
    default:
      return std::nullopt;
  }
}

Message KeyMessage(const GdkEventKey& key) {
  const bool release = key.type == GDK_KEY_RELEASE;
  Message msg;
  msg.hwnd = HandleOf(KeyTargetWindow(key.window));
  msg.msg = release ? WM_KEYUP : WM_KEYDOWN;
  msg.wParam = VirtualKeyOfEvent(key);
  // Repeat count 1, the scan code in bits 16..23, the transition state in bit 31.
  std::uint32_t param = 1u | ((static_cast<std::uint32_t>(key.hardware_keycode) & 0xFFu) << 16);
  // Bits 30 and 31 mark a key that was down and is now going up: keycode 38 gives 0x00260001 on
  // press and 0xC0260001 on release, which the signed cast below then makes negative.
  if (release) param |= 0xC0000000u;
  msg.lParam = static_cast<std::intptr_t>(static_cast<std::int32_t>(param));
  return msg;
}

}  // namespace

GdkWindow* KeyTargetWindow(GdkWindow* event_window) {
  if (!event_window) return nullptr;
  GdkWindow* toplevel = gdk_window_get_toplevel(event_window);
  gpointer user_data = nullptr;
  gdk_window_get_user_data(toplevel, &user_data);
  if (user_data && GTK_IS_WINDOW(user_data)) {
    GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(user_data));
    // An unrealized focus widget has no window yet, so the key then stays with the window it
    // arrived at.
    if (focus && gtk_widget_get_realized(focus)) return gtk_widget_get_window(focus);
  }
  return event_window;
}

std::uintptr_t VirtualKeyOfEvent(const GdkEventKey& key) {
  GdkKeymap* keymap = gdk_keymap_get_for_display(gdk_window_get_display(key.window));
  // The key's own meaning without Shift or Ctrl (Num Lock kept for the keypad), first in the
  // active layout group, then in the first one for layouts without Latin letters.
  const auto keep = static_cast<GdkModifierType>(key.state & GDK_MOD2_MASK);
  // A code of 0 counts as no match and moves on to group 0; if that fails too, the event's own
  // keyval decides, modifiers included.
  for (const gint group : {static_cast<gint>(key.group), 0}) {
    guint base = 0;
    if (gdk_keymap_translate_keyboard_state(keymap, key.hardware_keycode, keep, group, &base,
                                            nullptr, nullptr, nullptr)) {
      if (const std::uintptr_t code = VirtualKeyFromKeyval(base)) return code;
    }
  }
  return VirtualKeyFromKeyval(key.keyval);
}

std::optional<Message> MessageFromEvent(const GdkEvent* event) {
  switch (event->type) {
    case GDK_KEY_PRESS:
    case GDK_KEY_RELEASE:
      return KeyMessage(event->key);
    case GDK_BUTTON_PRESS:
    case GDK_2BUTTON_PRESS:
    case GDK_BUTTON_RELEASE: {
      const GdkEventButton& button = event->button;
      const auto number = ButtonMessage(button.type, button.button);
      if (!number) return std::nullopt;
      std::uintptr_t flags = MouseKeyFlags(button.state);
      // The state is the one before the event: a press adds its button, a release drops it.
      if (button.type == GDK_BUTTON_RELEASE) {
        flags &= ~ButtonFlag(button.button);
      } else {
        // With Ctrl held, a left press arrives with only Ctrl in its state and gives 0x0008 |
        // 0x0001 = 0x0009; its release gives 0x0008.
        flags |= ButtonFlag(button.button);
      }
      return Message{HandleOf(button.window), *number, flags,
                     MakePointParam(static_cast<int>(button.x), static_cast<int>(button.y))};
    }
    case GDK_MOTION_NOTIFY: {
      const GdkEventMotion& motion = event->motion;
      return Message{HandleOf(motion.window), WM_MOUSEMOVE, MouseKeyFlags(motion.state),
                     MakePointParam(static_cast<int>(motion.x), static_cast<int>(motion.y))};
    }
    default:
      return std::nullopt;
  }
}

}  // namespace fw::gtk
