#include "framework/gtk/form_peer.h"

#include <algorithm>
#include <vector>

#include "framework/form.h"
#include "framework/gtk/alpha_outline.h"
#include "framework/gtk/colour_key.h"
#include "framework/gtk/full_screen_support.h"
#include "framework/gtk/input.h"
#include "framework/gtk/painting.h"
#include "framework/gtk/repaint.h"

namespace fw::gtk {
namespace {

// Where a drag starts: the button, root position and time of the event being handled, or
// the pointer's position now when no pointer event is being handled. `press_window` is the
// window of the press being handled, if one is.
struct DragStart {
  gint button = 1;
  gint x_root = 0;
  gint y_root = 0;
  guint32 time = GDK_CURRENT_TIME;
  GdkWindow* press_window = nullptr;
};

DragStart CurrentDragStart(GtkWidget* window) {
  DragStart start;
  GdkEvent* event = gtk_get_current_event();
  if (event && (event->type == GDK_BUTTON_PRESS || event->type == GDK_2BUTTON_PRESS)) {
    start.press_window = event->button.window;
    start.button = static_cast<gint>(event->button.button);
    start.x_root = static_cast<gint>(event->button.x_root);
    start.y_root = static_cast<gint>(event->button.y_root);
    start.time = event->button.time;
  } else {
    GdkSeat* seat = gdk_display_get_default_seat(gtk_widget_get_display(window));
    gdk_device_get_position(gdk_seat_get_pointer(seat), nullptr, &start.x_root, &start.y_root);
    start.time = gtk_get_current_event_time();
  }
  if (event) gdk_event_free(event);
  return start;
}

}  // namespace

FormPeer::FormPeer(Control& control, PixbufCache& pictures)
    : control_(control),
      pictures_(pictures),
      window_(gtk_window_new(GTK_WINDOW_TOPLEVEL)),
      surface_(control) {
  GtkWindow* window = Window();
  gtk_window_set_title(window, control.Caption().c_str());
  gtk_container_add(GTK_CONTAINER(window), surface_.Fixed());
  gtk_widget_show(surface_.Fixed());
  gtk_widget_add_events(window_.get(), GDK_STRUCTURE_MASK);
  signals_.Connect(window_.get(), "configure-event", G_CALLBACK(&FormPeer::OnConfigure), this);
  signals_.Connect(window_.get(), "delete-event", G_CALLBACK(&FormPeer::OnDelete), this);
  // Pointer motion that no child took (the surfaces let it through) starts a pending move.
  signals_.Connect(window_.get(), "motion-notify-event", G_CALLBACK(&FormPeer::OnMotion), this);
  if (!DisplayHasShapes(window_.get()) && UseAlphaVisual(window_.get())) {
    alpha_outline_ = true;
    signals_.Connect(window_.get(), "draw", G_CALLBACK(&FormPeer::OnDraw), this);
  }
  surface_.on_content_changed = [this] {
    painted_outline_.reset();
    ScheduleShape();
  };
  surface_.on_layout_changed = [this] { ScheduleShape(); };
  surface_.on_own_press = [this](const GdkEventButton& event) { return TakePress(event); };
  surface_.on_hover_cursor = [this](double x_root, double y_root) {
    return CursorForHit(HitTest(x_root, y_root));
  };
}

FormPeer::~FormPeer() {
  signals_.DisconnectAll();
  surface_.on_content_changed = nullptr;
  surface_.on_layout_changed = nullptr;
  surface_.on_own_press = nullptr;
  surface_.on_hover_cursor = nullptr;
  shape_update_.Remove();
}

WindowHandle FormPeer::Handle() const {
  GtkWidget* window = window_.get();
  return gtk_widget_get_realized(window)
             ? reinterpret_cast<WindowHandle>(gtk_widget_get_window(window))
             : 0;
}

void FormPeer::SetBounds(const Rect& bounds) {
  pending_move_.reset();
  gtk_window_move(Window(), bounds.left, bounds.top);
  gtk_window_resize(Window(), std::max(1, bounds.width), std::max(1, bounds.height));
  ScheduleShape();
}

void FormPeer::SetVisible(bool visible) {
  if (!visible) {
    pending_move_.reset();
    gtk_widget_hide(window_.get());
    pictures_.Trim();
    return;
  }
  // The window maps with its outline already cut and at its place.
  if (shape_update_.Active()) {
    shape_update_.Remove();
    UpdateShape();
  }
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
  GdkMonitor* monitor = native ? gdk_display_get_monitor_at_window(display, native)
                               : gdk_display_get_primary_monitor(display);
  if (!monitor) return;
  GdkRectangle area{};
  gdk_monitor_get_geometry(monitor, &area);
  pending_move_.reset();
  gtk_window_move(Window(), area.x, area.y);
  gtk_window_resize(Window(), area.width, area.height);
}

void FormPeer::SetBorderStyle(BorderStyle style) {
  gtk_window_set_decorated(Window(), style != BorderStyle::None);
  gtk_window_set_type_hint(Window(), style == BorderStyle::Dialog ? GDK_WINDOW_TYPE_HINT_DIALOG
                                                                  : GDK_WINDOW_TYPE_HINT_NORMAL);
}

void FormPeer::SetTransparentColor(bool enabled, Color color) {
  keyed_ = enabled;
  key_ = color;
  painted_outline_.reset();
  ScheduleShape();
}

void FormPeer::SetShowInTaskbar(bool show) {
  gtk_window_set_skip_taskbar_hint(Window(), !show);
}

void FormPeer::SetIcon(const Bitmap& icon) {
  gtk_window_set_icon(Window(), pictures_.Get(icon));
}

void FormPeer::BringToFront() {
  gtk_window_present(Window());
}

void FormPeer::BeginMoveDrag() {
  const DragStart start = CurrentDragStart(window_.get());
  if (start.press_window) {
    // GTK's own title bars wait for the drag threshold the same way. Starting at once would
    // grab the pointer for a mere click; the crossing events the grab's end leaves in the
    // queue then hide a double press behind the next press, which would start a second move
    // whose end puts the window back where that press found it, undoing a maximise made by
    // the double click.
    pending_move_ = PendingMove{start.press_window, start.button, start.x_root, start.y_root};
    return;
  }
  gtk_window_begin_move_drag(Window(), start.button, start.x_root, start.y_root, start.time);
}

void FormPeer::BeginResizeDrag(int hit) {
  const auto edge = EdgeForHit(hit);
  if (!edge) return;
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
    if (event.type == GDK_BUTTON_PRESS) {
      gtk_window_begin_move_drag(Window(), 1, x_root, y_root, event.time);
    }
    return true;
  }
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
  gtk_window_get_position(GTK_WINDOW(widget), &actual.left, &actual.top);
  if (actual != self->control_.Bounds()) self->control_.NotifyBoundsChanged(actual);
  return FALSE;
}

