/*
 * Nests the web view in an overlay inside an event box, and puts that box in the parent's
 * GtkFixed. Bounds, visibility and the window handle belong to the box, while focus goes to the
 * view, so ReplaceView can swap the view without disturbing the box's place or window.
 */
#include "browser/webkit/web_view_peer.h"

#include "framework/gtk/fixed_child.h"

namespace browser {

namespace {

// Null if the parent has no native widget or one of another type; otherwise the result holds its
// own reference to the fixed.
glib::GObjectPtr<GtkWidget> FixedOf(fw::Control& parent) {
  auto* widget = static_cast<GtkWidget*>(parent.Peer().NativeWidget());
  if (!widget || !GTK_IS_FIXED(widget)) return nullptr;
  return glib::GObjectPtr<GtkWidget>(GTK_WIDGET(g_object_ref(widget)));
}

}  // namespace

WebViewPeer::WebViewPeer(fw::Control& parent, glib::GObjectPtr<WebKitWebView> view)
    : parent_fixed_(FixedOf(parent)),
      container_(glib::AdoptFloating(gtk_event_box_new())),
      overlay_(glib::AdoptFloating(gtk_overlay_new())),
      view_(std::move(view)),
      notice_(GTK_OVERLAY(overlay_.get())),
      announcement_(GTK_OVERLAY(overlay_.get())) {
  // An event box with a window of its own: the view's window becomes a child of it.
  gtk_event_box_set_visible_window(GTK_EVENT_BOX(container_.get()), TRUE);
  gtk_container_add(GTK_CONTAINER(overlay_.get()), GTK_WIDGET(view_.get()));
  gtk_container_add(GTK_CONTAINER(container_.get()), overlay_.get());
  gtk_widget_show(GTK_WIDGET(view_.get()));
  gtk_widget_show(overlay_.get());
  gtk_widget_show(container_.get());
  if (parent_fixed_) fw::gtk::PlaceChild(parent_fixed_.get(), container_.get(), fw::Rect{});
}

WebViewPeer::~WebViewPeer() {
  // Takes the container out of its parent and destroys the view with it; our references only
  // keep the memory until the pointers go.
  gtk_widget_destroy(container_.get());
}

void WebViewPeer::ReplaceView(glib::GObjectPtr<WebKitWebView> view) {
  // Asked before the removal, because a widget taken out of its window loses the focus.
  const bool had_focus = gtk_widget_has_focus(GTK_WIDGET(view_.get()));
  gtk_container_remove(GTK_CONTAINER(overlay_.get()), GTK_WIDGET(view_.get()));
  view_ = std::move(view);
  gtk_container_add(GTK_CONTAINER(overlay_.get()), GTK_WIDGET(view_.get()));
  gtk_widget_show(GTK_WIDGET(view_.get()));
  if (had_focus) gtk_widget_grab_focus(GTK_WIDGET(view_.get()));
}

fw::WindowHandle WebViewPeer::Handle() const {
  GtkWidget* container = container_.get();
  // gtk_widget_get_toplevel returns the topmost ancestor even when that is no window, hence the
  // second check: realizing needs a real toplevel. Until there is one, the handle is null.
  if (!gtk_widget_get_realized(container) &&
      gtk_widget_is_toplevel(gtk_widget_get_toplevel(container))) {
    gtk_widget_realize(container);
  }
  return reinterpret_cast<fw::WindowHandle>(gtk_widget_get_window(container));
}

void WebViewPeer::SetBounds(const fw::Rect& bounds) {
  // Without a GtkFixed parent the bounds are dropped, not kept for later.
  if (parent_fixed_) fw::gtk::PlaceChild(parent_fixed_.get(), container_.get(), bounds);
}

void WebViewPeer::SetVisible(bool visible) {
  gtk_widget_set_visible(container_.get(), visible);
}

void WebViewPeer::SetFocus() {
  gtk_widget_grab_focus(GTK_WIDGET(view_.get()));
}

}  // namespace browser
