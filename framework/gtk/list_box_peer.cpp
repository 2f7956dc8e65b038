/*
 * Shows text items as labels inside a GtkListBox that sits in a scrolled window. Font and row
 * height are kept in the peer, and StyleRow applies both to one row. AddItem runs it for the new
 * row and the setters run it over the existing rows, so old and new rows look alike whatever the
 * order of calls.
 */
#include "framework/gtk/list_box_peer.h"

#include "framework/gtk/fonts.h"

namespace fw::gtk {
namespace {

// Only the list is shown here; the scrolled window is returned still hidden.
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
      // The scrolled window put the list into a viewport.
      list_(gtk_bin_get_child(GTK_BIN(gtk_bin_get_child(GTK_BIN(Inner()))))),
      font_(control.GetFont()),
      row_css_(Adopt(gtk_css_provider_new())) {
  // The framework's list box has no selection to read, so rows show none.
  gtk_list_box_set_selection_mode(GTK_LIST_BOX(list_), GTK_SELECTION_NONE);
  // Loading the style changes no row yet: StyleRow attaches the provider to the rows while a
  // height is set.
  gtk_css_provider_load_from_data(
      row_css_.get(), "row { min-height: 0; padding-top: 0; padding-bottom: 0; }", -1, nullptr);
}

void ListBoxPeer::AddItem(const std::string& text) {
  GtkWidget* label = gtk_label_new(text.c_str());
  gtk_label_set_xalign(GTK_LABEL(label), 0.0f);
  gtk_widget_show(label);
  gtk_container_add(GTK_CONTAINER(list_), label);
  // The list box put the label into a row of its own.
  StyleRow(gtk_widget_get_parent(label), this);
}

// Zero or a negative height means no set height, and rows go back to their natural one.
void ListBoxPeer::SetItemHeight(int height) {
  item_height_ = height > 0 ? height : 0;
  gtk_container_foreach(GTK_CONTAINER(list_), &ListBoxPeer::StyleRow, this);
}

void ListBoxPeer::SetFont(const Font& font) {
  font_ = font;
  gtk_container_foreach(GTK_CONTAINER(list_), &ListBoxPeer::StyleRow, this);
}

// Has the signature of a container callback, so data carries the peer. It can run repeatedly on
// the same row.
void ListBoxPeer::StyleRow(GtkWidget* row, gpointer data) {
  auto* self = static_cast<ListBoxPeer*>(data);
  if (GtkWidget* label = gtk_bin_get_child(GTK_BIN(row)); label && GTK_IS_LABEL(label)) {
    gtk_label_set_attributes(GTK_LABEL(label), FontAttributes(self->font_).get());
  }
  GtkStyleContext* style = gtk_widget_get_style_context(row);
  GtkStyleProvider* css = GTK_STYLE_PROVIDER(self->row_css_.get());
  if (self->item_height_) {
    gtk_style_context_add_provider(style, css, GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  } else {
    // Removing a provider the row never had does nothing, so new rows can take this branch too.
    gtk_style_context_remove_provider(style, css);
  }
  // A size request is only a minimum: a font that needs more than the set height still makes the
  // row taller. The value -1 withdraws the request.
  gtk_widget_set_size_request(row, -1, self->item_height_ ? self->item_height_ : -1);
}

}  // namespace fw::gtk
