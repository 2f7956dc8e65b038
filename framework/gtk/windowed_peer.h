// Base of the peers of standard windowed controls (edit, button, check box, list box): the GTK
// widget sits in an event box with a GdkWindow of its own, so the control is a window of its
// own as on the desktop it was designed for: it lies above everything painted on its parent's
// surface and its keys and clicks target its own window.
#pragma once

#include "framework/control.h"
#include "framework/gtk/gtk_owned.h"
#include "framework/gtk/placement.h"
#include "framework/gtk/window_cursor.h"
#include "framework/peer.h"

namespace fw::gtk {

class WindowedPeer : public ControlPeer {
 public:
  // Takes the floating inner widget.
  WindowedPeer(Control& control, GtkWidget* inner);
  ~WindowedPeer() override;

  WindowHandle Handle() const override;
  // The event box placed in the parent's GtkFixed.
  void* NativeWidget() override { return host_.get(); }
  void SetBounds(const Rect& bounds) override { placement_.SetBounds(bounds); }
  void SetVisible(bool visible) override { placement_.SetVisible(visible); }
  void SetEnabled(bool enabled) override { gtk_widget_set_sensitive(host_.get(), enabled); }
  void SetCursor(Cursor cursor) override { cursor_.Show(cursor); }
  void SetFocus() override;
  void Invalidate() override { gtk_widget_queue_draw(host_.get()); }
  void Repaint() override;

 protected:
  GtkWidget* Inner() const { return inner_; }
  Control& control_;
  SignalConnections signals_;

 private:
  static gboolean OnFocusIn(GtkWidget* widget, GdkEventFocus* event, gpointer self);

  OwnedWidget host_;
  GtkWidget* inner_;  // owned by host_
  Placement placement_;
  WindowCursor cursor_;
};

}  // namespace fw::gtk
