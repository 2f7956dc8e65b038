// The browser windows a page opens (window.open, target="_blank") and those the program opens
// for its own links: each a toplevel of this program holding a view related to its opener's
// (one web process, one login), sized and placed as the page asked within the work area
// (PlacePageWindow: never full screen), or on the page that opened them when it names no place
// (PlaceOnOpener). A window's title is its page's, or the program's name while the page has
// none; a failed load shows the program's notice (PageWindowFailures). A page gets a window only as
// DecideNewWindow says: after a click or key of the player, and not beyond kMaxPageWindows open at
// once in the whole program; refusals are traced. The pages of these windows are never given full
// screen or any other permission (PermissionAnswers) and open further windows by the same rules.
// A site whose certificate cannot be trusted gets the main windows' notice and trace
// (PopupCertificates); dialogs, print() and pings are held to the main windows' rules
// (PageGuards). The windows close when the page closes them or the user does, and at the latest
// with their owner.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "browser/rules/window_features.h"
#include "browser/webkit/page_watch/gesture_log.h"
#include "browser/webkit/permissions/page_guards.h"
#include "browser/webkit/permissions/permission_answers.h"
#include "browser/webkit/windows/page_window_failures.h"
#include "browser/webkit/windows/popup_certificates.h"
#include "framework/types.h"
#include "glib/owned.h"
#include "glib/signal_connection.h"

namespace browser {

class PopupWindows;

class PopupWindow {
 public:
  // A view related to opener in a new window, not shown yet. work_area: where the window must
  // stay.
  PopupWindow(PopupWindows& owner, WebKitWebView* opener, const fw::Rect& work_area);
  ~PopupWindow();
  PopupWindow(const PopupWindow&) = delete;
  PopupWindow& operator=(const PopupWindow&) = delete;

  // Sizes, places and shows the window as PlacePageWindow fits request into the work area.
  void Show(const WindowRequest& request);

  WebKitWebView* View() const { return view_.get(); }
  GtkWindow* Window() const { return GTK_WINDOW(window_.get()); }
  bool CertificateNoticeShown() const { return certificates_.NoticeShown(); }

 private:
  static void OnReadyToShow(WebKitWebView* view, gpointer self);
  static void OnClose(WebKitWebView* view, gpointer self);
  static GtkWidget* OnCreate(WebKitWebView* view, WebKitNavigationAction* action, gpointer self);
  static void OnTitle(GObject* view, GParamSpec* property, gpointer self);
  static void OnWindowDestroy(GtkWidget* window, gpointer self);

  PopupWindows& owner_;
  fw::Rect work_area_;
  // The opening page on the screen (none while it is not shown), and how many windows it had
  // open already: where the window goes when its page names no place (PlaceOnOpener).
  std::optional<fw::Rect> opener_page_;
  int cascade_;
  glib::GObjectPtr<WebKitWebView> view_;
  glib::GObjectPtr<GtkWidget> window_;
  glib::GObjectPtr<GtkWidget> overlay_;  // holds the view and the notices
  GestureLog gestures_;                  // before the other handlers of the view
  PermissionAnswers permissions_;
  PageWindowFailures failures_;
  PopupCertificates certificates_;
  PageGuards guards_;
  std::vector<glib::SignalConnection> signals_;
};

class PopupWindows {
 public:
  // open_windows: the count of windows open in the whole program, shared by every PopupWindows;
  // it must outlive this object.
  explicit PopupWindows(std::size_t& open_windows) : open_windows_(open_windows) {}
  ~PopupWindows();
  PopupWindows(const PopupWindows&) = delete;
  PopupWindows& operator=(const PopupWindows&) = delete;

  // Answers the engine's "create" request of opener for the navigation action: the new view
  // (shown once the engine says it is ready), or nullptr when DecideNewWindow refuses it.
  GtkWidget* Open(WebKitWebView* opener, WebKitNavigationAction* action);
  // Opens address in a new window related to opener with window.open's feature text, for the
  // program's own links: no gesture needed, not refused when many are open.
  void OpenAddress(WebKitWebView* opener, const std::string& address, const std::string& features);
  // Forgets a window that has been destroyed.
  void Remove(PopupWindow& window);

  std::size_t Count() const { return windows_.size(); }
  const std::vector<std::unique_ptr<PopupWindow>>& Windows() const { return windows_; }

 private:
  friend class PopupWindow;

  PopupWindow& Add(WebKitWebView* opener);

  std::size_t& open_windows_;
  std::vector<std::unique_ptr<PopupWindow>> windows_;
};

}  // namespace browser
