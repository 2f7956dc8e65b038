/*
 * Keeps a tree of controls whose state is held here and mirrored in a native peer. Setters store a
 * value and push it to the peer; the Notify methods bring input and changes the other way, without
 * echoing the value back. A size change runs Realign, which lays out the aligned children and so
 * works its way down the tree. Event handlers run under Guard, which drops them once destruction
 * is marked. The setters do not test for a peer, so one must be attached before they reach it.
 */
#include "framework/control.h"

#include <algorithm>

#include "framework/application.h"
#include "framework/form.h"

namespace fw {

// A parentless control starts hidden and without a peer; AttachPeer has to supply it.
Control::Control(Application& app, std::string name)
    : app_(&app), name_(std::move(name)), kind_(ControlKind::Form), visible_(false) {
  WindowProc = [this](Message& msg) { DefaultWindowProc(msg); };
}

Control::Control(Control& parent, std::string name, ControlKind kind)
    : Control(parent, std::move(name), kind, nullptr) {}

Control::Control(Control& parent, std::string name, ControlKind kind,
                 std::unique_ptr<ControlPeer> peer)
    : app_(parent.app_), parent_(&parent), name_(std::move(name)), kind_(kind) {
  WindowProc = [this](Message& msg) { DefaultWindowProc(msg); };
  // The parent lists the child but does not own it. At this point only the Control part exists, so
  // a backend creating the peer must not rely on derived members.
  parent_->children_.push_back(this);
  AttachPeer(peer ? std::move(peer) : app_->GetBackend().CreatePeer(*this, kind_));
}

Control::~Control() {
  // The peer goes first, while the control's fields still exist. Leaving the parent's list then
  // keeps Realign and MarkDestroying off a dead pointer, which requires the parent to outlive its
  // children.
  peer_.reset();
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
}

void Control::AttachPeer(std::unique_ptr<ControlPeer> peer) {
  peer_ = std::move(peer);
}

Form& Control::OwnerForm() {
  Control* control = this;
  while (control->parent_) control = control->parent_;
  // The cast is unchecked and relies on the root of each tree being a Form.
  return static_cast<Form&>(*control);
}

Application& Control::App() {
  return *app_;
}

void Control::SetBounds(int left, int top, int width, int height) {
  ApplyBounds(Rect{left, top, std::max(0, width), std::max(0, height)});
}

void Control::ApplyBounds(const Rect& bounds) {
  // Unchanged bounds stop here, so a repeated layout costs no peer calls and no further passes.
  if (bounds == bounds_) return;
  const bool resized = bounds.width != bounds_.width || bounds.height != bounds_.height;
  bounds_ = bounds;
  peer_->SetBounds(bounds_);
  if (resized) Realign();
  BoundsChanged();
  // An aligned control cannot keep a position of its own: a lone top-aligned child of an unpadded
  // 800-wide parent, set to 10,10,100x30, is moved back to 0,0,800x30.
  if (parent_ && align_ != Align::None && align_ != Align::Custom) parent_->Realign();
}

// Offsets add up through the root's own position: a form at 100,50, a panel at 10,20 and a button
// at 5,5 give 115,75.
Point Control::ClientOrigin() const {
  Point origin = parent_ ? parent_->ClientOrigin() : Point{};
  return Point{origin.x + bounds_.left, origin.y + bounds_.top};
}

void Control::SetAlign(Align align) {
  align_ = align;
  if (parent_) parent_->Realign();
}

void Control::SetPadding(int left, int top, int right, int bottom) {
  padding_ = Margins{left, top, right, bottom};
  Realign();
}

// Aligned children take their strips in creation order: top, bottom, left and right ones
// shrink the free rectangle, client-aligned ones take what is left.
void Control::Realign() {
  // ApplyBounds on an aligned child calls back into its parent's Realign; the flag ends that
  // recursion.
  if (realigning_) return;
  realigning_ = true;
  Rect free{padding_.left, padding_.top,
            std::max(0, bounds_.width - padding_.left - padding_.right),
            std::max(0, bounds_.height - padding_.top - padding_.bottom)};
  // In a 200x100 parent without padding, a top child 20 high gets 0,0,200x20, a left child 50 wide
  // gets 0,20,50x80 and a client child gets 50,20,150x80. Hidden children take no strip.
  for (Align pass : {Align::Top, Align::Bottom, Align::Left, Align::Right, Align::Client}) {
    for (Control* child : children_) {
      if (child->align_ != pass || !child->visible_) continue;
      Rect r = child->bounds_;
      switch (pass) {
        case Align::Top:
          r = Rect{free.left, free.top, free.width, r.height};
          free.top += r.height;
          free.height = std::max(0, free.height - r.height);
          break;
        case Align::Bottom:
          r = Rect{free.left, free.top + free.height - r.height, free.width, r.height};
          free.height = std::max(0, free.height - r.height);
          break;
        case Align::Left:
          r = Rect{free.left, free.top, r.width, free.height};
          free.left += r.width;
          free.width = std::max(0, free.width - r.width);
          break;
        case Align::Right:
          r = Rect{free.left + free.width - r.width, free.top, r.width, free.height};
          free.width = std::max(0, free.width - r.width);
          break;
        default:
          // The free rectangle is not reduced here, so several client children get the same area
          // and overlap.
          r = free;
          break;
      }
      child->ApplyBounds(r);
    }
  }
  realigning_ = false;
}

void Control::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  peer_->SetVisible(visible);
  if (parent_ && align_ != Align::None && align_ != Align::Custom) parent_->Realign();
}

