#include "framework/gtk/form_peer.h"

#include <algorithm>

#include "framework/form.h"
#include "framework/gtk/full_screen_support.h"
#include "framework/gtk/input.h"
#include "framework/gtk/repaint.h"

namespace fw::gtk {

FormPeer::FormPeer(Control& control, PictureCache& pictures)
    : control_(control),
      pictures_(pictures),
      window_(gtk_window_new(GTK_WINDOW_TOPLEVEL)),
      surface_(control),
      outline_(control, window_.get(), surface_),
      pending_move_(window_.get()) {
  GtkWindow* window = Window();
  gtk_window_set_title(window, control.Caption().c_str());
  gtk_container_add(GTK_CONTAINER(window), surface_.Fixed());
  gtk_widget_show(surface_.Fixed());
  gtk_widget_add_events(window_.get(), GDK_STRUCTURE_MASK);
  signals_.Connect(window_.get(), "configure-event", G_CALLBACK(&FormPeer::OnConfigure), this);
  signals_.Connect(window_.get(), "delete-event", G_CALLBACK(&FormPeer::OnDelete), this);
  surface_.on_content_changed = [this] { outline_.PaintChanged(); };
  surface_.on_layout_changed = [this] { outline_.LayoutChanged(); };
  surface_.on_own_press = [this](const GdkEventButton& event) { return TakePress(event); };
  surface_.on_hover_cursor = [this](double x_root, double y_root) {
    return CursorForHit(HitTest(x_root, y_root));
  };
}

// Members are destroyed in reverse order, so the outline goes before the surface. The hooks
// capture this object and reach the outline, so they are cleared while everything still exists,
// after the window's signals are cut off.
FormPeer::~FormPeer() {
  signals_.DisconnectAll();
  surface_.on_content_changed = nullptr;
  surface_.on_layout_changed = nullptr;
  surface_.on_own_press = nullptr;
  surface_.on_hover_cursor = nullptr;
}

WindowHandle FormPeer::Handle() const {
  GtkWidget* window = window_.get();
  return gtk_widget_get_realized(window)
             ? reinterpret_cast<WindowHandle>(gtk_widget_get_window(window))
             : 0;
}

void FormPeer::SetBounds(const Rect& bounds) {
  pending_move_.Cancel();
  gtk_window_move(Window(), bounds.left, bounds.top);
  // GTK accepts only positive sizes here, so an empty form still gets a 1 by 1 window.
  gtk_window_resize(Window(), std::max(1, bounds.width), std::max(1, bounds.height));
  outline_.LayoutChanged();
}

void FormPeer::SetVisible(bool visible) {
  if (!visible) {
    show_.Remove();
    pending_move_.Cancel();
    gtk_widget_hide(window_.get());
    pictures_.Trim();
    return;
  }
  // The window maps once the handler that showed it has returned, with the bounds it has then:
  // one shown and then maximised in the same handler lays out its pages at the maximised size
  // from their first frame on, never at the size it had before. Before GTK's next layout.
  if (show_.Active() || gtk_widget_get_visible(window_.get())) return;
  show_.Set(g_idle_add_full(G_PRIORITY_HIGH_IDLE, &FormPeer::OnShow, this, nullptr));
}

gboolean FormPeer::OnShow(gpointer self) {
  auto* peer = static_cast<FormPeer*>(self);
  peer->show_.Forget();
  peer->ShowNow();
  return G_SOURCE_REMOVE;
}

void FormPeer::ShowNow() {
  show_.Remove();
  // The window maps with its outline already cut and at its place.
  outline_.Flush();
  gtk_window_move(Window(), control_.Left(), control_.Top());
  gtk_widget_show(window_.get());
}

void FormPeer::SetText(const std::string& text) {
  gtk_window_set_title(Window(), text.c_str());
}

void FormPeer::Repaint() {
  RepaintNow(window_.get());
}

void FormPeer::SetMinSize(int width, int height) {
  GdkGeometry geometry{};
  // GTK reads -1 as the window's own requested size, so negative values are raised to 0, which
  // sets no real minimum.
  geometry.min_width = std::max(0, width);
  geometry.min_height = std::max(0, height);
  gtk_window_set_geometry_hints(Window(), nullptr, &geometry, GDK_HINT_MIN_SIZE);
}

void FormPeer::SetWindowState(WindowState state) {
  switch (state) {
    case WindowState::Minimized:
      gtk_window_iconify(Window());
      break;
    case WindowState::Maximized:
      gtk_window_maximize(Window());
      break;
    case WindowState::Normal:
      // Both are undone because a window can be minimized while maximized; lifting just one would
      // leave the other in force.
      gtk_window_deiconify(Window());
      gtk_window_unmaximize(Window());
      break;
  }
}

void FormPeer::SetFullScreen(bool full_screen) {
  if (!full_screen) {
    gtk_window_unfullscreen(Window());
    return;
  }
  gtk_window_fullscreen(Window());
  // A window manager that knows full screen does the rest; without one (or with one that does
  // not), the window covers its monitor by itself.
  GtkWidget* widget = window_.get();
  if (ManagerDoesFullScreen(widget)) return;
  GdkDisplay* display = gtk_widget_get_display(widget);
  GdkWindow* native = gtk_widget_get_window(widget);
  // Before the window is realized there is no GdkWindow to locate, so the primary monitor is used;
  // with no monitor found, the size is left alone.
  GdkMonitor* monitor = native ? gdk_display_get_monitor_at_window(display, native)
                               : gdk_display_get_primary_monitor(display);
  if (!monitor) return;
  GdkRectangle area{};
  gdk_monitor_get_geometry(monitor, &area);
  pending_move_.Cancel();
  gtk_window_move(Window(), area.x, area.y);
  gtk_window_resize(Window(), area.width, area.height);
}

void FormPeer::SetBorderStyle(BorderStyle style) {
  gtk_window_set_decorated(Window(), style != BorderStyle::None);
  gtk_window_set_type_hint(Window(), style == BorderStyle::Dialog ? GDK_WINDOW_TYPE_HINT_DIALOG
                                                                  : GDK_WINDOW_TYPE_HINT_NORMAL);
}

void FormPeer::SetTransparentColor(bool enabled, Color color) {
  outline_.SetKey(enabled, color);
}

void FormPeer::SetShowInTaskbar(bool show) {
  gtk_window_set_skip_taskbar_hint(Window(), !show);
}

void FormPeer::SetIcon(const Bitmap& icon) {
  gtk_window_set_icon(Window(), pictures_.Get(icon));
}

void FormPeer::BringToFront() {
  if (show_.Active()) ShowNow();
  gtk_window_present(Window());
}

void FormPeer::BeginMoveDrag() {
  pending_move_.Begin();
}

void FormPeer::BeginResizeDrag(int hit) {
  const auto edge = EdgeForHit(hit);
  if (!edge) return;
  // No event is passed in, so the button, pointer position and time that the resize request needs
  // are looked up from the window.
  const DragStart start = CurrentDragStart(window_.get());
  gtk_window_begin_resize_drag(Window(), *edge, start.button, start.x_root, start.y_root,
                               start.time);
}

std::intptr_t FormPeer::HitTest(double x_root, double y_root) {
  // Only forms get this peer.
  return static_cast<Form&>(control_).HitTest(static_cast<int>(x_root), static_cast<int>(y_root));
}

// A left press on the form's own surface: the caption moves the window and the edges size it;
// anything else is an ordinary press. A double press outside the client area is dropped.
bool FormPeer::TakePress(const GdkEventButton& event) {
  if (event.button != 1) return false;
  const std::intptr_t hit = HitTest(event.x_root, event.y_root);
  const auto x_root = static_cast<gint>(event.x_root);
  const auto y_root = static_cast<gint>(event.y_root);
  if (hit == HTCAPTION) {
    // A double press arrives after an ordinary press that has already started the move, so it is
    // taken without starting another.
    if (event.type == GDK_BUTTON_PRESS) {
      gtk_window_begin_move_drag(Window(), 1, x_root, y_root, event.time);
    }
    return true;
  }
  // EdgeForHit gives no edge for a hit that does not resize, and the press then falls through to
  // the surface's usual handling.
  if (const auto edge = EdgeForHit(hit)) {
    if (event.type == GDK_BUTTON_PRESS) {
      gtk_window_begin_resize_drag(Window(), *edge, 1, x_root, y_root, event.time);
    }
    return true;
  }
  return false;
}

gboolean FormPeer::OnConfigure(GtkWidget* widget, GdkEventConfigure* event, gpointer data) {
  auto* self = static_cast<FormPeer*>(data);
  Rect actual{0, 0, event->width, event->height};
  // The size comes from the event but the position from GTK, because the event's coordinates can
  // describe the area inside the window manager's frame, while gtk_window_move works with the
  // frame's corner.
  gtk_window_get_position(GTK_WINDOW(widget), &actual.left, &actual.top);
  // Comparing first stops an echo: after SetBounds to a rectangle the control already holds, a
  // matching configure event notifies nobody, while a drag by the user does.
  if (actual != self->control_.Bounds()) self->control_.NotifyBoundsChanged(actual);
  // FALSE lets GTK's own configure handling run as well.
  return FALSE;
}

gboolean FormPeer::OnDelete(GtkWidget*, GdkEvent*, gpointer data) {
  // The framework decides whether and how the form closes.
  static_cast<Form&>(static_cast<FormPeer*>(data)->control_).NotifyCloseRequest();
  // TRUE stops GTK's default handler, which would destroy the window that this peer still owns.
  return TRUE;
}

}  // namespace fw::gtk
