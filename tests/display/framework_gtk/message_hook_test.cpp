// The application's message hook sees real key input before GTK: handled keys never reach the
// focused edit box, dialog processing delivers a key exactly once, and the key messages carry
// the virtual-key codes, the transition bit, the focus window and the modifier state.
#include <gdk/gdkkeysyms.h>

#include "backend_fixture.h"
#include "framework/gtk/key_codes.h"

namespace fw::gtk::test {
namespace {

// One key message as the hook met it. The released flag comes from the message's lParam, while
// ctrl_down is asked of the application at the moment the hook runs.
struct KeySeen {
  std::uint32_t msg;
  std::uintptr_t key;
  bool released;
  bool ctrl_down;
  bool operator==(const KeySeen&) const = default;
};

// GoogleTest prints differing vectors through this operator; without it a failure would show raw
// bytes.
std::ostream& operator<<(std::ostream& out, const KeySeen& seen) {
  return out << (seen.msg == WM_KEYDOWN ? "down " : "up ") << seen.key
             << (seen.released ? " released" : "") << (seen.ctrl_down ? " ctrl" : "");
}

TEST_F(GtkBackendTest, HookSeesKeysFirstAndHandledKeysNeverReachTheEditBox) {
  HitTestForm& form = ShownForm(Rect{200, 200, 300, 100}, RGB(220, 220, 220));
  auto& edit = Make<Edit>(form, "Edit");
  edit.SetBounds(10, 10, 200, 30);
  ShowAndSettle(form);
  form.SetFocusedControl(edit);
  // Keys sent by xdotool go to the window with the X input focus, so the form needs that as well
  // as the focus inside GTK before any key is sent.
  ASSERT_TRUE(Xdotool({"windowfocus", "--sync", std::to_string(FormXid(form))}));
  // The edit box's native widget is a container, and its child is what takes the GTK focus.
  ASSERT_TRUE(PumpUntil([&] {
    return gtk_widget_has_focus(
        static_cast<GtkWidget*>(gtk_bin_get_child(GTK_BIN(edit.Peer().NativeWidget()))));
  }));

  std::vector<KeySeen> seen;
  std::vector<WindowHandle> targets;
  app_->OnMessage = [&](Message& msg, bool& handled) {
    if (msg.msg != WM_KEYDOWN && msg.msg != WM_KEYUP) return;
    seen.push_back(
        KeySeen{msg.msg, msg.wParam, KeyTransitionBit(msg.lParam), app_->IsKeyDown(VK_CONTROL)});
    // Recorded before the early return below, so the dropped X has its target checked too.
    targets.push_back(msg.hwnd);
    // Only the press of X is claimed; its release goes on to dialog processing, and both appear in
    // the expected list.
    if (msg.msg == WM_KEYDOWN && msg.wParam == 'X') {
      handled = true;
      return;
    }
    // Dialog processing delivers the key at once; the loop must not deliver it again.
    EXPECT_TRUE(app_->IsDialogMessage(form.Handle(), msg));
  };
  ASSERT_TRUE(Xdotool({"key", "x", "y", "ctrl+n", "F5", "BackSpace", "Escape", "z", "shift+1"}));
  // The keys up to z give 2 + 2 + 4 + 2 + 2 + 2 + 2 = 16 messages, and the presses of Shift and 1
  // make 18. The two releases after them are not compared.
  ASSERT_TRUE(PumpUntil([&] { return seen.size() >= 18; }));
  PumpAWhile();

  // The exclamation mark is what Shift+1 types, so the text relies on a keyboard layout that has
  // it there.
  EXPECT_EQ(edit.Text(), "z!") << "x was dropped, y typed once and erased by BackSpace";
  // Codes name the key and not the character: x is listed as 'X', and 1 with Shift held stays '1'.
  const std::vector<KeySeen> expected{
      {WM_KEYDOWN, 'X', false, false},
      {WM_KEYUP, 'X', true, false},
      {WM_KEYDOWN, 'Y', false, false},
      {WM_KEYUP, 'Y', true, false},
      {WM_KEYDOWN, VK_CONTROL, false, true},
      {WM_KEYDOWN, VK_N, false, true},
      // xdotool lets go of Ctrl first.
      {WM_KEYUP, VK_CONTROL, true, false},
      {WM_KEYUP, VK_N, true, false},
      {WM_KEYDOWN, VK_F5, false, false},
      {WM_KEYUP, VK_F5, true, false},
      {WM_KEYDOWN, VK_BACK, false, false},
      {WM_KEYUP, VK_BACK, true, false},
      {WM_KEYDOWN, VK_ESCAPE, false, false},
      {WM_KEYUP, VK_ESCAPE, true, false},
      {WM_KEYDOWN, 'Z', false, false},
      {WM_KEYUP, 'Z', true, false},
      {WM_KEYDOWN, VK_SHIFT, false, false},
      {WM_KEYDOWN, '1', false, false},
  };
  // Must stop the test when too few messages came, as the slice below would otherwise run past the
  // end.
  ASSERT_GE(seen.size(), expected.size());
  EXPECT_EQ(std::vector<KeySeen>(seen.begin(), seen.begin() + expected.size()), expected);
  // Keys target the focus window: the edit box's.
  ASSERT_NE(edit.Handle(), 0u);
  for (WindowHandle target : targets) EXPECT_EQ(target, edit.Handle());
  // The relation has a direction, and a window is not its own child.
  EXPECT_TRUE(backend_->IsChild(form.Handle(), edit.Handle()));
  EXPECT_FALSE(backend_->IsChild(edit.Handle(), form.Handle()));
  EXPECT_FALSE(backend_->IsChild(edit.Handle(), edit.Handle()));
}

TEST_F(GtkBackendTest, HandledRightPressNeverReachesTheControlButLeftPressDoes) {
  HitTestForm& form = ShownForm(Rect{200, 200, 300, 100}, RGB(220, 220, 220));
  auto& panel = Make<Panel>(form, "Panel");
  panel.SetBounds(50, 20, 100, 50);
  std::vector<MouseButton> reached;
  panel.OnMouseDown = [&](Control&, MouseButton button, ShiftState, int, int) {
    reached.push_back(button);
  };
  std::vector<std::uint32_t> hooked;
  app_->OnMessage = [&](Message& msg, bool& handled) {
    // Pointer motion and messages for other windows pass unclaimed and unrecorded, which keeps the
    // expected list exact.
    if (msg.hwnd != panel.Handle() || msg.msg == WM_MOUSEMOVE) return;
    hooked.push_back(msg.msg);
    // The right release is left unclaimed: it is hooked, but only the presses are held back.
    handled = msg.msg == WM_RBUTTONDOWN || msg.msg == WM_RBUTTONDBLCLK;
  };
  ShowAndSettle(form);

  // The panel's corner is at (250, 220) on the screen, so the pointer is at (10, 20) within it.
  // The right click goes first: once the left press has arrived, a right press that got through
  // would already be in the list.
  ASSERT_TRUE(Xdotool({"mousemove", "260", "240", "click", "3", "click", "1"}));
  ASSERT_TRUE(PumpUntil([&] { return !reached.empty(); }));
  PumpAWhile();
  EXPECT_EQ(reached, (std::vector<MouseButton>{MouseButton::Left}));
  EXPECT_EQ(hooked, (std::vector<std::uint32_t>{WM_RBUTTONDOWN, WM_RBUTTONUP, WM_LBUTTONDOWN,
                                                WM_LBUTTONUP}));
}

struct KeyCase {
  unsigned keyval;
  std::uintptr_t code;
};

TEST(VirtualKeyFromKeyval, MapsTheKeysTheSystemTests) {
  // Upper and lower case share a code, as do minus and underscore; function keys count up from F1,
  // so F12 is 112 + 11 = 123. A keyval with no virtual key, such as the dead accent, gives 0.
  const std::vector<KeyCase> cases{
      {GDK_KEY_a, 'A'},
      {GDK_KEY_N, 'N'},
      {GDK_KEY_n, VK_N},
      {GDK_KEY_z, 'Z'},
      {GDK_KEY_0, '0'},
      {GDK_KEY_9, '9'},
      {GDK_KEY_F1, 112},
      {GDK_KEY_F5, VK_F5},
      {GDK_KEY_F9, VK_F9},
      {GDK_KEY_F12, 123},
      {GDK_KEY_Return, VK_RETURN},
      {GDK_KEY_KP_Enter, VK_RETURN},
      {GDK_KEY_Escape, VK_ESCAPE},
      {GDK_KEY_BackSpace, VK_BACK},
      {GDK_KEY_Tab, 9},
      {GDK_KEY_ISO_Left_Tab, 9},
      {GDK_KEY_Left, VK_LEFT},
      {GDK_KEY_Up, 38},
      {GDK_KEY_Right, VK_RIGHT},
      {GDK_KEY_Down, 40},
      {GDK_KEY_Control_L, VK_CONTROL},
      {GDK_KEY_Control_R, VK_CONTROL},
      {GDK_KEY_Shift_L, VK_SHIFT},
      {GDK_KEY_Shift_R, VK_SHIFT},
      {GDK_KEY_Alt_L, 18},
      {GDK_KEY_space, 32},
      {GDK_KEY_Delete, 46},
      {GDK_KEY_KP_5, 101},
      {GDK_KEY_minus, 189},
      {GDK_KEY_underscore, 189},
      {GDK_KEY_dead_acute, 0},
  };
  for (const KeyCase& key : cases) {
    // The key's name is printed because a code alone can stand for several rows.
    EXPECT_EQ(VirtualKeyFromKeyval(key.keyval), key.code) << gdk_keyval_name(key.keyval);
  }
}

}  // namespace
}  // namespace fw::gtk::test
