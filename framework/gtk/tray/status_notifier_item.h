// One StatusNotifierItem on the session bus: it owns the bus name
// org.kde.StatusNotifierItem-<pid>-<n>, exports the item and its menu, and registers with
// the StatusNotifier watcher, again whenever the watcher's owner changes. Destroying it
// releases the name, so the host drops the item.
#pragma once

#include <gtk/gtk.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/gtk/gtk_owned.h"
#include "framework/gtk/tray/dbus_menu_exporter.h"
#include "framework/gtk/tray/tray_event.h"
#include "glib/bus_ids.h"

namespace fw::gtk {

struct StatusNotifierLook {
  std::string title;                 // Title and the tooltip's title
  std::string icon_name;             // IconName, for hosts that load a file
  std::string icon_theme_path;       // IconThemePath: the folder holding that file
  GObjectPtr<GdkPixbuf> picture;     // IconPixmap is drawn from it
  GObjectPtr<GdkPixbuf> picture_2x;  // and from its twin drawn for scale 2, when there is one
  std::vector<std::string> entries;  // the menu's captions
};

class StatusNotifierItem {
 public:
  // `number` makes the bus name unique within the process; what the host does with the item
  // (activate it, ask for its menu, choose in the exported menu, drop it) is posted to `events`.
  StatusNotifierItem(GDBusConnection* bus, int number, StatusNotifierLook look,
                     TrayEventSink& events);
  ~StatusNotifierItem();
  StatusNotifierItem(const StatusNotifierItem&) = delete;
  StatusNotifierItem& operator=(const StatusNotifierItem&) = delete;

 private:
  static const GDBusInterfaceVTable kVtable;
  static void OnMethodCall(GDBusConnection* bus, const gchar* sender, const gchar* path,
                           const gchar* interface, const gchar* method, GVariant* parameters,
                           GDBusMethodInvocation* invocation, gpointer self);
  static GVariant* OnGetProperty(GDBusConnection* bus, const gchar* sender, const gchar* path,
                                 const gchar* interface, const gchar* property, GError** error,
                                 gpointer self);
  static void OnNameAcquired(GDBusConnection* bus, const gchar* name, gpointer self);
  static void OnNameLost(GDBusConnection* bus, const gchar* name, gpointer self);
  static void OnWatcherAppeared(GDBusConnection* bus, const gchar* name, const gchar* owner,
                                gpointer self);
  static void OnWatcherVanished(GDBusConnection* bus, const gchar* name, gpointer self);
  static void OnRegistered(GObject* bus, GAsyncResult* result, gpointer self);
  static gboolean OnWatcherGone(gpointer self);

  void Register();
  void ReportLost();

  GObjectPtr<GDBusConnection> bus_;
  std::string bus_name_;
  StatusNotifierLook look_;
  TrayEventSink& events_;
  glib::GVariantPtr pixmaps_;  // IconPixmap
  GObjectPtr<GCancellable> cancellable_;
  bool name_acquired_ = false;
  bool watcher_present_ = false;
  bool lost_reported_ = false;
  SourceId watcher_grace_;
  DbusMenuExporter menu_;
  // Last, so they go first: no bus callback reaches the item once they are given back.
  glib::ExportedObject object_;
  glib::OwnedBusName name_;
  glib::WatchedBusName watcher_;
};

}  // namespace fw::gtk
