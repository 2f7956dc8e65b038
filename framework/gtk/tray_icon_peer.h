// Tray icon: a GtkStatusIcon (XEmbed tray), shown while the control is visible. A left click
// is the control's click; the tray's menu request opens the control's menu at the pointer.
#pragma once

#include "framework/control.h"
#include "framework/gtk/gtk_owned.h"
#include "framework/gtk/pixbuf_cache.h"
#include "framework/peer.h"

namespace fw::gtk {

class TrayIconPeer : public ControlPeer {
 public:
  TrayIconPeer(Control& control, PixbufCache& pictures);
  ~TrayIconPeer() override;

  void* NativeWidget() override { return icon_.get(); }
  void SetVisible(bool visible) override;
  void SetPicture(const Bitmap& picture, bool stretch) override;

 private:
  static void OnActivate(GObject* icon, gpointer self);
  static void OnPopupMenu(GObject* icon, guint button, guint time, gpointer self);

  Control& control_;
  PixbufCache& pictures_;
  GObjectPtr<GObject> icon_;  // the GtkStatusIcon
  SignalConnections signals_;
};

}  // namespace fw::gtk
