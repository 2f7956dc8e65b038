#include "framework/gtk/list_box_peer.h"

namespace fw::gtk {
namespace {

GtkWidget* NewScrolledList(GtkWidget* list) {
  GtkWidget* scrolled = gtk_scrolled_window_new(nullptr, nullptr);
  gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scrolled), GTK_POLICY_AUTOMATIC,
                                 GTK_POLICY_AUTOMATIC);
  gtk_container_add(GTK_CONTAINER(scrolled), list);
  gtk_widget_show(list);
  return scrolled;
}

}  // namespace

ListBoxPeer::ListBoxPeer(Control& control)
    : WindowedPeer(control, NewScrolledList(gtk_list_box_new())),
      list_(gtk_bin_get_child(GTK_BIN(gtk_bin_get_child(GTK_BIN(Inner()))))) {}

void ListBoxPeer::AddItem(const std::string& text) {
  GtkWidget* row = gtk_label_new(text.c_str());
  gtk_label_set_xalign(GTK_LABEL(row), 0.0f);
  gtk_widget_show(row);
  gtk_container_add(GTK_CONTAINER(list_), row);
}

}  // namespace fw::gtk
