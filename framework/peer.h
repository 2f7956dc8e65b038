// The native side of a control. Each backend implements one peer per control; the framework
// keeps the logical state (bounds, visibility, texts) and tells the peer what changed.
#pragma once

#include <string>
#include <vector>

#include "framework/bitmap.h"
#include "framework/types.h"

namespace fw {

class Control;

enum class ControlKind {
  Form,
  Panel,
  Label,
  Image,
  Edit,
  Button,
  CheckBox,
  ListBox,
  GraphicControl,
  PopupMenu,
  TrayIcon,
  Browser,
};

struct MenuEntry {
  std::string caption;
  std::string shortcut;  // shown beside the caption, e.g. "F5"
  bool visible = true;
};

// Every operation has a do-nothing default so a peer implements what its kind supports.
class ControlPeer {
 public:
  virtual ~ControlPeer() = default;

  // The native window of a windowed control; 0 for windowless controls.
  virtual WindowHandle Handle() const { return 0; }
  // The native widget (GtkWidget* on GTK), for layers that embed their own widgets.
  virtual void* NativeWidget() { return nullptr; }

  virtual void SetBounds(const Rect&) {}
  virtual void SetVisible(bool) {}
  virtual void SetEnabled(bool) {}
  virtual void SetText(const std::string&) {}
  virtual void SetColor(Color) {}
  virtual void SetFont(const Font&) {}
  virtual void SetCursor(Cursor) {}
  virtual void SetFocus() {}
  virtual void Invalidate() {}
  // Container: the order in which Tab moves the keyboard focus through these children.
  virtual void SetFocusChain(const std::vector<Control*>& /*children*/) {}
  // Invalidate and update at once.
  virtual void Repaint() {}

  // Image: the picture and whether it is stretched over the control.
  virtual void SetPicture(const Bitmap&, bool /*stretch*/) {}
  // GraphicControl: draw a bitmap onto the control's surface at once, outside the paint cycle.
  virtual void DrawBitmap(int /*x*/, int /*y*/, const Bitmap&) {}
  // CheckBox.
  virtual void SetChecked(bool) {}
  // ListBox.
  virtual void AddItem(const std::string&) {}
  // ListBox: the height of each row in pixels.
  virtual void SetItemHeight(int /*height*/) {}
  // Label: whether the caption wraps at word boundaries within the label's width.
  virtual void SetWordWrap(bool /*wrap*/) {}
  // Edit: the text the user typed is pushed back through Control::NotifyTextChanged.

  // Form.
  virtual void SetMinSize(int /*width*/, int /*height*/) {}
  virtual void SetWindowState(WindowState) {}
  // The window alone on its whole monitor, above everything, or back.
  virtual void SetFullScreen(bool) {}
  virtual void SetBorderStyle(BorderStyle) {}
  virtual void SetTransparentColor(bool /*enabled*/, Color) {}
  virtual void SetShowInTaskbar(bool) {}
  virtual void SetIcon(const Bitmap&) {}
  virtual void BringToFront() {}
  // Starts the window manager's move or resize loop following the pointer (hit = HT* code).
  virtual void BeginMoveDrag() {}
  virtual void BeginResizeDrag(int /*hit*/) {}

  // PopupMenu: the entries (rebuilt on every change) and opening at a screen point.
  virtual void SetMenuEntries(const std::vector<MenuEntry>&) {}
  virtual void Popup(int /*x*/, int /*y*/) {}

  // TrayIcon: looks at what the desktop offers right now and picks the tray the next show puts
  // the icon in; false when there is none.
  virtual bool ChooseTray() { return true; }
};

}  // namespace fw
