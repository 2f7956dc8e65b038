/*
 * Turns window requests into peer calls and routes messages and close requests through points that
 * the application or a derived form can replace. A close request is deferred while the application
 * is busy; otherwise Close asks OnCloseQuery and then hides the form. Construction only attaches
 * the peer and the handler. ApplyCreateParams and AfterConstruction come afterwards, and OnResize
 * stays silent until the latter has started.
 */
#include "framework/form.h"

#include <algorithm>

#include "framework/application.h"

namespace fw {

Form::Form(Application& app, std::string name) : Control(app, std::move(name)) {
  AttachPeer(app.GetBackend().CreatePeer(*this, ControlKind::Form));
  // The lambda calls the virtual WndProc, so a derived form's override is reached without
  // replacing WindowProc.
  WindowProc = [this](Message& msg) { WndProc(msg); };
}

// CreateParams is virtual: called from the constructor, it would miss a derived form's override.
void Form::ApplyCreateParams(bool main_on_taskbar) {
  CreateParamsRec params;
  CreateParams(params);
  Peer().SetShowInTaskbar(params.app_window || main_on_taskbar);
}

Form::~Form() = default;

void Form::Show() {
  SetVisible(true);
  Peer().BringToFront();
}

void Form::Hide() {
  SetVisible(false);
}

void Form::Close() {
  bool can_close = true;
  if (OnCloseQuery) Guard([&] { OnCloseQuery(*this, can_close); });
  if (!can_close) return;
  Hide();
  if (App().MainForm() == this) App().Terminate();
}

void Form::SetBounds(int left, int top, int width, int height) {
  Control::SetBounds(left, top, std::max(width, min_width_), std::max(height, min_height_));
}

Point Form::ClientOrigin() const {
  return Point{Left(), Top()};
}

void Form::SetMinSize(int width, int height) {
  min_width_ = width;
  min_height_ = height;
  Peer().SetMinSize(width, height);
  // Puts the current bounds through the new minimum: 250x250 under a minimum of 300x200 becomes
  // 300x250.
  SetBounds(Left(), Top(), Width(), Height());
}

void Form::SetWindowState(WindowState state) {
  window_state_ = state;
  Peer().SetWindowState(state);
}

void Form::SetFullScreen(bool full_screen) {
  full_screen_ = full_screen;
  Peer().SetFullScreen(full_screen);
}

void Form::SetBorderStyle(BorderStyle style) {
  Peer().SetBorderStyle(style);
}

void Form::SetTransparentColor(bool enabled, Color color) {
  Peer().SetTransparentColor(enabled, color);
}

void Form::SetIcon(const Bitmap& icon) {
  Peer().SetIcon(icon);
}

void Form::SetFocusedControl(Control& control) {
  focused_ = &control;
  control.Peer().SetFocus();
}

void Form::CreateParams(CreateParamsRec& params) {
  params = CreateParamsRec{};
}

void Form::WndProc(Message& msg) {
  switch (msg.msg) {
    case WM_NCHITTEST:
      msg.result = HTCLIENT;
      break;
    case WM_SYSCOMMAND:
      if (msg.wParam == SC_DRAGMOVE) Peer().BeginMoveDrag();
      break;
    default:
      DefaultWindowProc(msg);
      break;
  }
}

void Form::NotifyCloseRequest() {
  if (App().Busy()) {
    App().DeferClose(*this);
    return;
  }
  Close();
}

std::intptr_t Form::HitTest(int screen_x, int screen_y) {
  return Perform(WM_NCHITTEST, 0, MakePointParam(screen_x, screen_y));
}

void Form::AfterConstruction() {
  // Set first, so that a size change made inside OnCreate can already raise OnResize.
  created_ = true;
  if (OnCreate) OnCreate(*this);
}

void Form::BoundsChanged() {
  // A pure move ends here, since only the size is compared.
  if (Width() == last_width_ && Height() == last_height_) return;
  last_width_ = Width();
  last_height_ = Height();
  if (OnResize && created_) OnResize(*this);
}

}  // namespace fw
