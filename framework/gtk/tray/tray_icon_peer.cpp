#include "framework/gtk/tray/tray_icon_peer.h"

#include <algorithm>
#include <utility>

#include "framework/form.h"
#include "framework/gtk/tray/tray_hosts_probe.h"
#include "glib/owned.h"

namespace fw::gtk {
namespace {

// The session bus, without starting one: with no address and no bus socket in the runtime
// folder, GIO would launch a bus of its own for the X display, which outlives the program.
GObjectPtr<GDBusConnection> SessionBus() {
  if (!g_getenv("DBUS_SESSION_BUS_ADDRESS")) {
    const glib::GCharPtr socket(g_build_filename(g_get_user_runtime_dir(), "bus", nullptr));
    if (!g_file_test(socket.get(), G_FILE_TEST_EXISTS)) return nullptr;
  }
  GError* raw_error = nullptr;
  GObjectPtr<GDBusConnection> bus = Adopt(g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &raw_error));
  const glib::GErrorPtr error(raw_error);
  if (error) g_debug("no session bus for the tray: %s", error->message);
  return bus;
}

// A tray being restarted is back, and a new icon embedded, within this time (a busy desktop
// can take a few seconds).
constexpr guint kEmbedGraceMs = 5000;

}  // namespace

// GtkStatusIcon is deprecated in GTK 3 but is the XEmbed tray icon that X desktops embed.
G_GNUC_BEGIN_IGNORE_DEPRECATIONS

TrayIconPeer::TrayIconPeer(TrayIcon& tray, PictureCache& pictures, int number)
    : tray_(tray), pictures_(pictures), number_(number) {}

TrayIconPeer::~TrayIconPeer() {
  HideAll();
}

TrayKind TrayIconPeer::Choose() {
  if (!bus_tried_) {
    bus_tried_ = true;
    bus_ = SessionBus();
  }
  return ChooseTrayKind(ProbeTrayHosts(bus_.get(), gdk_screen_get_default()));
}

bool TrayIconPeer::ChooseTray() {
  chosen_ = Choose();
  // The choice holds for a show in the same turn of the main loop only.
  if (!chosen_turn_.Active()) chosen_turn_.Set(g_idle_add(&TrayIconPeer::OnTurnEnded, this));
  return *chosen_ != TrayKind::None;
}

gboolean TrayIconPeer::OnTurnEnded(gpointer data) {
  auto* self = static_cast<TrayIconPeer*>(data);
  self->chosen_turn_.Forget();
  self->chosen_.reset();
  return G_SOURCE_REMOVE;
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
      TrayEventSink& events = *this;  // what the item reports comes back through Post
      item_ = std::make_unique<StatusNotifierItem>(bus_.get(), number_, Look(), events);
      break;
    }
    case TrayKind::XEmbed:
      ShowStatusIcon();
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
  // A loss the item reported goes with it: the next item is another one.
  std::erase_if(posted_,
                [](const TrayEvent& event) { return event.kind == TrayEvent::Kind::Lost; });
  icon_signals_.DisconnectAll();
  icon_.reset();
}

// Each show makes a status icon of its own, and hiding destroys it. A GtkStatusIcon shows
// itself when it is made, and one hidden again (which unrealizes its window) before its window
// has been configured keeps counting that configure: the next window it makes then takes one
// update thaw too many when the tray maps it, which GDK reports as a critical.
void TrayIconPeer::ShowStatusIcon() {
  icon_ = Adopt(G_OBJECT(gtk_status_icon_new()));
  ShowStatusIconPicture();
  icon_signals_.Connect(icon_.get(), "activate", G_CALLBACK(&TrayIconPeer::OnActivate), this);
  icon_signals_.Connect(icon_.get(), "popup-menu", G_CALLBACK(&TrayIconPeer::OnPopupMenu), this);
  icon_signals_.Connect(icon_.get(), "notify::embedded",
                        G_CALLBACK(&TrayIconPeer::OnEmbeddedChanged), this);
}

