// Form: a toplevel GtkWindow holding the form's container surface. The window takes exactly
// the outer rectangle it is given; presses on the form's own surface ask the form's hit test
// first (caption: move, edges: size); a colour key cuts every pixel of the surface that stays
// the key colour out of the window, for drawing and for input alike.
#pragma once

#include <optional>
#include <string>

#include "framework/control.h"
#include "framework/gtk/container_surface.h"
#include "framework/gtk/focus_chain.h"
#include "framework/gtk/gtk_owned.h"
#include "framework/gtk/pixbuf_cache.h"
#include "framework/peer.h"

namespace fw::gtk {

class FormPeer : public ControlPeer {
 public:
  FormPeer(Control& control, PixbufCache& pictures);
  ~FormPeer() override;

  // The toplevel's GdkWindow; 0 until the window is realized.
  WindowHandle Handle() const override;
  // The form's GtkFixed, which children are put into.
  void* NativeWidget() override { return surface_.Fixed(); }

  void SetBounds(const Rect& bounds) override;
  void SetVisible(bool visible) override;
  void SetEnabled(bool enabled) override { gtk_widget_set_sensitive(window_.get(), enabled); }
  void SetText(const std::string& text) override;
  void SetColor(Color color) override { surface_.SetColor(color); }
  void SetCursor(Cursor cursor) override { surface_.SetCursor(cursor); }
  void Invalidate() override { gtk_widget_queue_draw(window_.get()); }
  void Repaint() override;
  void SetFocusChain(const std::vector<Control*>& children) override {
    SetContainerFocusChain(surface_.Fixed(), children);
  }

  void SetMinSize(int width, int height) override;
  void SetWindowState(WindowState state) override;
  void SetFullScreen(bool full_screen) override;
  void SetBorderStyle(BorderStyle style) override;
  void SetTransparentColor(bool enabled, Color color) override;
  void SetShowInTaskbar(bool show) override;
  void SetIcon(const Bitmap& icon) override;
  void BringToFront() override;
  void BeginMoveDrag() override;
  void BeginResizeDrag(int hit) override;

  GtkWindow* Window() const { return GTK_WINDOW(window_.get()); }

 private:
  static gboolean OnConfigure(GtkWidget* widget, GdkEventConfigure* event, gpointer self);
  static gboolean OnDelete(GtkWidget* widget, GdkEvent* event, gpointer self);
  static gboolean OnMotion(GtkWidget* widget, GdkEventMotion* event, gpointer self);
  static gboolean OnShapeIdle(gpointer self);
  static gboolean OnDraw(GtkWidget* widget, cairo_t* cr, gpointer self);

  bool TakePress(const GdkEventButton& event);
  std::intptr_t HitTest(double x_root, double y_root);
  void ScheduleShape();
  void UpdateShape();
  CairoRegionPtr PaintedOutline(int width, int height);

  Control& control_;
  PixbufCache& pictures_;
  OwnedWidget window_;
  ContainerSurface surface_;
  bool keyed_ = false;
  Color key_ = 0;
  CairoRegionPtr shape_;  // the outline last applied; null while the window is unshaped
  // The painted part of the outline, for the size it was worked out at; null once what is
  // painted has changed.
  CairoRegionPtr painted_outline_;
  int painted_width_ = 0;
  int painted_height_ = 0;
  bool alpha_outline_ = false;  // no shapes on this display: the outline is drawn in alpha
  // A move asked for while a press is handled starts only once the pointer has left the drag
  // threshold with that button still held. A press that is only the first half of a double
  // click thus takes no pointer grab, and the second half arrives as a double click.
  struct PendingMove {
    GdkWindow* window;  // the window the press went to, compared only, never used
    gint button;
    gint x_root;
    gint y_root;
  };
  std::optional<PendingMove> pending_move_;
  SourceId shape_update_;
  SignalConnections signals_;
};

}  // namespace fw::gtk
