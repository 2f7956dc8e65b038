// Graphic control (the skinned button's base): a drawing area with its own input window.
// Pointer crossing, presses and releases become the control's mouse notifications (GTK's
// implicit grab gives the release to the pressed control); drawing a bitmap inside the paint
// handler paints into the frame being drawn, anywhere else it goes on screen at once.
#pragma once

#include "framework/control.h"
#include "framework/gtk/gtk_owned.h"
#include "framework/gtk/picture_cache.h"
#include "framework/gtk/placement.h"
#include "framework/gtk/window_cursor.h"
#include "framework/peer.h"

namespace fw::gtk {

class GraphicPeer : public ControlPeer {
 public:
  GraphicPeer(Control& control, PictureCache& pictures);
  ~GraphicPeer() override;

  WindowHandle Handle() const override;
  void* NativeWidget() override { return area_.get(); }
  void SetBounds(const Rect& bounds) override { placement_.SetBounds(bounds); }
  void SetVisible(bool visible) override { placement_.SetVisible(visible); }
  void SetEnabled(bool enabled) override { gtk_widget_set_sensitive(area_.get(), enabled); }
  void SetCursor(Cursor cursor) override { cursor_.Show(cursor); }
  void Invalidate() override { gtk_widget_queue_draw(area_.get()); }
  void Repaint() override;
  void DrawBitmap(int x, int y, const Bitmap& bitmap) override;

 private:
  static gboolean OnDraw(GtkWidget* widget, cairo_t* cr, gpointer self);
  static gboolean OnCrossing(GtkWidget* widget, GdkEventCrossing* event, gpointer self);
  static gboolean OnButton(GtkWidget* widget, GdkEventButton* event, gpointer self);
  void DrawOnScreen(int x, int y, cairo_surface_t* picture);

  Control& control_;
  PictureCache& pictures_;
  OwnedWidget area_;
  Placement placement_;
  WindowCursor cursor_;
  cairo_t* painting_ = nullptr;  // the frame being drawn, during the paint handler only
  bool hovered_ = false;
  SignalConnections signals_;
};

}  // namespace fw::gtk
