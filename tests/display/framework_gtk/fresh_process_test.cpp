// What the backend does as a process starts, each case in a fresh process (the threadsafe
// death-test style re-runs the binary), where GTK has not been initialized yet: without any
// display it still constructs, so the program can say what is wrong; a desktop scale factor
// enlarges the windows, which keep their sizes and places in logical pixels.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <cstdlib>

#include "display_support.h"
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
  form->SetBorderStyle(BorderStyle::None);
  form->SetBounds(10, 20, 100, 60);
  form->Show();
  GtkWidget* toplevel =
      gtk_widget_get_toplevel(static_cast<GtkWidget*>(form->Peer().NativeWidget()));
  if (!Settle(toplevel)) std::exit(3);
  GdkWindow* window = gtk_widget_get_window(toplevel);
  const unsigned long xid = Xid(window);
  const CommandResult size = Run({"xdotool", "getwindowgeometry", "--shell", std::to_string(xid)});
  const bool device = XWindowOrigin(xid) == Point{20, 40} &&
                      size.output.find("WIDTH=200\nHEIGHT=120") != std::string::npos;
  const bool logical = form->Bounds() == Rect{10, 20, 100, 60};
  std::exit(gdk_window_get_scale_factor(window) == 2 && device && logical ? 0 : 1);
}

TEST(GtkBackendOpening, DesktopScaleFactorEnlargesWindowsInLogicalPixels) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(OpenWithADesktopScaleOfTwo(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace fw::gtk::test
