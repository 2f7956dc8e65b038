/*
 * Keeps one GtkStatusIcon for the peer's whole life and passes its signals on to the control.
 * Showing and hiding only switch the icon's visibility, so its picture and signal connections
 * stay.
 */
#include "framework/gtk/tray_icon_peer.h"

#include "framework/menu.h"

namespace fw::gtk {

// GtkStatusIcon is deprecated in GTK 3 but is the XEmbed tray icon that X desktops embed.
G_GNUC_BEGIN_IGNORE_DEPRECATIONS

TrayIconPeer::TrayIconPeer(Control& control, PixbufCache& pictures)
    : control_(control), pictures_(pictures), icon_(Adopt(G_OBJECT(gtk_status_icon_new()))) {
  // A new GtkStatusIcon is visible by default, so a control that starts hidden must hide it here.
  gtk_status_icon_set_visible(GTK_STATUS_ICON(icon_.get()), control.Visible());
  signals_.Connect(icon_.get(), "activate", G_CALLBACK(&TrayIconPeer::OnActivate), this);
  signals_.Connect(icon_.get(), "popup-menu", G_CALLBACK(&TrayIconPeer::OnPopupMenu), this);
}

TrayIconPeer::~TrayIconPeer() {
  // The handlers hold a raw pointer to this peer, so they go before the icon is hidden and
  // released.
  signals_.DisconnectAll();
  gtk_status_icon_set_visible(GTK_STATUS_ICON(icon_.get()), FALSE);
}

void TrayIconPeer::SetVisible(bool visible) {
  gtk_status_icon_set_visible(GTK_STATUS_ICON(icon_.get()), visible);
}

void TrayIconPeer::SetPicture(const Bitmap& picture, bool) {
  // Without a pixbuf the icon keeps the picture it had.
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
  // Root window coordinates, read when the handler runs.
  gdk_device_get_position(gdk_seat_get_pointer(seat), nullptr, &x, &y);
  // Only tray icon controls get this peer.
  static_cast<TrayIcon&>(self->control_).NotifyMenuRequest(x, y);
}

G_GNUC_END_IGNORE_DEPRECATIONS

}  // namespace fw::gtk