void Control::SetEnabled(bool enabled) {
  enabled_ = enabled;
  peer_->SetEnabled(enabled);
}

void Control::SetTabOrder(int order) {
  tab_order_ = order;
  if (parent_) parent_->peer_->SetFocusChain(parent_->TabChain());
}

std::vector<Control*> Control::TabChain() const {
  std::vector<Control*> chain;
  for (Control* child : children_) {
    if (child->tab_order_ >= 0) chain.push_back(child);
  }
  // Negative orders are left out and equal ones keep creation order: orders 2, 0, -1, 0 yield the
  // second, fourth and first child.
  std::stable_sort(chain.begin(), chain.end(), [](const Control* a, const Control* b) {
    return a->tab_order_ < b->tab_order_;
  });
  return chain;
}

void Control::SetCaption(const std::string& text) {
  if (text == text_) return;
  // Stored before the peer is told, so a peer that reports the new text back finds it unchanged in
  // NotifyTextChanged and OnChange stays silent.
  text_ = text;
  peer_->SetText(text_);
  TextChanged();
}

void Control::SetColor(Color color) {
  color_ = color;
  peer_->SetColor(color);
}

void Control::SetFont(const Font& font) {
  font_ = font;
  peer_->SetFont(font);
}

void Control::SetCursor(Cursor cursor) {
  cursor_ = cursor;
  peer_->SetCursor(cursor);
}

// Painting hangs on this default: a replacement WindowProc must pass WM_PAINT on to it for Paint
// to run.
void Control::DefaultWindowProc(Message& msg) {
  if (msg.msg == WM_PAINT) Paint();
}

// Delivers at once, past the application's message hook and outside Guard, so an exception reaches
// the caller. The result is 0 unless the window procedure sets it.
std::intptr_t Control::Perform(std::uint32_t msg, std::uintptr_t wParam, std::intptr_t lParam) {
  Message message{Handle(), msg, wParam, lParam, 0};
  WindowProc(message);
  return message.result;
}

void Control::MarkDestroying() {
  destroying_ = true;
  for (Control* child : children_) child->MarkDestroying();
}

void Control::Guard(const std::function<void()>& handler) {
  if (destroying_) return;
  app_->Guard(handler);
}

void Control::NotifyClick() {
  if (app_->Busy()) return;  // input is held back while the program is busy
  if (OnClick) Guard([&] { OnClick(*this); });
}
void Control::NotifyDblClick() {
  if (app_->Busy()) return;  // input is held back while the program is busy
  if (OnDblClick) Guard([&] { OnDblClick(*this); });
}
// Enter and hover events, unlike clicks and buttons, are still raised while the program is busy.
void Control::NotifyEnter() {
  if (OnEnter) Guard([&] { OnEnter(*this); });
}
void Control::NotifyMouseEnter() {
  if (OnMouseEnter) Guard([&] { OnMouseEnter(*this); });
}
void Control::NotifyMouseLeave() {
  if (OnMouseLeave) Guard([&] { OnMouseLeave(*this); });
}
void Control::NotifyMouseDown(MouseButton button, ShiftState shift, int x, int y) {
  if (app_->Busy()) return;  // input is held back while the program is busy
  if (OnMouseDown) Guard([&] { OnMouseDown(*this, button, shift, x, y); });
}
void Control::NotifyMouseUp(MouseButton button, ShiftState shift, int x, int y) {
  if (app_->Busy()) return;  // input is held back while the program is busy
  if (OnMouseUp) Guard([&] { OnMouseUp(*this, button, shift, x, y); });
}
void Control::NotifyPaint() {
  // Drawing goes on while the control is being destroyed; only event handlers stop.
  app_->Guard([&] {
    // Sent through WindowProc rather than straight to Paint, so a replaced procedure sees the
    // paint as well.
    Message msg{Handle(), WM_PAINT, 0, 0, 0};
    WindowProc(msg);
  });
}
void Control::NotifyTextChanged(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  TextChanged();
  if (OnChange) Guard([&] { OnChange(*this); });
}
// The peer has already moved, so the bounds are only recorded. Children are laid out even during
// destruction, while BoundsChanged is then skipped by Guard.
void Control::NotifyBoundsChanged(const Rect& bounds) {
  const bool resized = bounds.width != bounds_.width || bounds.height != bounds_.height;
  bounds_ = bounds;
  if (resized) Realign();
  Guard([&] { BoundsChanged(); });
}

}  // namespace fw
