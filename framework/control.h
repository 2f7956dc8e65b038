// Base of every control and form: logical state, the tree of children, alignment, the
// replaceable message handler and the notifications that backends and tests raise.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/message.h"
#include "framework/peer.h"
#include "framework/types.h"

namespace fw {

class Application;
class Backend;
class Form;

using NotifyEvent = std::function<void(class Control& sender)>;
using MouseEvent =
    std::function<void(Control& sender, MouseButton button, ShiftState shift, int x, int y)>;

class Control {
 public:
  // A child control; the backend makes its peer.
  Control(Control& parent, std::string name, ControlKind kind);
  // A child control whose peer the caller made (an embedded browser, say).
  Control(Control& parent, std::string name, ControlKind kind, std::unique_ptr<ControlPeer> peer);
  virtual ~Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  const std::string& Name() const { return name_; }
  ControlKind Kind() const { return kind_; }
  Control* Parent() const { return parent_; }
  const std::vector<Control*>& Children() const { return children_; }
  Form& OwnerForm();
  Application& App();
  ControlPeer& Peer() { return *peer_; }
  WindowHandle Handle() const { return peer_->Handle(); }

  // Bounds relative to the parent's client area.
  int Left() const { return bounds_.left; }
  int Top() const { return bounds_.top; }
  int Width() const { return bounds_.width; }
  int Height() const { return bounds_.height; }
  const Rect& Bounds() const { return bounds_; }
  virtual void SetBounds(int left, int top, int width, int height);
  void SetLeft(int left) { SetBounds(left, Top(), Width(), Height()); }
  void SetTop(int top) { SetBounds(Left(), top, Width(), Height()); }
  void SetWidth(int width) { SetBounds(Left(), Top(), width, Height()); }
  void SetHeight(int height) { SetBounds(Left(), Top(), Width(), height); }
  // The top-left corner of the client area in screen coordinates.
  virtual Point ClientOrigin() const;

  void SetAlign(Align align);
  // Inner margin kept free of aligned children.
  void SetPadding(int padding) { SetPadding(padding, padding, padding, padding); }
  void SetPadding(int left, int top, int right, int bottom);

  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Place in the parent's tab order: Tab moves the keyboard focus through the children that
  // have one, from the lowest number up. -1 (the default): not in the tab order.
  int TabOrder() const { return tab_order_; }
  void SetTabOrder(int order);
  // The children that have a tab order, in that order (equal numbers keep the design's order).
  std::vector<Control*> TabChain() const;

  const std::string& Caption() const { return text_; }
  void SetCaption(const std::string& text);
  const std::string& Text() const { return text_; }
  void SetText(const std::string& text) { SetCaption(text); }

  Color GetColor() const { return color_; }
  void SetColor(Color color);
  void SetFont(const Font& font);
  const Font& GetFont() const { return font_; }
  void SetCursor(Cursor cursor);
  Cursor GetCursor() const { return cursor_; }

  // Set by Application::Destroying on every control of every form: a control being destroyed
  // raises no more events.
  bool IsDestroying() const { return destroying_; }
  void MarkDestroying();

  void Invalidate() { peer_->Invalidate(); }
  void Repaint() { peer_->Repaint(); }

  // The replaceable message handler (a control's WindowProc); starts as DefaultWindowProc.
  std::function<void(Message&)> WindowProc;
  void DefaultWindowProc(Message& msg);
  // Sends a message to this control's handler and returns its result.
  std::intptr_t Perform(std::uint32_t msg, std::uintptr_t wParam, std::intptr_t lParam);

  // Events.
  NotifyEvent OnClick;
  NotifyEvent OnDblClick;
  NotifyEvent OnEnter;
  NotifyEvent OnChange;
  NotifyEvent OnMouseEnter;
  NotifyEvent OnMouseLeave;
  MouseEvent OnMouseDown;
  MouseEvent OnMouseUp;

  // Notifications from the backend (or a test). Handler exceptions go to the application's
  // exception box and do not leave these calls.
  void NotifyClick();
  void NotifyDblClick();
  void NotifyEnter();
  void NotifyMouseEnter();
  void NotifyMouseLeave();
  void NotifyMouseDown(MouseButton button, ShiftState shift, int x, int y);
  void NotifyMouseUp(MouseButton button, ShiftState shift, int x, int y);
  // Paint: the backend asks the control to draw; WM_PAINT goes through WindowProc first.
  void NotifyPaint();
  // The user changed the text (edit box).
  void NotifyTextChanged(const std::string& text);
  // The window manager moved or sized a form.
  void NotifyBoundsChanged(const Rect& bounds);

 protected:
  // Root constructor for forms.
  Control(Application& app, std::string name);
  void AttachPeer(std::unique_ptr<ControlPeer> peer);
  // Drawing of windowless controls; called by the default WM_PAINT handling.
  virtual void Paint() {}
  virtual void BoundsChanged() {}
  virtual void TextChanged() {}
  // Runs a handler with the application's exception handling.
  void Guard(const std::function<void()>& handler);
  // Lays out aligned children inside the client area.
  void Realign();

  Rect bounds_;

 private:
  void ApplyBounds(const Rect& bounds);

  Application* app_ = nullptr;
  Control* parent_ = nullptr;
  std::string name_;
  ControlKind kind_;
  std::unique_ptr<ControlPeer> peer_;
  std::vector<Control*> children_;
  Align align_ = Align::None;
  Margins padding_;
  bool visible_ = true;
  int tab_order_ = -1;
  bool enabled_ = true;
  bool realigning_ = false;
  bool destroying_ = false;
  std::string text_;
  Color color_ = RGB(240, 240, 240);
  Font font_;
  Cursor cursor_ = Cursor::Default;
};

}  // namespace fw
