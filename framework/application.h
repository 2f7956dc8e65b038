// The application object: creates and owns the forms, runs the loop, holds the
// application-wide message hook and shows escaped exceptions.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/backend.h"
#include "framework/exception.h"
#include "framework/form.h"
#include "framework/message.h"

namespace fw {

using MessageHook = std::function<void(Message& msg, bool& handled)>;

class Application {
 public:
  explicit Application(Backend& backend);
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  void Initialize();
  bool MainFormOnTaskBar = false;

  // Constructs a form, stores it in ref, then runs its creation handler. The first form
  // created is the main window.
  template <class T, class Make>
  void CreateForm(T*& ref, Make make) {
    std::unique_ptr<T> form = make();
    ref = form.get();
    Adopt(std::move(form));
  }

  // Shows the main form and runs the loop until the application terminates.
  void Run();
  // The standard error box with the exception's message.
  void ShowException(const Exception& error);
  // Shows any thrown object: the framework's Exception with its message, anything else
  // (other exception types included) with "".
  void ShowCurrentException();
  // Marks the application and every form it owns, with all their controls, as being
  // destroyed: from then on no control raises an event.
  void Destroying();
  bool IsDestroying() const { return destroying_; }
  // Ends the loop.
  void Terminate();

  Form* MainForm() const { return main_form_; }
  const std::vector<std::unique_ptr<Form>>& Forms() const { return forms_; }
  Backend& GetBackend() { return backend_; }

  // Application.OnMessage: one hook at a time.
  MessageHook OnMessage;
  // Called by the backend for each queued message before dispatch; true = handled (drop it).
  bool HandleMessage(Message& msg);

  // Window-system queries the system's code makes.
  bool IsChild(WindowHandle parent, WindowHandle window) {
    return backend_.IsChild(parent, window);
  }
  bool IsKeyDown(std::uintptr_t key) { return backend_.IsKeyDown(key); }
  bool IsDialogMessage(WindowHandle window, Message& msg) {
    return backend_.IsDialogMessage(window, msg);
  }
  BoxResult AskYesNo(const std::string& title, const std::string& text) {
    return backend_.AskYesNo(title, text);
  }
  void ShowErrorBox(const std::string& title, const std::string& text) {
    backend_.ShowErrorBox(title, text);
  }
  Rect WorkArea() { return backend_.WorkArea(); }

  // Runs a handler; an exception leaving it is shown and swallowed.
  void Guard(const std::function<void()>& handler);

  // While a busy scope is open (scopes nest) the program takes no input: input messages and
  // the controls' input events (clicks, mouse buttons, menu choices, the tray) are dropped, not
  // kept for later; a close request waits and is carried out when the last scope ends; the
  // pointer shows busy over the program's windows. Ending the scope, by any way out, restores
  // all of it.
  class BusyScope {
   public:
    explicit BusyScope(Application& app);
    ~BusyScope();
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

   private:
    Application& app_;
  };
  bool Busy() const { return busy_ > 0; }
  // Form::NotifyCloseRequest while busy: the form's close runs when the program is idle again.
  void DeferClose(Form& form);

 private:
  void Adopt(std::unique_ptr<Form> form);

  Backend& backend_;
  std::vector<std::unique_ptr<Form>> forms_;
  Form* main_form_ = nullptr;
  bool destroying_ = false;
  bool terminated_ = false;
  int busy_ = 0;
  std::vector<Form*> deferred_closes_;
};

}  // namespace fw
