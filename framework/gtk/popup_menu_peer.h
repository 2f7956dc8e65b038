// Popup menu: a GtkMenu rebuilt from the visible entries (shortcut text at the right), opened
// with its top-left corner at a screen point; choosing an entry reports its visible index.
#pragma once

#include <vector>

#include "framework/control.h"
#include "framework/gtk/gtk_owned.h"
#include "framework/peer.h"

namespace fw::gtk {

class PopupMenuPeer : public ControlPeer {
 public:
  explicit PopupMenuPeer(Control& control);
  ~PopupMenuPeer() override;

  void* NativeWidget() override { return menu_.get(); }
  void SetMenuEntries(const std::vector<MenuEntry>& entries) override;
  void Popup(int x, int y) override;

 private:
  static void OnActivate(GtkMenuItem* item, gpointer self);

  Control& control_;
  OwnedWidget menu_;
  SignalConnections item_signals_;
};

}  // namespace fw::gtk
