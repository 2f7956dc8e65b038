// What the backend does as a process starts, each case in a fresh process (the threadsafe
// death-test style re-runs the binary), where GTK has not been initialized yet: without any
// display it still constructs, so the program can say what is wrong; a desktop scale factor
// does not enlarge the windows.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <cstdlib>

#include "framework/application.h"
#include "framework/form.h"
#include "framework/gtk/gtk_backend.h"

namespace fw::gtk::test {
namespace {

void UseTheBackendWithoutADisplay() {
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  const bool opened = GtkBackend::Open(nullptr, nullptr);
  GtkBackend backend(opened);
  Application app(backend);
  app.Initialize();
  Form* form = nullptr;
  app.CreateForm(form, [&] { return std::make_unique<Form>(app, "Form1"); });
  form->SetBounds(10, 10, 100, 100);
  form->Show();
  backend.ProcessPending();
  app.ShowException(Exception("no display here"));
  const Rect area = backend.WorkArea();
  const bool inert = !opened && !backend.HasDisplay() && area == Rect{} &&
                     backend.AskYesNo("t", "q") == BoxResult::No && form->Handle() == 0;
  std::exit(inert ? 0 : 1);
}

TEST(GtkBackendWithoutDisplay, ConstructsInertAndWritesBoxesToStandardError) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(UseTheBackendWithoutADisplay(), ::testing::ExitedWithCode(0),
              "Error: no display here");
}

void OpenWithADesktopScaleOfTwo() {
  setenv("GDK_SCALE", "2", 1);
  if (!GtkBackend::Open(nullptr, nullptr)) std::exit(2);
  GtkBackend backend(true);
  Application app(backend);
  Form* form = nullptr;
  app.CreateForm(form, [&] { return std::make_unique<Form>(app, "Form1"); });
  form->SetBounds(10, 10, 100, 100);
  form->Show();
  backend.ProcessPending();
  auto* window = gtk_widget_get_window(
      gtk_widget_get_toplevel(static_cast<GtkWidget*>(form->Peer().NativeWidget())));
  std::exit(window && gdk_window_get_scale_factor(window) == 1 ? 0 : 1);
}

TEST(GtkBackendOpening, DesktopScaleFactorDoesNotEnlargeWindows) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(OpenWithADesktopScaleOfTwo(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace fw::gtk::test