gboolean FormPeer::OnMotion(GtkWidget* widget, GdkEventMotion* event, gpointer data) {
  auto* self = static_cast<FormPeer*>(data);
  if (!self->pending_move_) return FALSE;
  const PendingMove move = *self->pending_move_;
  // While the button stays down, the press's window gets every motion (implicit grab); any
  // other motion means the press is over.
  const guint held = static_cast<guint>(GDK_BUTTON1_MASK) << (move.button - 1);
  if (event->window != move.window || (event->state & held) == 0) {
    self->pending_move_.reset();
    return FALSE;
  }
  if (!gtk_drag_check_threshold(widget, move.x_root, move.y_root, static_cast<gint>(event->x_root),
                                static_cast<gint>(event->y_root))) {
    return FALSE;
  }
  self->pending_move_.reset();
  gtk_window_begin_move_drag(self->Window(), move.button, move.x_root, move.y_root, event->time);
  return FALSE;
}

gboolean FormPeer::OnDelete(GtkWidget*, GdkEvent*, gpointer data) {
  // The framework decides whether and how the form closes.
  static_cast<Form&>(static_cast<FormPeer*>(data)->control_).NotifyCloseRequest();
  return TRUE;
}

void FormPeer::ScheduleShape() {
  if (!keyed_ && !shape_) return;
  if (shape_update_.Active()) return;
  // After layout, before the next frame is drawn.
  shape_update_.Set(
      g_idle_add_full(G_PRIORITY_HIGH_IDLE + 15, &FormPeer::OnShapeIdle, this, nullptr));
}

