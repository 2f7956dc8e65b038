/*
 * Wraps the GtkFixed of a container control and stands in for its windowless children, which get
 * no button events of their own from here. Button events are matched against the children's
 * bounds, turned into the target's coordinates and raised as framework notifications; pressed_
 * links each release to its press, one slot per button index. Drawing fills the background,
 * notifies the owner and then leaves the child widgets to GTK. Optional callbacks let the user of
 * the surface step in before painting, presses and cursor choice, and hear of layout and content
 * changes.
 */
#include "framework/gtk/container_surface.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "framework/gtk/exact_fixed.h"
#include "framework/gtk/input.h"
#include "framework/gtk/painting.h"

namespace fw::gtk {
namespace {

constexpr const char* kSurfaceKey = "vornhal-container-surface";

std::size_t ButtonIndex(MouseButton button) {
  switch (button) {
    case MouseButton::Left:
      return 0;
    case MouseButton::Right:
      return 1;
    case MouseButton::Middle:
      break;
  }
  return 2;
}

// The right and bottom edges are outside: with left 10 and width 5, x from 10 to 14 is inside.
bool Contains(const Rect& r, int x, int y) {
  return x >= r.left && y >= r.top && x < r.left + r.width && y < r.top + r.height;
}

// The press is the second of a double click when GDK has queued the double press right
// behind it; the framework then raises double-click and a mouse-down marked double instead.
bool DoublePressFollows(const GdkEventButton& press) {
  // gdk_event_peek returns a copy and leaves the event in the queue, so the copy has to be freed
  // here.
  GdkEvent* next = gdk_event_peek();
  if (!next) return false;
  const bool follows = next->type == GDK_2BUTTON_PRESS && next->button.window == press.window &&
                       next->button.button == press.button;
  gdk_event_free(next);
  return follows;
}

}  // namespace

ContainerSurface::ContainerSurface(Control& owner)
    : owner_(owner), fixed_(NewExactFixed(true)), cursor_(fixed_.get()), color_(owner.GetColor()) {
  GtkWidget* fixed = fixed_.get();
  g_object_set_data(G_OBJECT(fixed), kSurfaceKey, this);
  gtk_widget_add_events(fixed, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK |
                                   GDK_POINTER_MOTION_MASK | GDK_ENTER_NOTIFY_MASK |
                                   GDK_LEAVE_NOTIFY_MASK);
  signals_.Connect(fixed, "draw", G_CALLBACK(&ContainerSurface::OnDraw), this);
  signals_.Connect(fixed, "button-press-event", G_CALLBACK(&ContainerSurface::OnButton), this);
  signals_.Connect(fixed, "button-release-event", G_CALLBACK(&ContainerSurface::OnButton), this);
  signals_.Connect(fixed, "motion-notify-event", G_CALLBACK(&ContainerSurface::OnMotion), this);
  // Connected after the default handler, so the fixed has placed its children by the time
  // on_layout_changed runs.
  signals_.Connect(fixed, "size-allocate", G_CALLBACK(&ContainerSurface::OnAllocate), this,
                   G_CONNECT_AFTER);
  signals_.Connect(fixed, "set-focus-child", G_CALLBACK(&ContainerSurface::OnSetFocusChild), this,
                   G_CONNECT_AFTER);
}

ContainerSurface::~ContainerSurface() {
  // The handlers hold a plain pointer to this object, so they go before it does; clearing the key
  // then makes Of return null for the widget.
  signals_.DisconnectAll();
  g_object_set_data(G_OBJECT(fixed_.get()), kSurfaceKey, nullptr);
}

ContainerSurface* ContainerSurface::Of(GtkWidget* fixed) {
  if (!fixed) return nullptr;
  return static_cast<ContainerSurface*>(g_object_get_data(G_OBJECT(fixed), kSurfaceKey));
}

// Null when the control has no parent or the parent's native widget is not a GtkFixed.
GtkWidget* ContainerSurface::ParentFixedOf(Control& child) {
  Control* parent = child.Parent();
  if (!parent) return nullptr;
  auto* widget = static_cast<GtkWidget*>(parent->Peer().NativeWidget());
  return widget && GTK_IS_FIXED(widget) ? widget : nullptr;
}

void ContainerSurface::SetColor(Color color) {
  color_ = color;
  gtk_widget_queue_draw(fixed_.get());
  ContentChanged();
}

void ContainerSurface::SetCursor(Cursor cursor) {
  own_cursor_ = cursor;
  cursor_.Show(cursor);
}

void ContainerSurface::AddWindowless(WindowlessChild& child) {
  // Only the address is kept, so the child has to be removed before it is destroyed.
  windowless_.push_back(&child);
  ContentChanged();
}

void ContainerSurface::RemoveWindowless(WindowlessChild& child) {
  Control* owner = &child.Owner();
  // Forgets presses aimed at this control, so that a later release is aimed afresh at whatever
  // lies under the pointer.
  for (Pressed& pressed : pressed_) {
    if (pressed.target == owner) pressed = Pressed{};
  }
  std::erase(windowless_, &child);
  ContentChanged();
}

bool ContainerSurface::IsWindowless(GtkWidget* widget) const {
  return std::any_of(windowless_.begin(), windowless_.end(),
                     [widget](WindowlessChild* child) { return child->Widget() == widget; });
}

void ContainerSurface::ContentChanged() {
  if (on_content_changed) on_content_changed();
}

gboolean ContainerSurface::OnDraw(GtkWidget* widget, cairo_t* cr, gpointer data) {
  auto* self = static_cast<ContainerSurface*>(data);
  // Runs before the fill, so a clip set on the context here also bounds the background and the
  // children drawn afterwards.
  if (self->on_paint) self->on_paint(cr);
  FillColor(cr, self->color_, gtk_widget_get_allocated_width(widget),
            gtk_widget_get_allocated_height(widget));
  self->owner_.NotifyPaint();
  return FALSE;  // GtkFixed then draws the children in order.
}

gboolean ContainerSurface::OnButton(GtkWidget* widget, GdkEventButton* event, gpointer data) {
  auto* self = static_cast<ContainerSurface*>(data);
  // Events of another GdkWindow have coordinates relative to that window, so they are not matched
  // against the bounds here.
  if (event->window != gtk_widget_get_window(widget)) return FALSE;
  const auto button = MouseButtonFromNumber(event->button);
  if (!button) return FALSE;
  switch (event->type) {
    case GDK_BUTTON_PRESS:
    case GDK_2BUTTON_PRESS:
      // A press that the callback takes is not recorded in pressed_ and raises no mouse-down.
      if (self->on_own_press && self->on_own_press(*event)) return TRUE;
      self->Press(*event, *button);
      return TRUE;
    case GDK_BUTTON_RELEASE:
      self->Release(*event, *button);
      return TRUE;
    default:
      return TRUE;
  }
}

void ContainerSurface::Press(const GdkEventButton& event, MouseButton button) {
  // GDK reports a double click as press, release, press, double press, release. The second plain
  // press is dropped here, and the double press is stored unarmed, so the last release raises a
  // mouse-up but no second click.
  if (event.type == GDK_BUTTON_PRESS && DoublePressFollows(event)) return;
  Control* target = TargetAt(event.x, event.y);
  pressed_[ButtonIndex(button)] = Pressed{target, event.type == GDK_BUTTON_PRESS};
  // Child bounds are relative to this surface: a press at x 57.8 on a child with Left 50 arrives
  // as 7. Rounding down also keeps -0.5 outside, as -1, where a plain cast would give 0.
  const int x = static_cast<int>(std::floor(event.x)) - (target == &owner_ ? 0 : target->Left());
  const int y = static_cast<int>(std::floor(event.y)) - (target == &owner_ ? 0 : target->Top());
  if (event.type == GDK_2BUTTON_PRESS) target->NotifyDblClick();
  target->NotifyMouseDown(button, ShiftFromButtonEvent(event), x, y);
}

void ContainerSurface::Release(const GdkEventButton& event, MouseButton button) {
  // Taking the entry out empties the slot, so one press serves at most one release.
  const Pressed pressed = std::exchange(pressed_[ButtonIndex(button)], Pressed{});
  const bool was_pressed = pressed.target && StillThere(pressed.target);
  // The release goes to the control that was pressed even when the pointer has left it. For a
  // child with Left 50 and Width 30, a release at x 85 becomes 35: mouse-up, but no click.
  Control* target = was_pressed ? pressed.target : TargetAt(event.x, event.y);
  const int x = static_cast<int>(std::floor(event.x)) - (target == &owner_ ? 0 : target->Left());
  const int y = static_cast<int>(std::floor(event.y)) - (target == &owner_ ? 0 : target->Top());
  // A click is a left press and release on the same control, released inside it.
  const bool click = was_pressed && pressed.click_armed && button == MouseButton::Left &&
                     Contains(Rect{0, 0, target->Width(), target->Height()}, x, y);
  if (click) target->NotifyClick();
  target->NotifyMouseUp(button, ShiftFromButtonEvent(event), x, y);
}

Control* ContainerSurface::TargetAt(double x, double y) {
  const int px = static_cast<int>(std::floor(x));
  const int py = static_cast<int>(std::floor(y));
  // Searched from the back, so the child added last wins where two overlap; hidden children are
  // passed over, and the owner is the fallback, so the result is not null.
  for (auto it = windowless_.rbegin(); it != windowless_.rend(); ++it) {
    Control& child = (*it)->Owner();
    if (child.Visible() && Contains(child.Bounds(), px, py)) return &child;
  }
  return &owner_;
}

// Compares addresses only and does not dereference the target, which may no longer exist.
bool ContainerSurface::StillThere(Control* target) const {
  if (target == &owner_) return true;
  return std::any_of(windowless_.begin(), windowless_.end(),
                     [target](WindowlessChild* child) { return &child->Owner() == target; });
}

gboolean ContainerSurface::OnMotion(GtkWidget* widget, GdkEventMotion* event, gpointer data) {
  auto* self = static_cast<ContainerSurface*>(data);
  if (event->window != gtk_widget_get_window(widget)) return FALSE;
  // The callback's cursor comes first, then that of the windowless child under the pointer unless
  // it is Default, then the surface's own.
  std::optional<Cursor> cursor;
  if (self->on_hover_cursor) cursor = self->on_hover_cursor(event->x_root, event->y_root);
  if (!cursor) {
    Control* target = self->TargetAt(event->x, event->y);
    cursor = target != &self->owner_ && target->GetCursor() != Cursor::Default ? target->GetCursor()
                                                                               : self->own_cursor_;
  }
  self->cursor_.Show(*cursor);
  return FALSE;
}

void ContainerSurface::OnAllocate(GtkWidget*, GdkRectangle*, gpointer data) {
  auto* self = static_cast<ContainerSurface*>(data);
  if (self->on_layout_changed) self->on_layout_changed();
}

void ContainerSurface::OnSetFocusChild(GtkContainer*, GtkWidget* child, gpointer data) {
  auto* self = static_cast<ContainerSurface*>(data);
  // Only the step from no focused child to one raises the enter event; focus moving between two
  // children does not.
  const bool had = self->has_focus_child_;
  self->has_focus_child_ = child != nullptr;
  if (!had && child) self->owner_.NotifyEnter();
}

}  // namespace fw::gtk
