// A small GTK windowing backend for the browser's GUI tests: forms are toplevel windows holding
// a GtkFixed, every other control is a windowed GtkFixed placed in its parent's. Error boxes
// are recorded instead of shown.
#pragma once

#include <string>
#include <vector>

#include "framework/backend.h"

namespace browser_test {

class TestHost : public fw::Backend {
 public:
  std::unique_ptr<fw::ControlPeer> CreatePeer(fw::Control& control, fw::ControlKind kind) override;
  void Attach(fw::Application&) override {}
  void RunLoop() override;
  void QuitLoop() override;
  void ProcessPending() override;
  void ShowErrorBox(const std::string& title, const std::string& text) override;
  fw::BoxResult AskYesNo(const std::string&, const std::string&) override {
    return fw::BoxResult::Yes;
  }
  fw::Rect WorkArea() override { return fw::Rect{0, 0, 1920, 1080}; }
  // Walks the GdkWindow parents of window.
  bool IsChild(fw::WindowHandle parent, fw::WindowHandle window) override;
  bool IsKeyDown(std::uintptr_t) override { return false; }
  bool IsDialogMessage(fw::WindowHandle, fw::Message&) override { return false; }

  const std::vector<std::string>& ErrorBoxes() const { return error_boxes_; }

 private:
  std::vector<std::string> error_boxes_;
};

}  // namespace browser_test
