// The browser windows a page opens (window.open, target="_blank"): each a toplevel of this
// program holding a view related to its opener, so window.opener works, sized and placed as the
// page asked. They close when the page closes them or the user does, and at the latest with
// their owner.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstddef>
#include <memory>
#include <vector>

#include "glib/owned.h"
#include "glib/signal_connection.h"

namespace browser {

class PopupWindows;

class PopupWindow {
 public:
  // A related view of opener in a new window, shown once the engine says it is ready.
  PopupWindow(PopupWindows& owner, WebKitWebView* opener);
  ~PopupWindow();
  PopupWindow(const PopupWindow&) = delete;
  PopupWindow& operator=(const PopupWindow&) = delete;

  WebKitWebView* View() const { return view_.get(); }
  GtkWindow* Window() const { return GTK_WINDOW(window_.get()); }

 private:
  static void OnReadyToShow(WebKitWebView* view, gpointer self);
  static void OnClose(WebKitWebView* view, gpointer self);
  static GtkWidget* OnCreate(WebKitWebView* view, WebKitNavigationAction* action, gpointer self);
  static void OnTitle(GObject* view, GParamSpec* property, gpointer self);
  static void OnWindowDestroy(GtkWidget* window, gpointer self);

  PopupWindows& owner_;
  glib::GObjectPtr<WebKitWebView> view_;
  glib::GObjectPtr<GtkWidget> window_;
  std::vector<glib::SignalConnection> signals_;
};

class PopupWindows {
 public:
  PopupWindows() = default;
  ~PopupWindows();
  PopupWindows(const PopupWindows&) = delete;
  PopupWindows& operator=(const PopupWindows&) = delete;

  // Answers the engine's "create" request of opener: the new view, or nullptr.
  GtkWidget* Open(WebKitWebView* opener);
  // Forgets a window that has been destroyed.
  void Remove(PopupWindow& window);

  std::size_t Count() const { return windows_.size(); }
  const std::vector<std::unique_ptr<PopupWindow>>& Windows() const { return windows_; }

 private:
  std::vector<std::unique_ptr<PopupWindow>> windows_;
};

}  // namespace browser