StatusNotifierLook TrayIconPeer::Look() {
  StatusNotifierLook look;
  look.title = tray_.OwnerForm().Caption();
  if (!picture_path_.empty()) {
    look.picture = Retain(pictures_.Get(picture_path_));
    const std::string twin = TwinForScaleTwo(picture_path_);
    if (g_file_test(twin.c_str(), G_FILE_TEST_IS_REGULAR)) {
      look.picture_2x = Retain(pictures_.Get(twin));
    }
    const glib::GCharPtr folder(g_path_get_dirname(picture_path_.c_str()));
    const glib::GCharPtr file(g_path_get_basename(picture_path_.c_str()));
    look.icon_theme_path = folder.get();
    look.icon_name = file.get();
    const std::size_t dot = look.icon_name.rfind('.');
    if (dot != std::string::npos && dot > 0) look.icon_name.resize(dot);
  }
  if (PopupMenu* menu = tray_.GetPopupMenu()) {
    for (const MenuItem* entry : menu->Items()) {
      if (entry->Visible()) look.entries.push_back(entry->Caption());
    }
  }
  return look;
}

void TrayIconPeer::Post(const TrayEvent& event) {
  posted_.push_back(event);
  if (!posted_source_.Active()) posted_source_.Set(g_idle_add(&TrayIconPeer::OnPosted, this));
}

// Each report reaches the control here, from the main loop: the bus call was answered and
// the item that posted it has returned.
gboolean TrayIconPeer::OnPosted(gpointer data) {
  auto* self = static_cast<TrayIconPeer*>(data);
  self->posted_source_.Forget();
  // One at a time: what an event does may take the icon down and its later reports with it.
  while (!self->posted_.empty()) {
    const TrayEvent event = self->posted_.front();
    self->posted_.pop_front();
    switch (event.kind) {
      case TrayEvent::Kind::Click:
        self->tray_.NotifyClick();
        break;
      case TrayEvent::Kind::MenuRequest:
        self->tray_.NotifyMenuRequest(event.x, event.y);
        break;
      case TrayEvent::Kind::MenuChosen:
        self->tray_.NotifyMenuChosen(event.entry);
        break;
      case TrayEvent::Kind::Lost:
        self->OnTrayLost(TrayKind::StatusNotifier);
        break;
    }
  }
  return G_SOURCE_REMOVE;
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
  tray_.NotifyTrayLost();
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

void TrayIconPeer::SetPicture(const Bitmap& picture, bool) {
  picture_path_ = picture.Path();
  picture_ = Retain(pictures_.Get(picture));
  if (icon_) ShowStatusIconPicture();
}

// On a screen of scale 2 or more the picture drawn for scale 2, as an icon the status icon
// loads at its size in device pixels; a pixbuf would be enlarged from its own logical size.
void TrayIconPeer::ShowStatusIconPicture() {
  if (!picture_) return;
  GtkStatusIcon* icon = GTK_STATUS_ICON(icon_.get());
  const std::string twin = TwinForScaleTwo(picture_path_);
  GdkScreen* screen = gtk_status_icon_get_screen(icon);
  const int scale = screen ? gdk_screen_get_monitor_scale_factor(screen, 0) : 1;
  if (scale >= 2 && g_file_test(twin.c_str(), G_FILE_TEST_IS_REGULAR)) {
    const GObjectPtr<GFile> file = Adopt(g_file_new_for_path(twin.c_str()));
    const GObjectPtr<GIcon> sharp = Adopt(g_file_icon_new(file.get()));
    gtk_status_icon_set_from_gicon(icon, sharp.get());
    return;
  }
  gtk_status_icon_set_from_pixbuf(icon, picture_.get());
}

// The XEmbed icon's own signals come from the main loop already: they reach the control at once.
void TrayIconPeer::OnActivate(GObject*, gpointer data) {
  static_cast<TrayIconPeer*>(data)->tray_.NotifyClick();
}

void TrayIconPeer::OnPopupMenu(GObject* icon, guint, guint, gpointer data) {
  GdkScreen* screen = gtk_status_icon_get_screen(GTK_STATUS_ICON(icon));
  GdkSeat* seat = gdk_display_get_default_seat(gdk_screen_get_display(screen));
  int x = 0;
  int y = 0;
  gdk_device_get_position(gdk_seat_get_pointer(seat), nullptr, &x, &y);
  static_cast<TrayIconPeer*>(data)->tray_.NotifyMenuRequest(x, y);
}

G_GNUC_END_IGNORE_DEPRECATIONS

}  // namespace fw::gtk
