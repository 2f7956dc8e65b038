// A top-level window.
#pragma once

#include <functional>
#include <string>

#include "framework/control.h"

namespace fw {

// Window-creation parameters a form may adjust in CreateParams.
struct CreateParamsRec {
  bool app_window = false;  // own taskbar button (WS_EX_APPWINDOW)
  WindowHandle owner = 0;   // owner window; 0 = unowned
};

using CloseQueryEvent = std::function<void(Control& sender, bool& can_close)>;

class Form : public Control {
 public:
  Form(Application& app, std::string name);
  ~Form() override;

  // Show: make visible and bring to the front. Hide: make invisible.
  void Show();
  void Hide();
  // Close: asks OnCloseQuery; the main form's close ends the application's loop, any other
  // form is hidden.
  void Close();

  void SetBounds(int left, int top, int width, int height) override;
  Point ClientOrigin() const override;
  void SetMinSize(int width, int height);
  WindowState GetWindowState() const { return window_state_; }
  void SetWindowState(WindowState state);
  // Full screen: the window covers its whole monitor; leaving it keeps the bounds it had there,
  // so the caller puts the window back where it was.
  void SetFullScreen(bool full_screen);
  bool FullScreen() const { return full_screen_; }
  void SetBorderStyle(BorderStyle style);
  // Layered colour key: pixels painted in this colour become holes in the window.
  void SetTransparentColor(bool enabled, Color color);
  void SetIcon(const Bitmap& icon);

  // The control that takes the keyboard focus.
  void SetFocusedControl(Control& control);
  Control* FocusedControl() const { return focused_; }

  // Override points.
  virtual void CreateParams(CreateParamsRec& params);
  // The window procedure; the default answers WM_NCHITTEST with HTCLIENT and starts the move
  // loop for WM_SYSCOMMAND SC_DRAGMOVE.
  virtual void WndProc(Message& msg);

  // The window manager asked the window to close (Alt+F4, taskbar).
  void NotifyCloseRequest();
  // The backend asks where a point of the form's own surface lies (WM_NCHITTEST).
  std::intptr_t HitTest(int screen_x, int screen_y);

  NotifyEvent OnCreate;
  NotifyEvent OnResize;
  CloseQueryEvent OnCloseQuery;

  // Asks CreateParams and applies the answer; the application calls it after construction.
  // The main form of an application with MainFormOnTaskBar gets a taskbar button too.
  void ApplyCreateParams(bool main_on_taskbar);
  // Runs OnCreate; the application calls it after construction.
  void AfterConstruction();
  bool Created() const { return created_; }

 protected:
  void BoundsChanged() override;

 private:
  int min_width_ = 0;
  int min_height_ = 0;
  WindowState window_state_ = WindowState::Normal;
  bool full_screen_ = false;
  Control* focused_ = nullptr;
  bool created_ = false;
  int last_width_ = 0;
  int last_height_ = 0;
};

}  // namespace fw
