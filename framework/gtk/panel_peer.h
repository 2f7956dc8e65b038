// Panel: a container surface in its parent, filled with the control's colour, no bevel.
#pragma once

#include "framework/control.h"
#include "framework/gtk/container_surface.h"
#include "framework/gtk/focus_chain.h"
#include "framework/gtk/placement.h"
#include "framework/peer.h"

namespace fw::gtk {

class PanelPeer : public ControlPeer {
 public:
  explicit PanelPeer(Control& control);

  WindowHandle Handle() const override;
  // The panel's GtkFixed, which children (an embedded browser among them) are put into.
  void* NativeWidget() override { return surface_.Fixed(); }
  void SetBounds(const Rect& bounds) override { placement_.SetBounds(bounds); }
  void SetVisible(bool visible) override { placement_.SetVisible(visible); }
  void SetEnabled(bool enabled) override { gtk_widget_set_sensitive(surface_.Fixed(), enabled); }
  void SetColor(Color color) override { surface_.SetColor(color); }
  void SetCursor(Cursor cursor) override { surface_.SetCursor(cursor); }
  void Invalidate() override { gtk_widget_queue_draw(surface_.Fixed()); }
  void Repaint() override;
  void SetFocusChain(const std::vector<Control*>& children) override {
    SetContainerFocusChain(surface_.Fixed(), children);
  }

 private:
  ContainerSurface surface_;
  Placement placement_;
};

}  // namespace fw::gtk
