/*
 * Builds a GtkMenu afresh from each list of entries and turns an activated item back into a
 * position among the visible ones. That position is stored on the item itself when it is made and
 * read again in OnActivate, so no table has to be kept in step with the menu.
 */
#include "framework/gtk/popup_menu_peer.h"

#include "framework/menu.h"

namespace fw::gtk {
namespace {

constexpr const char* kIndexKey = "vornhal-visible-index";

// A menu item showing the caption at the left and the shortcut text at the right, styled as
// GTK styles accelerators.
GtkWidget* NewEntryItem(const MenuEntry& entry) {
  GtkWidget* item = gtk_menu_item_new();
  GtkWidget* row = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 24);
  GtkWidget* caption = gtk_label_new(entry.caption.c_str());
  gtk_label_set_xalign(GTK_LABEL(caption), 0.0f);
  gtk_widget_set_hexpand(caption, TRUE);
  gtk_box_pack_start(GTK_BOX(row), caption, TRUE, TRUE, 0);
  if (!entry.shortcut.empty()) {
    GtkWidget* shortcut = gtk_label_new(entry.shortcut.c_str());
    gtk_label_set_xalign(GTK_LABEL(shortcut), 1.0f);
    gtk_style_context_add_class(gtk_widget_get_style_context(shortcut), "accelerator");
    gtk_box_pack_end(GTK_BOX(row), shortcut, FALSE, FALSE, 0);
  }
  gtk_container_add(GTK_CONTAINER(item), row);
  gtk_widget_show_all(item);
  return item;
}

void DestroyWidget(GtkWidget* widget, gpointer) {
  gtk_widget_destroy(widget);
}

}  // namespace

PopupMenuPeer::PopupMenuPeer(Control& control) : control_(control), menu_(gtk_menu_new()) {}

PopupMenuPeer::~PopupMenuPeer() {
  item_signals_.DisconnectAll();
}

void PopupMenuPeer::SetMenuEntries(const std::vector<MenuEntry>& entries) {
  // The handlers go before the items they are connected to are destroyed.
  item_signals_.DisconnectAll();
  gtk_container_foreach(GTK_CONTAINER(menu_.get()), DestroyWidget, nullptr);
  std::size_t visible_index = 0;
  for (const MenuEntry& entry : entries) {
    if (!entry.visible) continue;
    GtkWidget* item = NewEntryItem(entry);
    // Hidden entries use up no number: with the first of three entries hidden, the second gets 0
    // and the third 1. Index 0 is stored as a null pointer, which reads back as 0.
    g_object_set_data(G_OBJECT(item), kIndexKey, GSIZE_TO_POINTER(visible_index++));
    item_signals_.Connect(item, "activate", G_CALLBACK(&PopupMenuPeer::OnActivate), this);
    gtk_menu_shell_append(GTK_MENU_SHELL(menu_.get()), item);
  }
}

void PopupMenuPeer::Popup(int x, int y) {
  GtkMenu* menu = GTK_MENU(menu_.get());
  // The rectangle is relative to the root window, which makes x and y screen coordinates.
  GdkWindow* root = gdk_screen_get_root_window(gtk_widget_get_screen(menu_.get()));
  const GdkRectangle point{x, y, 1, 1};
  // The event that asked for the menu lets the menu take the pointer from it.
  GdkEvent* trigger = gtk_get_current_event();
  gtk_menu_popup_at_rect(menu, root, &point, GDK_GRAVITY_NORTH_WEST, GDK_GRAVITY_NORTH_WEST,
                         trigger);
  // gtk_get_current_event returns a copy that the caller must free, or null outside event
  // handling.
  if (trigger) gdk_event_free(trigger);
}

void PopupMenuPeer::OnActivate(GtkMenuItem* item, gpointer data) {
  auto* self = static_cast<PopupMenuPeer*>(data);
  const std::size_t index = GPOINTER_TO_SIZE(g_object_get_data(G_OBJECT(item), kIndexKey));
  // Only popup menu controls get this peer.
  static_cast<PopupMenu&>(self->control_).NotifyChosen(index);
}

}  // namespace fw::gtk
