/*
 * Backs the framework's controls with plain GTK widgets. CreatePeer gives a form a toplevel window
 * and any other kind a panel, which finds its parent's GtkFixed through the parent's NativeWidget.
 * The parent's peer must therefore be usable before a child's is made. The loop calls go straight
 * to GTK's main loop.
 */
#include "tests/display/browser_webkit/test_host.h"

#include <gtk/gtk.h>

#include "framework/control.h"
#include "framework/gtk/fixed_child.h"

namespace browser_test {

namespace {

// A toplevel window whose client area is a GtkFixed.
class FormPeer : public fw::ControlPeer {
 public:
  FormPeer() : window_(gtk_window_new(GTK_WINDOW_TOPLEVEL)), fixed_(gtk_fixed_new()) {
    // This reference is the peer's own: gtk_widget_destroy drops GTK's, and the pointer stays
    // valid until the destructor's unref.
    g_object_ref_sink(window_);
    gtk_container_add(GTK_CONTAINER(window_), fixed_);
    gtk_widget_show(fixed_);
  }
  ~FormPeer() override {
    gtk_widget_destroy(window_);
    g_object_unref(window_);
  }
  FormPeer(const FormPeer&) = delete;
  FormPeer& operator=(const FormPeer&) = delete;

  fw::WindowHandle Handle() const override {
    // A widget has no GdkWindow until it is realized, so a handle can be asked for before the form
    // is shown.
    gtk_widget_realize(window_);
    return reinterpret_cast<fw::WindowHandle>(gtk_widget_get_window(window_));
  }
  void* NativeWidget() override { return fixed_; }
  void SetBounds(const fw::Rect& r) override {
    gtk_window_move(GTK_WINDOW(window_), r.left, r.top);
    // GTK wants sizes above zero, so a 0 by 0 rectangle becomes 1 by 1.
    gtk_window_resize(GTK_WINDOW(window_), std::max(1, r.width), std::max(1, r.height));
  }
  void SetVisible(bool visible) override { gtk_widget_set_visible(window_, visible); }

 private:
  GtkWidget* window_;
  GtkWidget* fixed_;
};

// A windowed GtkFixed inside the parent's GtkFixed.
class PanelPeer : public fw::ControlPeer {
 public:
  explicit PanelPeer(fw::Control& control) : fixed_(gtk_fixed_new()) {
    g_object_ref_sink(fixed_);
    // Must come before the widget is realized. With a GdkWindow of its own the panel appears in
    // the parent chain IsChild walks.
    gtk_widget_set_has_window(fixed_, TRUE);
    gtk_widget_show(fixed_);
    if (fw::Control* parent = control.Parent()) {
      parent_ = static_cast<GtkWidget*>(parent->Peer().NativeWidget());
      fw::gtk::PlaceChild(parent_, fixed_, fw::Rect{});
    }
  }
  ~PanelPeer() override {
    gtk_widget_destroy(fixed_);
    g_object_unref(fixed_);
  }
  PanelPeer(const PanelPeer&) = delete;
  PanelPeer& operator=(const PanelPeer&) = delete;

  void* NativeWidget() override { return fixed_; }
  void SetBounds(const fw::Rect& r) override { fw::gtk::PlaceChild(parent_, fixed_, r); }
  void SetVisible(bool visible) override { gtk_widget_set_visible(fixed_, visible); }

 private:
  GtkWidget* fixed_;
  GtkWidget* parent_ = nullptr;
};

}  // namespace

std::unique_ptr<fw::ControlPeer> TestHost::CreatePeer(fw::Control& control, fw::ControlKind kind) {
  if (kind == fw::ControlKind::Form) return std::make_unique<FormPeer>();
  return std::make_unique<PanelPeer>(control);
}

void TestHost::RunLoop() {
  gtk_main();
}
void TestHost::QuitLoop() {
  gtk_main_quit();
}

void TestHost::ProcessPending() {
  while (gtk_events_pending()) gtk_main_iteration();
}

void TestHost::ShowErrorBox(const std::string&, const std::string& text) {
  error_boxes_.push_back(text);
}

bool TestHost::IsChild(fw::WindowHandle parent, fw::WindowHandle window) {
  auto* gdk = reinterpret_cast<GdkWindow*>(window);
  // The walk starts above window, so a window is not its own child, and a null window gives false.
  // For a view in a panel in a form, the form's handle matches after passing the panel's.
  for (GdkWindow* up = gdk ? gdk_window_get_parent(gdk) : nullptr; up;
       up = gdk_window_get_parent(up)) {
    if (reinterpret_cast<fw::WindowHandle>(up) == parent) return true;
  }
  return false;
}

}  // namespace browser_test
