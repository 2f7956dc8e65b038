#include "framework/gtk/focus_chain.h"

namespace fw::gtk {

void SetContainerFocusChain(GtkWidget* container, const std::vector<Control*>& children) {
  if (!container || !GTK_IS_CONTAINER(container)) return;
  GList* chain = nullptr;
  for (Control* child : children) {
    // The widget the container holds: the child's own, or the wrapper it sits in.
    auto* widget = static_cast<GtkWidget*>(child->Peer().NativeWidget());
    while (widget && gtk_widget_get_parent(widget) != container) {
      widget = gtk_widget_get_parent(widget);
    }
    if (widget) chain = g_list_append(chain, widget);
  }
  // The explicit focus chain is GTK 3's way to give a container a tab order; GTK 4 has none.
  G_GNUC_BEGIN_IGNORE_DEPRECATIONS
  gtk_container_set_focus_chain(GTK_CONTAINER(container), chain);
  G_GNUC_END_IGNORE_DEPRECATIONS
  g_list_free(chain);
}

}  // namespace fw::gtk
