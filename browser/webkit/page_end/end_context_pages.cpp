/*
 * Walks the widget tree of each top-level GTK window, gathers the web views that belong to the
 * context, and ends their web processes once the walk is done.
 */
#include "browser/webkit/page_end/end_context_pages.h"

#include <gtk/gtk.h>

#include <vector>

#include "glib/owned.h"

namespace browser {

namespace {

struct Search {
  WebKitWebContext* context;
  std::vector<glib::GObjectPtr<WebKitWebView>> views;
};

void Collect(GtkWidget* widget, gpointer data) {
  auto* search = static_cast<Search*>(data);
  if (WEBKIT_IS_WEB_VIEW(widget)) {
    WebKitWebView* view = WEBKIT_WEB_VIEW(widget);
    if (webkit_web_view_get_context(view) == search->context) {
      search->views.push_back(glib::Retain(view));
    }
    // A web view is a container too; the walk stops at it.
    return;
  }
  // forall also reaches a container's internal children, which foreach would skip.
  if (GTK_IS_CONTAINER(widget)) gtk_container_forall(GTK_CONTAINER(widget), Collect, data);
}

}  // namespace

void EndContextPages(WebKitWebContext* context) {
  Search search{context, {}};
  GList* windows = gtk_window_list_toplevels();
  for (GList* window = windows; window != nullptr; window = window->next) {
    Collect(GTK_WIDGET(window->data), &search);
  }
  // Frees the list alone; the windows in it belong to GTK.
  g_list_free(windows);
  // Held while ending: a view's handler may close its window.
  for (const glib::GObjectPtr<WebKitWebView>& view : search.views) {
    webkit_web_view_terminate_web_process(view.get());
  }
}

}  // namespace browser
