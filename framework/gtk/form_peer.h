// Form: a toplevel GtkWindow holding the form's container surface. The window takes exactly
// the outer rectangle it is given (in the desktop's logical pixels); presses on the form's own
// surface ask the form's hit test first (caption: move, edges: size); a colour key cuts every
// pixel of the surface that stays the key colour out of the window (keyed_outline.h).
#pragma once

#include <string>

#include "framework/control.h"
#include "framework/gtk/container_surface.h"
#include "framework/gtk/focus_chain.h"
#include "framework/gtk/gtk_owned.h"
#include "framework/gtk/keyed_outline.h"
#include "framework/gtk/pending_move.h"
#include "framework/gtk/picture_cache.h"
#include "framework/peer.h"
#include "glib/source_id.h"

namespace fw::gtk {

class FormPeer : public ControlPeer {
 public:
  FormPeer(Control& control, PictureCache& pictures);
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
  static gboolean OnShow(gpointer self);
  void ShowNow();

  bool TakePress(const GdkEventButton& event);
  std::intptr_t HitTest(double x_root, double y_root);

  Control& control_;
  PictureCache& pictures_;
  OwnedWidget window_;
  ContainerSurface surface_;
  KeyedOutline outline_;
  PendingMove pending_move_;
  glib::SourceId show_;  // a show waiting for the handler that asked for it to return
  SignalConnections signals_;
};

}  // namespace fw::gtk
