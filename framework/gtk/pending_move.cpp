#include "framework/gtk/pending_move.h"

namespace fw::gtk {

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

PendingMove::PendingMove(GtkWidget* window) : window_(window) {
  signals_.Connect(window, "motion-notify-event", G_CALLBACK(&PendingMove::OnMotion), this);
}

PendingMove::~PendingMove() {
  signals_.DisconnectAll();
}

void PendingMove::Begin() {
  const DragStart start = CurrentDragStart(window_);
  if (start.press_window) {
    // Starting at once would grab the pointer for a mere click; the crossing events the grab's
    // end leaves in the queue then hide a double press behind the next press, which would
    // start a second move whose end puts the window back where that press found it, undoing
    // a maximise made by the double click.
    waiting_ = Waiting{start.press_window, start.button, start.x_root, start.y_root};
    return;
  }
  gtk_window_begin_move_drag(GTK_WINDOW(window_), start.button, start.x_root, start.y_root,
                             start.time);
}

gboolean PendingMove::OnMotion(GtkWidget* widget, GdkEventMotion* event, gpointer data) {
  auto* self = static_cast<PendingMove*>(data);
  if (!self->waiting_) return FALSE;
  const Waiting move = *self->waiting_;
  // While the button stays down, the press's window gets every motion (implicit grab); any
  // other motion means the press is over.
  const guint held = static_cast<guint>(GDK_BUTTON1_MASK) << (move.button - 1);
  if (event->window != move.window || (event->state & held) == 0) {
    self->waiting_.reset();
    return FALSE;
  }
  if (!gtk_drag_check_threshold(widget, move.x_root, move.y_root, static_cast<gint>(event->x_root),
                                static_cast<gint>(event->y_root))) {
    return FALSE;
  }
  self->waiting_.reset();
  gtk_window_begin_move_drag(GTK_WINDOW(widget), move.button, move.x_root, move.y_root,
                             event->time);
  return FALSE;
}

}  // namespace fw::gtk
