/*
 * Creation and the loop share one try block, so an exception that escapes while an earlier form is
 * made skips the remaining forms and the loop, then reaches ShowCurrentException.
 */
#include "app/startup.h"

#include <memory>

#include "cache/clean_cache.h"
#include "game/game_form.h"
#include "launcher/enter_form.h"

int RunLauncher(fw::Application& app, const os::Platform& platform, std::int32_t channel) {
  try {
    app.Initialize();
    app.MainFormOnTaskBar = true;
    app.CreateForm(Form1, [&] { return std::make_unique<TForm1>(app, platform, channel); });
    app.CreateForm(Form3, [&] { return std::make_unique<TForm3>(app, platform); });
    app.CreateForm(Form2, [&] { return std::make_unique<TForm2>(app, platform); });
    app.Run();
  } catch (...) {
    app.ShowCurrentException();
  }
  return 0;
}
