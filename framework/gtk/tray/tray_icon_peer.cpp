#include "framework/gtk/tray/tray_icon_peer.h"

#include <utility>

#include "framework/form.h"
#include "framework/gtk/tray/status_notifier_names.h"
#include "framework/gtk/tray/tray_hosts_probe.h"
#include "framework/menu.h"

namespace fw::gtk {
namespace {

// The session bus, without starting one: with no address and no bus socket in the runtime
// folder, GIO would launch a bus of its own for the X display, which outlives the program.
GDBusConnection* SessionBus() {
  if (!g_getenv("DBUS_SESSION_BUS_ADDRESS")) {
    gchar* socket = g_build_filename(g_get_user_runtime_dir(), "bus", nullptr);
    const bool present = g_file_test(socket, G_FILE_TEST_EXISTS);
    g_free(socket);
    if (!present) return nullptr;
  }
  GError* error = nullptr;
  GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
  if (!bus) {
    g_log(kLogDomain, G_LOG_LEVEL_DEBUG, "no session bus for the tray: %s", error->message);
    g_error_free(error);
  }
  return bus;
}

// A tray being restarted is back, and a new icon embedded, within this time (a busy desktop
// can take a few seconds).
constexpr guint kEmbedGraceMs = 5000;

}  // namespace

// GtkStatusIcon is deprecated in GTK 3 but is the XEmbed tray icon that X desktops embed.
G_GNUC_BEGIN_IGNORE_DEPRECATIONS

TrayIconPeer::TrayIconPeer(Control& control, PixbufCache& pictures, int number)
    : control_(control),
      pictures_(pictures),
      number_(number),
      icon_(Adopt(G_OBJECT(gtk_status_icon_new()))) {
  gtk_status_icon_set_visible(GTK_STATUS_ICON(icon_.get()), FALSE);
  signals_.Connect(icon_.get(), "activate", G_CALLBACK(&TrayIconPeer::OnActivate), this);
  signals_.Connect(icon_.get(), "popup-menu", G_CALLBACK(&TrayIconPeer::OnPopupMenu), this);
  signals_.Connect(icon_.get(), "notify::embedded", G_CALLBACK(&TrayIconPeer::OnEmbeddedChanged),
                   this);
  // Hidden at first: the control is still being made, and a tray icon starts hidden.
}

TrayIconPeer::~TrayIconPeer() {
  signals_.DisconnectAll();
  deferred_source_.Remove();
  embed_grace_.Remove();
  HideAll();
}

TrayKind TrayIconPeer::Choose() {
  if (!bus_tried_) {
    bus_tried_ = true;
    bus_ = Adopt(SessionBus());
  }
  return ChooseTrayKind(ProbeTrayHosts(bus_.get(), gdk_screen_get_default()));
}

bool TrayIconPeer::TrayPresent() {
  chosen_ = Choose();
  // The choice holds for a show in the same turn of the main loop only.
  Defer([this] { chosen_.reset(); });
  return *chosen_ != TrayKind::None;
}

void TrayIconPeer::SetVisible(bool visible) {
  if (!visible) {
    chosen_.reset();
    HideAll();
    return;
  }
  const TrayKind kind = chosen_ ? *chosen_ : Choose();
  chosen_.reset();
  ShowAs(kind);
}

void TrayIconPeer::ShowAs(TrayKind kind) {
  HideAll();
  shown_ = kind;
  switch (kind) {
    case TrayKind::StatusNotifier: {
      StatusNotifierHandlers handlers;
      handlers.activate = [this] { Defer([this] { control_.NotifyClick(); }); };
      handlers.context_menu = [this](int x, int y) {
        Defer([this, x, y] { static_cast<TrayIcon&>(control_).NotifyMenuRequest(x, y); });
      };
      handlers.menu_chosen = [this](std::size_t index) {
        Defer([this, index] {
          if (PopupMenu* menu = static_cast<TrayIcon&>(control_).GetPopupMenu()) {
            menu->NotifyChosen(index);
          }
        });
      };
      // Only this item's loss counts: by the time it is handled another may be shown.
      const int show = ++shows_;
      handlers.lost = [this, show] {
        Defer([this, show] {
          if (show == shows_) OnTrayLost(TrayKind::StatusNotifier);
        });
      };
      item_ =
          std::make_unique<StatusNotifierItem>(bus_.get(), number_, Look(), std::move(handlers));
      break;
    }
    case TrayKind::XEmbed:
      gtk_status_icon_set_visible(GTK_STATUS_ICON(icon_.get()), TRUE);
      WatchEmbedding();
      break;
    case TrayKind::None:
      break;
  }
}

void TrayIconPeer::HideAll() {
  // Not shown any more before the icon goes, so its embedding change is not taken as a loss.
  shown_ = TrayKind::None;
  embed_grace_.Remove();
  item_.reset();
  gtk_status_icon_set_visible(GTK_STATUS_ICON(icon_.get()), FALSE);
}

StatusNotifierLook TrayIconPeer::Look() {
  StatusNotifierLook look;
  look.title = control_.OwnerForm().Caption();
  if (!picture_path_.empty()) {
    look.picture = Retain(pictures_.Get(picture_path_));
    gchar* folder = g_path_get_dirname(picture_path_.c_str());
    gchar* file = g_path_get_basename(picture_path_.c_str());
    look.icon_theme_path = folder;
    look.icon_name = file;
    const std::size_t dot = look.icon_name.rfind('.');
    if (dot != std::string::npos && dot > 0) look.icon_name.resize(dot);
    g_free(file);
    g_free(folder);
  }
  if (PopupMenu* menu = static_cast<TrayIcon&>(control_).GetPopupMenu()) {
    for (const MenuItem* entry : menu->Items()) {
      if (entry->Visible()) look.entries.push_back(entry->Caption());
    }
  }
  return look;
}

// The tray that held the icon went away and did not come back: the other kind of tray, if
// one is there now, takes the icon; otherwise the program is told, so it can bring its
// window back.
void TrayIconPeer::OnTrayLost(TrayKind lost) {
  if (shown_ != lost) return;
  const TrayKind kind = Choose();
  if (kind != TrayKind::None && kind != lost) {
    ShowAs(kind);
    return;
  }
  HideAll();
  static_cast<TrayIcon&>(control_).NotifyTrayLost();
}

// An XEmbed icon that is not embedded (the tray ended, or never took it) gets a grace time.
void TrayIconPeer::WatchEmbedding() {
  if (gtk_status_icon_is_embedded(GTK_STATUS_ICON(icon_.get()))) {
    embed_grace_.Remove();
  } else if (!embed_grace_.Active()) {
    embed_grace_.Set(g_timeout_add(kEmbedGraceMs, &TrayIconPeer::OnEmbedGrace, this));
  }
}

void TrayIconPeer::OnEmbeddedChanged(GObject*, GParamSpec*, gpointer data) {
  auto* self = static_cast<TrayIconPeer*>(data);
  if (self->shown_ == TrayKind::XEmbed) self->WatchEmbedding();
}

gboolean TrayIconPeer::OnEmbedGrace(gpointer data) {
  auto* self = static_cast<TrayIconPeer*>(data);
  self->embed_grace_.Forget();
  if (!gtk_status_icon_is_embedded(GTK_STATUS_ICON(self->icon_.get()))) {
    self->OnTrayLost(TrayKind::XEmbed);
  }
  return G_SOURCE_REMOVE;
}

void TrayIconPeer::Defer(std::function<void()> action) {
  deferred_.push_back(std::move(action));
  if (!deferred_source_.Active()) deferred_source_.Set(g_idle_add(&TrayIconPeer::OnDeferred, this));
}

gboolean TrayIconPeer::OnDeferred(gpointer data) {
  auto* self = static_cast<TrayIconPeer*>(data);
  self->deferred_source_.Forget();
  std::vector<std::function<void()>> actions = std::move(self->deferred_);
  self->deferred_.clear();
  for (auto& action : actions) action();
  return G_SOURCE_REMOVE;
}

void TrayIconPeer::SetPicture(const Bitmap& picture, bool) {
  picture_path_ = picture.Path();
  if (GdkPixbuf* pixbuf = pictures_.Get(picture)) {
    gtk_status_icon_set_from_pixbuf(GTK_STATUS_ICON(icon_.get()), pixbuf);
  }
}

void TrayIconPeer::OnActivate(GObject*, gpointer data) {
  static_cast<TrayIconPeer*>(data)->control_.NotifyClick();
}

void TrayIconPeer::OnPopupMenu(GObject* icon, guint, guint, gpointer data) {
  auto* self = static_cast<TrayIconPeer*>(data);
  GdkScreen* screen = gtk_status_icon_get_screen(GTK_STATUS_ICON(icon));
  GdkSeat* seat = gdk_display_get_default_seat(gdk_screen_get_display(screen));
  int x = 0;
  int y = 0;
  gdk_device_get_position(gdk_seat_get_pointer(seat), nullptr, &x, &y);
  // Only tray icon controls get this peer.
  static_cast<TrayIcon&>(self->control_).NotifyMenuRequest(x, y);
}

G_GNUC_END_IGNORE_DEPRECATIONS

}  // namespace fw::gtk
