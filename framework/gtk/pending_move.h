// Moving a toplevel with the pointer, as asked for while a press is handled: the move starts
// only once the pointer has left the drag threshold with that button still held, as GTK's own
// title bars wait. A press that is only the first half of a double click thus takes no pointer
// grab, and the second half arrives as a double click.
#pragma once

#include <gtk/gtk.h>

#include <optional>

#include "framework/gtk/gtk_owned.h"

namespace fw::gtk {

// Where a drag starts: the button, root position and time of the event being handled, or the
// pointer's position now when no pointer event is being handled. press_window is the window of
// the press being handled, if one is.
struct DragStart {
  gint button = 1;
  gint x_root = 0;
  gint y_root = 0;
  guint32 time = GDK_CURRENT_TIME;
  GdkWindow* press_window = nullptr;
};

DragStart CurrentDragStart(GtkWidget* window);

class PendingMove {
 public:
  // Watches the pointer motion the window gets (that none of its children took).
  explicit PendingMove(GtkWidget* window);
  ~PendingMove();
  PendingMove(const PendingMove&) = delete;
  PendingMove& operator=(const PendingMove&) = delete;

  // Moves the window with the pointer: once past the drag threshold while a press is being
  // handled, else at once from where the pointer is.
  void Begin();
  // Forgets a move that has not started: the window was placed or hidden meanwhile.
  void Cancel() { waiting_.reset(); }

 private:
  static gboolean OnMotion(GtkWidget* widget, GdkEventMotion* event, gpointer self);

  struct Waiting {
    GdkWindow* window;  // the window the press went to, compared only, never used
    gint button;
    gint x_root;
    gint y_root;
  };
  GtkWidget* window_;
  std::optional<Waiting> waiting_;
  SignalConnections signals_;
};

}  // namespace fw::gtk
