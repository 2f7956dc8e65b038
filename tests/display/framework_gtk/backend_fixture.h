// A GTK backend and application on the test display, with helpers to make forms, controls and
// pictures that are all gone again after each test.
#pragma once

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "display_support.h"
#include "framework/application.h"
#include "framework/bitmap.h"
#include "framework/controls.h"
#include "framework/form.h"
#include "framework/gtk/gtk_backend.h"

namespace fw::gtk::test {

// A form whose hit test a test decides (the default answers HTCLIENT).
class HitTestForm : public Form {
 public:
  using Form::Form;
  std::function<std::intptr_t(int x, int y)> hit_test;

  void WndProc(Message& msg) override {
    if (msg.msg == WM_NCHITTEST && hit_test) {
      msg.result = hit_test(PointParamX(msg.lParam), PointParamY(msg.lParam));
      return;
    }
    Form::WndProc(msg);
  }
};

class GtkBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(GtkBackend::Open(nullptr, nullptr)) << "no X display";
    backend_ = std::make_unique<GtkBackend>(true);
    app_ = std::make_unique<Application>(*backend_);
    app_->Initialize();
  }

  void TearDown() override {
    while (!controls_.empty()) controls_.pop_back();
    backend_->Detach();
    app_.reset();
    PumpAWhile();
    backend_.reset();
    for (const std::string& file : files_) std::remove(file.c_str());
  }

  // An undecorated form of a colour at a place, shown and drawn.
  template <class F = HitTestForm>
  F& ShownForm(const Rect& bounds, Color color) {
    F* form = nullptr;
    app_->CreateForm(form,
                     [&] { return std::make_unique<F>(*app_, "Form" + std::to_string(++forms_)); });
    form->SetBorderStyle(BorderStyle::None);
    form->SetColor(color);
    form->SetBounds(bounds.left, bounds.top, bounds.width, bounds.height);
    return *form;
  }

  void ShowAndSettle(Form& form) {
    form.Show();
    ASSERT_TRUE(Settle(Toplevel(form)));
  }

  // A control owned by the test, destroyed (children first) before the forms.
  template <class T, class... Args>
  T& Make(Args&&... args) {
    auto control = std::make_unique<T>(std::forward<Args>(args)...);
    T& made = *control;
    controls_.push_back(std::move(control));
    return made;
  }

  Bitmap Picture(const std::string& name, int width, int height,
                 const std::function<std::uint32_t(int x, int y)>& paint) {
    files_.push_back(WritePng(name, width, height, paint));
    return Bitmap::FromFile(files_.back());
  }

  static GtkWidget* Toplevel(Form& form) {
    return gtk_widget_get_toplevel(static_cast<GtkWidget*>(form.Peer().NativeWidget()));
  }
  static unsigned long FormXid(Form& form) { return Xid(gtk_widget_get_window(Toplevel(form))); }

  std::unique_ptr<GtkBackend> backend_;
  std::unique_ptr<Application> app_;

 private:
  std::vector<std::unique_ptr<Control>> controls_;
  std::vector<std::string> files_;
  int forms_ = 0;
};

constexpr std::uint32_t Opaque(Color color) {
  return 0xFF000000u | color;
}

}  // namespace fw::gtk::test
