// The product's windowing backend: GTK 3 widgets on X11.
//
//   int main(int argc, char** argv) {
//     const bool display = fw::GtkBackend::Open(&argc, &argv);
//     if (!display) { /* print a clear error and leave */ }
//     fw::GtkBackend backend(display);
//     ...
//   }
//
// Every input event passes through the application's message hook before GTK sees it (see
// Attach). Window handles are GdkWindow pointers.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/backend.h"
#include "framework/gtk/busy_cover.h"
#include "framework/gtk/picture_cache.h"

typedef union _GdkEvent GdkEvent;

namespace fw {

class GtkBackend : public Backend {
 public:
  // Initializes GTK and opens the display (gtk_init_check); false when there is none. Windows
  // are laid out in the desktop's logical pixels: at a desktop scale of 2 (GDK_SCALE, or the
  // display's own setting) every size and position covers twice as many device pixels, and
  // pictures, outlines, text and pages are drawn at the device's resolution.
  // window_class, when given, names the program: WM_CLASS on X11 and the app id on Wayland.
  static bool Open(int* argc, char*** argv, const char* window_class = nullptr);

  // display_open: what Open answered. Without a display the backend is inert: peers do
  // nothing, boxes are written to standard error, the loop returns at once.
  explicit GtkBackend(bool display_open);
  ~GtkBackend() override;
  GtkBackend(const GtkBackend&) = delete;
  GtkBackend& operator=(const GtkBackend&) = delete;

  bool HasDisplay() const { return display_open_; }

  // Reads these pictures to paint ahead, on a thread of their own (PictureCache::Prefetch),
  // for the primary monitor's scale, when there is a display to paint them on.
  void PrefetchPictures(const std::vector<std::string>& paths);

  std::unique_ptr<ControlPeer> CreatePeer(Control& control, ControlKind kind) override;
  std::unique_ptr<ControlPeer> CreateTrayIconPeer(TrayIcon& tray) override;

  // Installs the GDK event handler: each key, button and motion event becomes a message for
  // app.HandleMessage first; handled drops the event, otherwise GTK gets it (once).
  void Attach(Application& app) override;
  // Stops routing events to the application; call it before the application goes when the
  // loop may still run afterwards.
  void Detach();
  void RunLoop() override;
  void QuitLoop() override;
  void ProcessPending() override;
  // Busy: the wait pointer over every shown window, and input events that make no message
  // (scrolling, touch) dropped as well.
  void SetBusy(bool busy) override;

  void ShowErrorBox(const std::string& title, const std::string& text) override;
  BoxResult AskYesNo(const std::string& title, const std::string& text) override;

  // The primary monitor's work area (monitor 0 when none is primary); empty without display.
  Rect WorkArea() override;
  bool IsChild(WindowHandle parent, WindowHandle window) override;
  // Ctrl, Shift, Alt and the mouse buttons from the state of the event being handled; any
  // other key only while its own press is being handled.
  bool IsKeyDown(std::uintptr_t virtual_key) override;
  // Delivers the event being handled to GTK now when the message targets window or a window
  // inside it, and marks it delivered.
  bool IsDialogMessage(WindowHandle window, Message& msg) override;

 private:
  // The event whose message the hook is looking at.
  struct Translating {
    GdkEvent* event = nullptr;
    bool delivered = false;
  };

  static void OnEvent(GdkEvent* event, void* self);
  void Dispatch(GdkEvent* event);

  bool display_open_;
  Application* app_ = nullptr;
  Translating* current_ = nullptr;
  gtk::PictureCache pictures_;
  int tray_icons_ = 0;  // numbers each tray icon's bus name within the process
  bool busy_ = false;
  gtk::BusyCover busy_cover_;
};

}  // namespace fw