// Runs before the window draws itself; the clip holds for everything drawn after it.
gboolean FormPeer::OnDraw(GtkWidget*, cairo_t* cr, gpointer data) {
  auto* self = static_cast<FormPeer*>(data);
  if (self->shape_) ClipToOutline(cr, self->shape_.get());
  return FALSE;
}

// Paints the surface as it shows (its colour, then the windowless children in creation order)
// away from the screen, and keeps the pixels not in the key colour.
CairoRegionPtr FormPeer::PaintedOutline(int width, int height) {
  CairoSurfacePtr image(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
  {
    CairoPtr cr(cairo_create(image.get()));
    FillColor(cr.get(), surface_.GetColor(), width, height);
    for (WindowlessChild* child : surface_.WindowlessChildren()) {
      Control& owner = child->Owner();
      if (!owner.Visible()) continue;
      cairo_save(cr.get());
      cairo_translate(cr.get(), owner.Left(), owner.Top());
      child->PaintContent(cr.get());
      cairo_restore(cr.get());
    }
  }
  return RegionOutsideKey(image.get(), key_);
}

gboolean FormPeer::OnShapeIdle(gpointer data) {
  auto* self = static_cast<FormPeer*>(data);
  self->shape_update_.Forget();
  self->UpdateShape();
  return G_SOURCE_REMOVE;
}

// The outline is every pixel of the surface not in the key colour, plus every windowed child,
// which counts as opaque whatever it shows. The painted part is worked out again only when
// what is painted changes (or the form's size): moving or hiding a windowed child, such as the
// browser, only redoes the cheap part.
void FormPeer::UpdateShape() {
  GtkWidget* window = window_.get();
  if (!keyed_) {
    if (shape_) {
      gtk_widget_shape_combine_region(window, nullptr);
      gtk_widget_input_shape_combine_region(window, nullptr);
      shape_.reset();
      if (alpha_outline_) gtk_widget_queue_draw(window);
    }
    return;
  }
  const int width = std::max(1, control_.Width());
  const int height = std::max(1, control_.Height());
  if (!painted_outline_ || painted_width_ != width || painted_height_ != height) {
    painted_outline_ = PaintedOutline(width, height);
    painted_width_ = width;
    painted_height_ = height;
  }
  CairoRegionPtr outline(cairo_region_copy(painted_outline_.get()));
  GList* children = gtk_container_get_children(GTK_CONTAINER(surface_.Fixed()));
  for (GList* item = children; item; item = item->next) {
    auto* child = static_cast<GtkWidget*>(item->data);
    if (!gtk_widget_get_visible(child) || surface_.IsWindowless(child)) continue;
    cairo_rectangle_int_t rect{};
    gtk_container_child_get(GTK_CONTAINER(surface_.Fixed()), child, "x", &rect.x, "y", &rect.y,
                            nullptr);
    gtk_widget_get_size_request(child, &rect.width, &rect.height);
    if (rect.width < 0) rect.width = gtk_widget_get_allocated_width(child);
    if (rect.height < 0) rect.height = gtk_widget_get_allocated_height(child);
    cairo_region_union_rectangle(outline.get(), &rect);
  }
  g_list_free(children);
  const cairo_rectangle_int_t bounds{0, 0, width, height};
  cairo_region_intersect_rectangle(outline.get(), &bounds);
  if (shape_ && cairo_region_equal(shape_.get(), outline.get())) return;
  gtk_widget_shape_combine_region(window, outline.get());
  gtk_widget_input_shape_combine_region(window, outline.get());
  shape_ = std::move(outline);
  if (alpha_outline_) gtk_widget_queue_draw(window);
}

}  // namespace fw::gtk
