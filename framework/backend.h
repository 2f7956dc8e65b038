// What the framework needs of a windowing backend: peers for controls, the message loop,
// standard boxes and a few window-system queries.
#pragma once

#include <memory>
#include <string>

#include "framework/message.h"
#include "framework/peer.h"

namespace fw {

class Application;
class Control;
class TrayIcon;

enum class BoxResult { Ok, Yes, No };

class Backend {
 public:
  virtual ~Backend() = default;

  virtual std::unique_ptr<ControlPeer> CreatePeer(Control& control, ControlKind kind) = 0;
  // The tray icon's peer, which reports the icon's own events to it.
  virtual std::unique_ptr<ControlPeer> CreateTrayIconPeer(TrayIcon& tray);

  // Routes every native input event through app.HandleMessage before it is dispatched.
  virtual void Attach(Application& app) = 0;
  // Runs the loop until QuitLoop. QuitLoop outside the loop makes the next RunLoop return
  // at once.
  virtual void RunLoop() = 0;
  virtual void QuitLoop() = 0;
  // Runs pending events without blocking (used by Repaint and by tests).
  virtual void ProcessPending() = 0;

  // The program is busy (see Application::BusyScope) or idle again: the pointer shows it, and
  // native input that does not pass the application's hook is dropped meanwhile.
  virtual void SetBusy(bool busy) { (void)busy; }

  // The framework's standard error box (modal).
  virtual void ShowErrorBox(const std::string& title, const std::string& text) = 0;
  // A modal question with Yes and No.
  virtual BoxResult AskYesNo(const std::string& title, const std::string& text) = 0;

  // The desktop work area, in screen coordinates.
  virtual Rect WorkArea() = 0;
  // True when window lies anywhere inside parent (parent itself excluded).
  virtual bool IsChild(WindowHandle parent, WindowHandle window) = 0;
  // GetKeyState: true while the key is held, as of the message being handled.
  virtual bool IsKeyDown(std::uintptr_t virtual_key) = 0;
  // Dialog keyboard processing: delivers a key message to the window or its children at once
  // and answers true when window contains the message's target. The message is then marked
  // delivered so the loop does not dispatch it a second time.
  virtual bool IsDialogMessage(WindowHandle window, Message& msg) = 0;
};

}  // namespace fw
