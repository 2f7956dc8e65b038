/*
 * Creates, places and closes the windows that pages open. A request through the engine's "create"
 * is put to DecideNewWindow and, if accepted, gets the view of a new PopupWindow, which stays
 * hidden until the engine raises ready-to-show; OpenAddress shows and loads its window at once.
 * Popups pass their own pages' requests to the same owner, so one count, open_windows_, covers
 * nested windows too. A window closed by its page or by the user ends in its destroy signal, which
 * makes the owner delete the PopupWindow.
 */
#include "browser/webkit/windows/popup_windows.h"

#include <algorithm>
#include <string>

#include "browser/rules/new_window_policy.h"
#include "browser/rules/page_window_place.h"
#include "browser/webkit/page_watch/navigation_action.h"
#include "browser/webkit/windows/context_menu_blocker.h"
#include "glib/trace_address.h"

namespace browser {

namespace {

// The work area of the monitor that shows widget's window (the first monitor while it shows
// on none).
fw::Rect WorkAreaOf(GtkWidget* widget) {
  GdkDisplay* display = gtk_widget_get_display(widget);
  GdkWindow* window = gtk_widget_get_window(gtk_widget_get_toplevel(widget));
  GdkMonitor* monitor = window != nullptr ? gdk_display_get_monitor_at_window(display, window)
                                          : gdk_display_get_primary_monitor(display);
  // GDK may know no primary monitor, so the first one stands in; with no monitor at all the area
  // is empty.
  if (monitor == nullptr) monitor = gdk_display_get_monitor(display, 0);
  if (monitor == nullptr) return fw::Rect{};
  GdkRectangle area{};
  gdk_monitor_get_workarea(monitor, &area);
  return fw::Rect{area.x, area.y, area.width, area.height};
}

// The program's name: a page window's title while its page has none.
constexpr const char* kProgramName = "Vornhal";

// Where widget lies on the screen; none while it is not shown.
std::optional<fw::Rect> ScreenRectOf(GtkWidget* widget) {
  GtkWidget* toplevel = gtk_widget_get_toplevel(widget);
  GdkWindow* window = gtk_widget_get_window(toplevel);
  if (!gtk_widget_get_mapped(widget) || window == nullptr) return std::nullopt;
  int x = 0;
  int y = 0;
  if (!gtk_widget_translate_coordinates(widget, toplevel, 0, 0, &x, &y)) return std::nullopt;
  int origin_x = 0;
  int origin_y = 0;
  gdk_window_get_origin(window, &origin_x, &origin_y);
  // The view's offset inside the window is added to the window's origin on the screen: an origin
  // of 100, 50 and an offset of 0, 30 give 100, 80.
  return fw::Rect{origin_x + x, origin_y + y, gtk_widget_get_allocated_width(widget),
                  gtk_widget_get_allocated_height(widget)};
}

// A view related to opener (one web process) with settings of its own, where the engine hands
// every request for a further window to "create", for DecideNewWindow to answer.
glib::GObjectPtr<WebKitWebView> NewRelatedView(WebKitWebView* opener) {
  glib::GObjectPtr<WebKitSettings> settings = glib::Adopt(webkit_settings_new());
  webkit_settings_set_javascript_can_open_windows_automatically(settings.get(), TRUE);
  // related-view can be set only at construction, hence g_object_new. The view starts with a
  // floating reference, unlike the settings object, so the two are adopted differently.
  return glib::AdoptFloating(WEBKIT_WEB_VIEW(g_object_new(
      WEBKIT_TYPE_WEB_VIEW, "related-view", opener, "settings", settings.get(), nullptr)));
}

}  // namespace

// The opener's place and the cascade number are taken now, before this window is counted: the
// first popup gets cascade 0, a second one beside it 1. The helpers from gestures_ on take
// pointers from view_, window_ and overlay_, so those must stay declared ahead of them.
PopupWindow::PopupWindow(PopupWindows& owner, WebKitWebView* opener, const fw::Rect& work_area)
    : owner_(owner),
      work_area_(work_area),
      opener_page_(ScreenRectOf(GTK_WIDGET(opener))),
      cascade_(static_cast<int>(owner.Count())),
      view_(NewRelatedView(opener)),
      window_(glib::AdoptFloating(gtk_window_new(GTK_WINDOW_TOPLEVEL))),
      overlay_(glib::AdoptFloating(gtk_overlay_new())),
      gestures_(view_.get()),
      permissions_(view_.get(), false),
      failures_(Window(), GTK_OVERLAY(overlay_.get()), view_.get()),
      certificates_(view_.get(), GTK_OVERLAY(overlay_.get())),
      guards_(view_.get()) {
  ++owner_.open_windows_;
  gtk_window_set_title(Window(), kProgramName);
  gtk_container_add(GTK_CONTAINER(overlay_.get()), GTK_WIDGET(view_.get()));
  gtk_container_add(GTK_CONTAINER(window_.get()), overlay_.get());
  signals_.push_back(SuppressContextMenu(view_.get()));
  signals_.emplace_back(view_.get(), "ready-to-show", G_CALLBACK(OnReadyToShow), this);
  signals_.emplace_back(view_.get(), "close", G_CALLBACK(OnClose), this);
  signals_.emplace_back(view_.get(), "create", G_CALLBACK(OnCreate), this);
  signals_.emplace_back(view_.get(), "notify::title", G_CALLBACK(OnTitle), this);
  signals_.emplace_back(window_.get(), "destroy", G_CALLBACK(OnWindowDestroy), this);
}

PopupWindow::~PopupWindow() {
  // The handlers go first: otherwise destroying the window would call OnWindowDestroy, and so
  // Remove, for a popup already being deleted. When the destroy signal itself led here, the second
  // gtk_widget_destroy does nothing, as GTK is already destroying the window.
  signals_.clear();
  gtk_widget_destroy(window_.get());
  --owner_.open_windows_;
}

void PopupWindow::Show(const WindowRequest& request) {
  GtkWindow* window = Window();
  WindowPlacement placement = PlacePageWindow(request, work_area_);
  gtk_window_set_default_size(window, placement.width, placement.height);
  if (!placement.resizable) {
    // GTK sizes a window that cannot be resized by what its content requests and not by the
    // default size, so the view has to request the size.
    gtk_widget_set_size_request(GTK_WIDGET(View()), placement.width, placement.height);
    gtk_window_set_resizable(window, FALSE);
  }
  // A page that names no place gets one on the page that opened it.
  if (!placement.position && opener_page_) {
    placement.position =
        PlaceOnOpener(placement.width, placement.height, *opener_page_, cascade_, work_area_);
  }
  // With neither a named place nor a visible opener, no move is made and the window manager
  // chooses the place.
  if (placement.position) gtk_window_move(window, placement.position->x, placement.position->y);
  gtk_widget_show_all(GTK_WIDGET(window));
}

void PopupWindow::OnReadyToShow(WebKitWebView* view, gpointer self) {
  WebKitWindowProperties* features = webkit_web_view_get_window_properties(view);
  GdkRectangle geometry{};
  webkit_window_properties_get_geometry(features, &geometry);
  WindowRequest request;
  // A size of 0 means the page named none; the field is then left unset for PlacePageWindow to
  // settle.
  if (geometry.width > 0) request.width = geometry.width;
  if (geometry.height > 0) request.height = geometry.height;
  // The engine gives 0, 0 when the page names no place.
  if (geometry.x != 0 || geometry.y != 0) {
    // One coordinate other than 0 is enough: x 0 and y 120 give left 0 and top 120.
    request.left = geometry.x;
    request.top = geometry.y;
  }
  request.resizable = webkit_window_properties_get_resizable(features);
  request.full_screen = webkit_window_properties_get_fullscreen(features);
  static_cast<PopupWindow*>(self)->Show(request);
}

void PopupWindow::OnClose(WebKitWebView*, gpointer self) {
  // The window's destroy handler takes the popup out of its owner.
  gtk_widget_destroy(GTK_WIDGET(static_cast<PopupWindow*>(self)->Window()));
}

GtkWidget* PopupWindow::OnCreate(WebKitWebView* view, WebKitNavigationAction* action,
                                 gpointer self) {
  // This popup's view becomes the opener, so a nested window is placed on the popup and not on the
  // page that opened it.
  return static_cast<PopupWindow*>(self)->owner_.Open(view, action);
}

void PopupWindow::OnTitle(GObject* view, GParamSpec*, gpointer self) {
  const char* title = webkit_web_view_get_title(WEBKIT_WEB_VIEW(view));
  gtk_window_set_title(static_cast<PopupWindow*>(self)->Window(),
                       title && *title ? title : kProgramName);
}

void PopupWindow::OnWindowDestroy(GtkWidget*, gpointer self) {
  auto* popup = static_cast<PopupWindow*>(self);
  popup->owner_.Remove(*popup);  // deletes popup: nothing may follow
}

// The popups are destroyed here, while the members are still alive, because each ~PopupWindow
// counts open_windows_ down. The swap leaves windows_ empty meanwhile, so a Remove arriving during
// the closing finds nothing and returns.
PopupWindows::~PopupWindows() {
  std::vector<std::unique_ptr<PopupWindow>> closing;
  closing.swap(windows_);
  closing.clear();
}

PopupWindow& PopupWindows::Add(WebKitWebView* opener) {
  windows_.push_back(std::make_unique<PopupWindow>(*this, opener, WorkAreaOf(GTK_WIDGET(opener))));
  // The popup lives on the heap, so the reference holds when the vector grows, until Remove
  // deletes the popup.
  return *windows_.back();
}

GtkWidget* PopupWindows::Open(WebKitWebView* opener, WebKitNavigationAction* action) {
  const NewWindowAnswer answer =
      DecideNewWindow(webkit_navigation_action_is_user_gesture(action), open_windows_);
  if (answer != NewWindowAnswer::Open) {
    g_message("new window for %s refused: %s", glib::TraceAddress(ActionAddress(action)).c_str(),
              std::string(RefusalReason(answer)).c_str());
    return nullptr;
  }
  // The engine loads the page into this view itself, so no address is loaded here.
  return GTK_WIDGET(Add(opener).View());
}

// Does not ask DecideNewWindow, though the window still counts towards the number that later
// requests are judged by. Show is called directly because ready-to-show comes only for views
// handed out through "create".
void PopupWindows::OpenAddress(WebKitWebView* opener, const std::string& address,
                               const std::string& features) {
  PopupWindow& popup = Add(opener);
  popup.Show(ParseWindowFeatures(features));
  webkit_web_view_load_uri(popup.View(), address.c_str());
}

void PopupWindows::Remove(PopupWindow& window) {
  auto it = std::find_if(windows_.begin(), windows_.end(),
                         [&](const auto& entry) { return entry.get() == &window; });
  if (it == windows_.end()) return;
  // The entry leaves the vector before the popup is destroyed at the end of this function, so its
  // destructor runs with windows_ already in order.
  std::unique_ptr<PopupWindow> gone = std::move(*it);
  windows_.erase(it);
}

}  // namespace browser
