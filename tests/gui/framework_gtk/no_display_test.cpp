// Without any display the backend still constructs, so the program can say what is wrong.
#include <gtest/gtest.h>

#include <cstdlib>

#include "framework/application.h"
#include "framework/form.h"
#include "framework/gtk/gtk_backend.h"

namespace fw::gtk::test {
namespace {

// Runs in a fresh process (the threadsafe death-test style re-runs the binary), so GTK has not
// been initialized there yet.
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
  app.ShowException(std::runtime_error("no display here"));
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

}  // namespace
}  // namespace fw::gtk::test
