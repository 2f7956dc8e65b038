/*
 * Joins the framework to GTK: makes the peers, runs the loop, shows boxes and routes GDK events
 * through the application. OnEvent hands each event to Dispatch, which offers its message to the
 * application and gives the event to GTK unless it was handled or already delivered. Meanwhile
 * current_ points at that event, so that IsKeyDown can read its state and IsDialogMessage can
 * deliver it early without a second delivery. Open comes before construction, because its answer
 * decides whether the backend may touch GTK.
 */
#include "framework/gtk/gtk_backend.h"

#include <gtk/gtk.h>

#include <cstdio>
#include <utility>

#include "framework/application.h"
#include "framework/gtk/button_peer.h"
#include "framework/gtk/check_box_peer.h"
#include "framework/gtk/edit_peer.h"
#include "framework/gtk/event_message.h"
#include "framework/gtk/form_peer.h"
#include "framework/gtk/graphic_peer.h"
#include "framework/gtk/image_peer.h"
#include "framework/gtk/label_peer.h"
#include "framework/gtk/list_box_peer.h"
#include "framework/gtk/panel_peer.h"
#include "framework/gtk/popup_menu_peer.h"
#include "framework/gtk/tray/tray_icon_peer.h"

namespace fw {
namespace {

// Plain GTK dispatch in the shape GDK's event handler needs. Detach installs it so that widgets
// keep working once the application is out of the path.
void PassToGtk(GdkEvent* event, gpointer) {
  gtk_main_do_event(event);
}

// The focused visible toplevel, to keep a box above the window it is about.
GtkWindow* ActiveToplevel() {
  GList* toplevels = gtk_window_list_toplevels();
  GtkWindow* active = nullptr;
  for (GList* item = toplevels; item; item = item->next) {
    auto* window = static_cast<GtkWindow*>(item->data);
    if (gtk_widget_get_visible(GTK_WIDGET(window)) && gtk_window_is_active(window)) {
      active = window;
      break;
    }
  }
  // Only the list belongs to the caller; its windows carry no extra reference, so they are not
  // unreferenced.
  g_list_free(toplevels);
  return active;
}

// Blocks in a nested main loop until the box is answered, so other events are still dispatched
// meanwhile. The text goes in as an argument of "%s", which keeps a percent sign in it from being
// read as a format.
gint RunBox(GtkMessageType type, GtkButtonsType buttons, const std::string& title,
            const std::string& text) {
  gtk::OwnedWidget dialog(gtk_message_dialog_new(ActiveToplevel(), GTK_DIALOG_MODAL, type, buttons,
                                                 "%s", text.c_str()));
  gtk_window_set_title(GTK_WINDOW(dialog.get()), title.c_str());
  return gtk_dialog_run(GTK_DIALOG(dialog.get()));
}

// The middle and right buttons swap numbers between the two systems: key 2 is the right button,
// GDK's button 3, and key 4 the middle one, GDK's button 2. Zero means the key has no bit in an
// event's state.
guint ModifierMask(std::uintptr_t virtual_key) {
  switch (virtual_key) {
    case 1:  // VK_LBUTTON
      return GDK_BUTTON1_MASK;
    case 2:  // VK_RBUTTON
      return GDK_BUTTON3_MASK;
    case 4:  // VK_MBUTTON
      return GDK_BUTTON2_MASK;
    case VK_SHIFT:
      return GDK_SHIFT_MASK;
    case VK_CONTROL:
      return GDK_CONTROL_MASK;
    case 18:  // VK_MENU
      return GDK_MOD1_MASK;
    default:
      return 0;
  }
}

// Input a busy program does not take; crossing, focus and window events still pass.
bool IsInput(const GdkEvent* event) {
  switch (event->type) {
    case GDK_KEY_PRESS:
    case GDK_KEY_RELEASE:
    case GDK_BUTTON_PRESS:
    case GDK_2BUTTON_PRESS:
    case GDK_3BUTTON_PRESS:
    case GDK_BUTTON_RELEASE:
    case GDK_MOTION_NOTIFY:
    case GDK_SCROLL:
    case GDK_TOUCH_BEGIN:
    case GDK_TOUCH_UPDATE:
    case GDK_TOUCH_END:
    case GDK_TOUCH_CANCEL:
    case GDK_TOUCHPAD_SWIPE:
    case GDK_TOUCHPAD_PINCH:
      return true;
    default:
      return false;
  }
}

}  // namespace

bool GtkBackend::Open(int* argc, char*** argv, const char* window_class) {
  if (window_class) g_set_prgname(window_class);
  // X11 first, XWayland under a Wayland session: window shapes, positions and the XEmbed
  // tray work there. Wayland alone is the fallback (GDK_BACKEND still decides when set).
  gdk_set_allowed_backends("x11,wayland");
  if (!gtk_init_check(argc, argv)) return false;
  // Set after start-up, which derives a capitalised class from the program name.
  if (window_class) gdk_set_program_class(window_class);
  return true;
}

GtkBackend::GtkBackend(bool display_open) : display_open_(display_open) {}

GtkBackend::~GtkBackend() {
  // GDK holds a raw pointer to this backend as the handler's data, so the handler must be replaced
  // before the object goes.
  Detach();
}

// The result is never null: without a display, and for the kinds made elsewhere, the caller gets a
// plain ControlPeer.
std::unique_ptr<ControlPeer> GtkBackend::CreatePeer(Control& control, ControlKind kind) {
  if (!display_open_) return std::make_unique<ControlPeer>();
  switch (kind) {
    case ControlKind::Form:
      return std::make_unique<gtk::FormPeer>(control, pictures_);
    case ControlKind::Panel:
      return std::make_unique<gtk::PanelPeer>(control);
    case ControlKind::Label:
      return std::make_unique<gtk::LabelPeer>(control);
    case ControlKind::Image:
      return std::make_unique<gtk::ImagePeer>(control, pictures_);
    case ControlKind::Edit:
      return std::make_unique<gtk::EditPeer>(control);
    case ControlKind::Button:
      return std::make_unique<gtk::ButtonPeer>(control);
    case ControlKind::CheckBox:
      return std::make_unique<gtk::CheckBoxPeer>(control);
    case ControlKind::ListBox:
      return std::make_unique<gtk::ListBoxPeer>(control);
    case ControlKind::GraphicControl:
      return std::make_unique<gtk::GraphicPeer>(control, pictures_);
    case ControlKind::PopupMenu:
      return std::make_unique<gtk::PopupMenuPeer>(control);
    case ControlKind::TrayIcon:
      // Made by CreateTrayIconPeer.
      break;
    case ControlKind::Browser:
      // The browser layer makes its own peer and widget.
      break;
  }
  return std::make_unique<ControlPeer>();
}

std::unique_ptr<ControlPeer> GtkBackend::CreateTrayIconPeer(TrayIcon& tray) {
  if (!display_open_) return std::make_unique<ControlPeer>();
  // Incremented before use, so the first icon gets 1; a number is not reused when its icon goes.
  return std::make_unique<gtk::TrayIconPeer>(tray, pictures_, ++tray_icons_);
}

void GtkBackend::Attach(Application& app) {
  app_ = &app;
  if (display_open_) gdk_event_handler_set(&GtkBackend::OnEvent, this, nullptr);
}

void GtkBackend::Detach() {
  // Clearing app_ makes a repeated call harmless, such as the destructor's after an explicit
  // Detach.
  if (app_ && display_open_) gdk_event_handler_set(&PassToGtk, nullptr, nullptr);
  app_ = nullptr;
}

void GtkBackend::OnEvent(GdkEvent* event, void* self) {
  static_cast<GtkBackend*>(self)->Dispatch(event);
}

void GtkBackend::SetBusy(bool busy) {
  busy_ = busy;
  if (!display_open_) return;
  if (busy) {
    busy_cover_.Cover();
  } else {
    busy_cover_.Uncover();
  }
}

void GtkBackend::Dispatch(GdkEvent* event) {
  if (busy_ && IsInput(event)) return;  // held back: dropped, not delivered later
  std::optional<Message> msg = gtk::MessageFromEvent(event);
  if (!msg || !app_) {
    gtk_main_do_event(event);
    return;
  }
  Translating translating{event, false};
  // Handling a message can run a nested loop that dispatches further events, so the outer entry is
  // saved and put back. If a key press opens a question box, a click in the box becomes current
  // for its own handling, then the key press is current again.
  Translating* outer = std::exchange(current_, &translating);
  const bool handled = app_->HandleMessage(*msg);
  current_ = outer;
  // The event may have reached GTK already through IsDialogMessage; passing it on again would, for
  // example, type a character twice.
  if (handled || msg->delivered || translating.delivered) return;
  gtk_main_do_event(event);
}

void GtkBackend::RunLoop() {
  if (display_open_) gtk_main();
}

void GtkBackend::QuitLoop() {
  // Ends the innermost loop only. The level check is needed because GTK complains when asked to
  // quit with no loop running.
  if (display_open_ && gtk_main_level() > 0) gtk_main_quit();
}

// Handlers run from inside this call, so the caller's state can change before it returns. The
// FALSE argument keeps an iteration from waiting for new events.
void GtkBackend::ProcessPending() {
  if (!display_open_) return;
  while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
}

void GtkBackend::PrefetchPictures(const std::vector<std::string>& paths) {
  if (!display_open_) return;
  // The windows open on the primary monitor: its scale decides which pictures they paint.
  GdkDisplay* display = gdk_display_get_default();
  GdkMonitor* monitor = gdk_display_get_primary_monitor(display);
  if (!monitor) monitor = gdk_display_get_monitor(display, 0);
  pictures_.Prefetch(paths, monitor ? gdk_monitor_get_scale_factor(monitor) : 1);
}

void GtkBackend::ShowErrorBox(const std::string& title, const std::string& text) {
  if (!display_open_) {
    std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
    return;
  }
  RunBox(GTK_MESSAGE_ERROR, GTK_BUTTONS_OK, title, text);
}

BoxResult GtkBackend::AskYesNo(const std::string& title, const std::string& text) {
  if (!display_open_) return BoxResult::No;
  // Closing the box without choosing a button gives another response, which counts as No.
  return RunBox(GTK_MESSAGE_QUESTION, GTK_BUTTONS_YES_NO, title, text) == GTK_RESPONSE_YES
             ? BoxResult::Yes
             : BoxResult::No;
}

Rect GtkBackend::WorkArea() {
  GdkDisplay* display = display_open_ ? gdk_display_get_default() : nullptr;
  if (!display) return Rect{};
  GdkMonitor* monitor = gdk_display_get_primary_monitor(display);
  if (!monitor) monitor = gdk_display_get_monitor(display, 0);
  if (!monitor) return Rect{};
  GdkRectangle area{};
  gdk_monitor_get_workarea(monitor, &area);
  return Rect{area.x, area.y, area.width, area.height};
}

// Strict descent: a window is not its own child. Both handles are followed as GdkWindow pointers,
// so they must belong to live windows.
bool GtkBackend::IsChild(WindowHandle parent, WindowHandle window) {
  if (!parent || !window || parent == window) return false;
  auto* target = reinterpret_cast<GdkWindow*>(parent);
  for (GdkWindow* up = gdk_window_get_parent(reinterpret_cast<GdkWindow*>(window)); up;
       up = gdk_window_get_parent(up)) {
    if (up == target) return true;
  }
  return false;
}

bool GtkBackend::IsKeyDown(std::uintptr_t virtual_key) {
  if (!display_open_) return false;
  GdkEvent* event = current_ ? current_->event : nullptr;
  if (event && (event->type == GDK_KEY_PRESS || event->type == GDK_KEY_RELEASE) &&
      gtk::VirtualKeyOfEvent(event->key) == virtual_key) {
    // X reports the modifier state from before the event: the key's own event decides.
    return event->type == GDK_KEY_PRESS;
  }
  const guint mask = ModifierMask(virtual_key);
  if (!mask) return false;
  GdkModifierType state{};
  // With no event under translation, or one that carries no state, GTK's current event supplies
  // the modifiers.
  if (!(event && gdk_event_get_state(event, &state))) gtk_get_current_event_state(&state);
  return (state & mask) != 0;
}

bool GtkBackend::IsDialogMessage(WindowHandle window, Message& msg) {
  if (!window || !(msg.hwnd == window || IsChild(window, msg.hwnd))) return false;
  if (current_ && !current_->delivered) {
    // Marked before the delivery, because widget handlers run inside it and may lead back here
    // with the same event.
    current_->delivered = true;
    gtk_main_do_event(current_->event);
  }
  msg.delivered = true;
  return true;
}

}  // namespace fw
