// Tray icon: each time it is shown it goes to the tray the desktop offers then — a
// StatusNotifierItem of its own on the session bus where a watcher with a host runs, else a
// GtkStatusIcon in an XEmbed tray, else nowhere. Never both. Activating the item or a left
// click on the icon is the control's click; the menu opens from the tray's own menu request
// (the StatusNotifier host shows the exported menu itself). What the item reports over the bus
// is queued and delivered to the control from the main loop, once.
#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "framework/gtk/gtk_owned.h"
#include "framework/gtk/picture_cache.h"
#include "framework/gtk/tray/status_notifier_item.h"
#include "framework/gtk/tray/tray_event.h"
#include "framework/gtk/tray/tray_kind.h"
#include "framework/menu.h"
#include "framework/peer.h"

namespace fw::gtk {

class TrayIconPeer : public ControlPeer, private TrayEventSink {
 public:
  // `number` tells this icon's bus name from other icons of the process.
  TrayIconPeer(TrayIcon& tray, PictureCache& pictures, int number);
  ~TrayIconPeer() override;

  void SetVisible(bool visible) override;
  void SetPicture(const Bitmap& picture, bool stretch) override;
  bool ChooseTray() override;

 private:
  static void OnActivate(GObject* icon, gpointer self);
  static void OnPopupMenu(GObject* icon, guint button, guint time, gpointer self);
  static gboolean OnPosted(gpointer self);
  static gboolean OnTurnEnded(gpointer self);
  static void OnEmbeddedChanged(GObject* icon, GParamSpec* spec, gpointer self);
  static gboolean OnEmbedGrace(gpointer self);

  void Post(const TrayEvent& event) override;
  TrayKind Choose();
  void ShowAs(TrayKind kind);
  void HideAll();
  void ShowStatusIcon();
  StatusNotifierLook Look();
  void ShowStatusIconPicture();
  void OnTrayLost(TrayKind lost);
  void WatchEmbedding();

  TrayIcon& tray_;
  PictureCache& pictures_;
  int number_;
  GObjectPtr<GObject> icon_;  // the GtkStatusIcon, while the icon is in an XEmbed tray
  SignalConnections icon_signals_;
  GObjectPtr<GdkPixbuf> picture_;
  GObjectPtr<GDBusConnection> bus_;
  bool bus_tried_ = false;
  std::string picture_path_;
  std::optional<TrayKind> chosen_;  // chosen by ChooseTray for a show in the same turn
  SourceId chosen_turn_;            // ends that turn
  TrayKind shown_ = TrayKind::None;
  std::unique_ptr<StatusNotifierItem> item_;
  std::deque<TrayEvent> posted_;
  SourceId posted_source_;
  SourceId embed_grace_;  // an XEmbed icon not embedded when this runs out has no tray
};

}  // namespace fw::gtk
