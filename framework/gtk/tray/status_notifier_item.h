// One StatusNotifierItem on the session bus: it owns the bus name
// org.kde.StatusNotifierItem-<pid>-<n>, exports the item and its menu, and registers with
// the StatusNotifier watcher, again whenever the watcher's owner changes. Destroying it
// releases the name, so the host drops the item.
#pragma once

#include <gtk/gtk.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/gtk/gtk_owned.h"
#include "framework/gtk/tray/dbus_menu_exporter.h"

namespace fw::gtk {

struct StatusNotifierLook {
  std::string title;                 // Title and the tooltip's title
  std::string icon_name;             // IconName, for hosts that load a file
  std::string icon_theme_path;       // IconThemePath: the folder holding that file
  GObjectPtr<GdkPixbuf> picture;     // IconPixmap is drawn from it
  std::vector<std::string> entries;  // the menu's captions
};

struct StatusNotifierHandlers {
  std::function<void()> activate;                  // Activate and SecondaryActivate
  std::function<void(int x, int y)> context_menu;  // ContextMenu at a screen point
  std::function<void(std::size_t)> menu_chosen;    // a menu entry by visible index
  std::function<void()> lost;  // the watcher went away for good or refused the item
};

class StatusNotifierItem {
 public:
  // `number` makes the bus name unique within the process.
  StatusNotifierItem(GDBusConnection* bus, int number, StatusNotifierLook look,
                     StatusNotifierHandlers handlers);
  ~StatusNotifierItem();
  StatusNotifierItem(const StatusNotifierItem&) = delete;
  StatusNotifierItem& operator=(const StatusNotifierItem&) = delete;

  const std::string& BusName() const { return bus_name_; }

 private:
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
  StatusNotifierHandlers handlers_;
  DbusMenuExporter menu_;
  GVariant* pixmaps_ = nullptr;  // IconPixmap, one reference held
  GObjectPtr<GCancellable> cancellable_;
  guint registration_ = 0;
  guint name_owner_ = 0;
  guint watcher_watch_ = 0;
  bool name_acquired_ = false;
  bool watcher_present_ = false;
  bool lost_reported_ = false;
  SourceId watcher_grace_;
};

}  // namespace fw::gtk
