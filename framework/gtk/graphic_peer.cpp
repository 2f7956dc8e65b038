/*
 * Turns a drawing area's GTK signals into notifications of the control and puts bitmaps on screen
 * by one of two routes. While the draw handler runs, painting_ holds GTK's cairo context and
 * DrawBitmap paints into it; at other times DrawBitmap goes through DrawOnScreen, which opens a
 * frame of its own on the toplevel's window. Crossings are compared with the last hover state, so
 * the control sees enter and leave alternate. The handlers carry a raw pointer to the peer, so
 * they must be disconnected before it goes.
 */
#include "framework/gtk/graphic_peer.h"

#include <cmath>

#include "framework/gtk/input.h"
#include "framework/gtk/painting.h"
#include "framework/gtk/repaint.h"

namespace fw::gtk {

GraphicPeer::GraphicPeer(Control& control, PictureCache& pictures)
    : control_(control),
      pictures_(pictures),
      area_(gtk_drawing_area_new()),
      placement_(control, area_.get()),
      cursor_(area_.get()) {
  GtkWidget* area = area_.get();
  gtk_widget_add_events(area, GDK_ENTER_NOTIFY_MASK | GDK_LEAVE_NOTIFY_MASK |
                                  GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK);
  signals_.Connect(area, "draw", G_CALLBACK(&GraphicPeer::OnDraw), this);
  signals_.Connect(area, "enter-notify-event", G_CALLBACK(&GraphicPeer::OnCrossing), this);
  signals_.Connect(area, "leave-notify-event", G_CALLBACK(&GraphicPeer::OnCrossing), this);
  signals_.Connect(area, "button-press-event", G_CALLBACK(&GraphicPeer::OnButton), this);
  signals_.Connect(area, "button-release-event", G_CALLBACK(&GraphicPeer::OnButton), this);
}

GraphicPeer::~GraphicPeer() {
  // Destroying area_ can still emit signals, and their data pointer is this peer.
  signals_.DisconnectAll();
}

WindowHandle GraphicPeer::Handle() const {
  // Zero until GTK realizes the area. A handle kept by a caller goes stale when the widget is
  // unrealized, since the next realization makes another GdkWindow.
  GtkWidget* area = area_.get();
  return gtk_widget_get_realized(area) ? reinterpret_cast<WindowHandle>(gtk_widget_get_window(area))
                                       : 0;
}

void GraphicPeer::Repaint() {
  RepaintNow(area_.get());
}

void GraphicPeer::DrawBitmap(int x, int y, const Bitmap& bitmap) {
  if (painting_) {
    cairo_surface_t* picture = pictures_.Surface(bitmap, TargetScale(painting_));
    if (!picture) return;
    cairo_save(painting_);
    cairo_set_source_surface(painting_, picture, x, y);
    // The rectangle confines the fill to the picture's own area; save and restore keep its source
    // out of whatever the paint handler draws next.
    cairo_rectangle(painting_, x, y, PictureWidth(picture), PictureHeight(picture));
    cairo_fill(painting_);
    cairo_restore(painting_);
    return;
  }
  cairo_surface_t* picture = pictures_.Surface(bitmap, gtk_widget_get_scale_factor(area_.get()));
  if (picture) DrawOnScreen(x, y, picture);
}

// Paints straight into the toplevel's native window, clipped to the control and every
// container around it, and flushes, so the picture is on screen when this returns.
void GraphicPeer::DrawOnScreen(int x, int y, cairo_surface_t* picture) {
  GtkWidget* area = area_.get();
  if (!gtk_widget_is_drawable(area)) return;
  GtkWidget* toplevel = gtk_widget_get_toplevel(area);
  if (!gtk_widget_is_toplevel(toplevel) || !gtk_widget_get_realized(toplevel)) return;
  GdkWindow* native = gtk_widget_get_window(toplevel);
  int origin_x = 0;
  int origin_y = 0;
  if (!gtk_widget_translate_coordinates(area, toplevel, 0, 0, &origin_x, &origin_y)) return;
  // With the area at (30, 40) in the toplevel, a 20x10 picture drawn at (5, 5) targets (35, 45).
  // If the area is only 15 wide, the loop below cuts the region to the 10 columns from 35 to 45.
  const cairo_rectangle_int_t target{origin_x + x, origin_y + y, PictureWidth(picture),
                                     PictureHeight(picture)};
  CairoRegionPtr region(cairo_region_create_rectangle(&target));
  for (GtkWidget* widget = area; widget && widget != toplevel;
       widget = gtk_widget_get_parent(widget)) {
    int left = 0;
    int top = 0;
    if (!gtk_widget_translate_coordinates(widget, toplevel, 0, 0, &left, &top)) return;
    const cairo_rectangle_int_t visible{left, top, gtk_widget_get_allocated_width(widget),
                                        gtk_widget_get_allocated_height(widget)};
    cairo_region_intersect_rectangle(region.get(), &visible);
  }
  if (cairo_region_is_empty(region.get())) return;
  GdkDrawingContext* context = gdk_window_begin_draw_frame(native, region.get());
  if (!context) return;
  // The context belongs to the drawing frame, so it is not destroyed here; ending the frame
  // presents what was painted.
  cairo_t* cr = gdk_drawing_context_get_cairo_context(context);
  cairo_set_source_surface(cr, picture, target.x, target.y);
  cairo_paint(cr);
  gdk_window_end_draw_frame(native, context);
  gdk_display_flush(gdk_window_get_display(native));
}

gboolean GraphicPeer::OnDraw(GtkWidget*, cairo_t* cr, gpointer data) {
  auto* self = static_cast<GraphicPeer*>(data);
  self->painting_ = cr;
  self->control_.NotifyPaint();
  // GTK's context is valid only during this signal. Clearing it sends later DrawBitmap calls to
  // the screen route.
  self->painting_ = nullptr;
  return FALSE;
}

gboolean GraphicPeer::OnCrossing(GtkWidget*, GdkEventCrossing* event, gpointer data) {
  auto* self = static_cast<GraphicPeer*>(data);
  // Crossings from and into the control's own inner windows are no crossing of the control.
  if (event->detail == GDK_NOTIFY_INFERIOR) return FALSE;
  const bool enter = event->type == GDK_ENTER_NOTIFY;
  if (enter == self->hovered_) return FALSE;
  self->hovered_ = enter;
  if (enter) {
    self->control_.NotifyMouseEnter();
  } else {
    self->control_.NotifyMouseLeave();
  }
  return FALSE;
}

gboolean GraphicPeer::OnButton(GtkWidget*, GdkEventButton* event, gpointer data) {
  auto* self = static_cast<GraphicPeer*>(data);
  const auto button = MouseButtonFromNumber(event->button);
  if (!button) return FALSE;
  // Floor, not a plain cast: a drag past the left edge can report -0.5, which must become -1
  // (outside) and not 0 (inside).
  const int x = static_cast<int>(std::floor(event->x));
  const int y = static_cast<int>(std::floor(event->y));
  switch (event->type) {
    case GDK_BUTTON_PRESS:
      self->control_.NotifyMouseDown(*button, ShiftFromButtonEvent(*event), x, y);
      break;
    // GDK sends the second click's ordinary press before this event, so the control has already
    // had its mouse down.
    case GDK_2BUTTON_PRESS:
      self->control_.NotifyDblClick();
      break;
    case GDK_BUTTON_RELEASE:
      self->control_.NotifyMouseUp(*button, ShiftFromButtonEvent(*event), x, y);
      break;
    default:
      break;
  }
  return TRUE;
}

}  // namespace fw::gtk
