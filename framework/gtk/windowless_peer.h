// Base of the peers of windowless controls (label, picture): a widget without a GdkWindow
// that paints on the parent's surface and takes its mouse input from it.
#pragma once

#include "framework/control.h"
#include "framework/gtk/container_surface.h"
#include "framework/gtk/gtk_owned.h"
#include "framework/gtk/placement.h"
#include "framework/peer.h"

namespace fw::gtk {

class WindowlessPeer : public ControlPeer, public WindowlessChild {
 public:
  // Takes the floating no-window widget; registers with the parent's surface.
  WindowlessPeer(Control& control, GtkWidget* widget);
  ~WindowlessPeer() override;

  void* NativeWidget() override { return widget_.get(); }
  void SetBounds(const Rect& bounds) override;
  void SetVisible(bool visible) override;
  void Invalidate() override;
  void Repaint() override;
  // The parent shows the cursor while the pointer is over this control.
  void SetCursor(Cursor) override {}

  Control& Owner() final { return control_; }
  GtkWidget* Widget() final { return widget_.get(); }

 protected:
  // What is shown changed: redraw it and let the parent know (its outline may follow it).
  void Changed();
  Control& control_;

 private:
  OwnedWidget widget_;
  Placement placement_;
};

}  // namespace fw::gtk
