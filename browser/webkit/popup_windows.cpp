/*
 * Keeps one toplevel window for each view that a page asks the engine to create. Open builds the
 * window hidden and hands its view back to the engine, and OnReadyToShow sizes and shows it once
 * the page's wishes are known. A closing window ends in GTK's destroy signal, which leads through
 * OnWindowDestroy to Remove and deletes the PopupWindow. When the owner goes first, the
 * destructors cut the signals before they destroy the windows.
 */
#include "browser/webkit/popup_windows.h"

#include <algorithm>

#include "browser/webkit/context_menu_blocker.h"

namespace browser {

namespace {

// Size of a new window when the page names none.
constexpr int kDefaultWidth = 800;
constexpr int kDefaultHeight = 600;

}  // namespace

PopupWindow::PopupWindow(PopupWindows& owner, WebKitWebView* opener)
    : owner_(owner),
      view_(glib::AdoptFloating(WEBKIT_WEB_VIEW(webkit_web_view_new_with_related_view(opener)))),
      window_(glib::AdoptFloating(gtk_window_new(GTK_WINDOW_TOPLEVEL))) {
  gtk_container_add(GTK_CONTAINER(window_.get()), GTK_WIDGET(view_.get()));
  signals_.push_back(SuppressContextMenu(view_.get()));
  signals_.emplace_back(view_.get(), "ready-to-show", G_CALLBACK(OnReadyToShow), this);
  signals_.emplace_back(view_.get(), "close", G_CALLBACK(OnClose), this);
  signals_.emplace_back(view_.get(), "create", G_CALLBACK(OnCreate), this);
  signals_.emplace_back(view_.get(), "notify::title", G_CALLBACK(OnTitle), this);
  signals_.emplace_back(window_.get(), "destroy", G_CALLBACK(OnWindowDestroy), this);
}

PopupWindow::~PopupWindow() {
  // Must come first: destroying the window emits "destroy", which would call Remove for an object
  // already being deleted. If that signal is what led here, the second destroy has no effect.
  signals_.clear();
  gtk_widget_destroy(window_.get());
}

void PopupWindow::OnReadyToShow(WebKitWebView* view, gpointer self) {
  auto* popup = static_cast<PopupWindow*>(self);
  GtkWindow* window = popup->Window();
  WebKitWindowProperties* features = webkit_web_view_get_window_properties(view);
  GdkRectangle geometry{};
  webkit_window_properties_get_geometry(features, &geometry);
  // Each side falls back alone: a page that names only a width of 500 gets 500 by 600.
  const int width = geometry.width > 0 ? geometry.width : kDefaultWidth;
  const int height = geometry.height > 0 ? geometry.height : kDefaultHeight;
  gtk_window_set_default_size(window, width, height);
  if (!webkit_window_properties_get_resizable(features)) {
    // GTK gives a window that cannot be resized the size its content requests and ignores the
    // default size, so the view has to ask for it.
    gtk_widget_set_size_request(GTK_WIDGET(view), width, height);
    gtk_window_set_resizable(window, FALSE);
  }
  // A position of 0,0 is taken as none given, and placing is left to the window manager.
  if (geometry.x != 0 || geometry.y != 0) gtk_window_move(window, geometry.x, geometry.y);
  gtk_widget_show_all(GTK_WIDGET(window));
  if (webkit_window_properties_get_fullscreen(features)) gtk_window_fullscreen(window);
}

void PopupWindow::OnClose(WebKitWebView*, gpointer self) {
  // The window's destroy handler takes the popup out of its owner.
  gtk_widget_destroy(GTK_WIDGET(static_cast<PopupWindow*>(self)->Window()));
}

GtkWidget* PopupWindow::OnCreate(WebKitWebView* view, WebKitNavigationAction*, gpointer self) {
  // A popup's own popups join the same owner's list, so they stay open when their opener closes.
  return static_cast<PopupWindow*>(self)->owner_.Open(view);
}

void PopupWindow::OnTitle(GObject* view, GParamSpec*, gpointer self) {
  // The title is null while the page has none.
  const char* title = webkit_web_view_get_title(WEBKIT_WEB_VIEW(view));
  gtk_window_set_title(static_cast<PopupWindow*>(self)->Window(), title ? title : "");
}

void PopupWindow::OnWindowDestroy(GtkWidget*, gpointer self) {
  auto* popup = static_cast<PopupWindow*>(self);
  popup->owner_.Remove(*popup);  // deletes popup: nothing may follow
}

PopupWindows::~PopupWindows() {
  std::vector<std::unique_ptr<PopupWindow>> closing;
  // windows_ is already empty while the popups are deleted, so a call to Remove or Count in the
  // meantime meets no half-deleted entry.
  closing.swap(windows_);
  closing.clear();
}

GtkWidget* PopupWindows::Open(WebKitWebView* opener) {
  windows_.push_back(std::make_unique<PopupWindow>(*this, opener));
  // The PopupWindow keeps its reference; the engine gets a plain pointer.
  return GTK_WIDGET(windows_.back()->View());
}

void PopupWindows::Remove(PopupWindow& window) {
  auto it = std::find_if(windows_.begin(), windows_.end(),
                         [&](const auto& entry) { return entry.get() == &window; });
  if (it == windows_.end()) return;
  // Taken out of the list first, so the popup is deleted at the end of this function, when the
  // vector is consistent again. The reference passed in dangles from then on.
  std::unique_ptr<PopupWindow> gone = std::move(*it);
  windows_.erase(it);
}

}  // namespace browser
