// The game window on the headless backend with a scripted browser and fake services.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "browser/fake/fake_browser.h"
#include "framework/application.h"
#include "framework/headless/headless_backend.h"
#include "game/game_form.h"
#include "os/fakes/memory_url_cache.h"
#include "os/platform.h"
#include "tests/unit/support/fake_services.h"
#include "tests/unit/support/png_fixture.h"
#include "tests/unit/support/unexpected_question.h"

namespace testing_support {

class GameWindowTest : public ::testing::Test {
 protected:
  explicit GameWindowTest(fw::Rect work_area = {0, 0, 1920, 1040}) : app(backend) {
    FailOnUnexpectedQuestion(backend);
    backend.SetWorkArea(work_area);
    platform.browsers = &browsers;
    platform.clock = &clock;
    platform.process = &exit;
    platform.url_cache = &url_cache;
    platform.assets_dir = FixtureAssets();
    app.Initialize();
    app.CreateForm(form, [&] { return std::make_unique<TForm2>(app, platform); });
    Form2 = form;
    backend.ClearLog();
  }
  ~GameWindowTest() override { Form2 = nullptr; }

  browser::FakeBrowser& Browser() { return static_cast<browser::FakeBrowser&>(*form->WebBrowser1); }
  std::vector<std::string> VisibleMenu(const fw::PopupMenu& menu) const {
    std::vector<std::string> captions;
    for (const fw::MenuItem* item : menu.Items()) {
      if (item->Visible()) captions.push_back(item->Caption());
    }
    return captions;
  }
  // Posts a key-down aimed at the given window.
  bool PostKey(std::uintptr_t key, fw::WindowHandle target) {
    return backend.Post(fw::Message{target, fw::WM_KEYDOWN, key, 0, 0});
  }

  fw::HeadlessBackend backend;
  fw::Application app;
  browser::FakeBrowserFactory browsers;
  FakeClock clock;
  RecordingExit exit;
  os::MemoryUrlCache url_cache;
  os::Platform platform;
  TForm2* form = nullptr;
};

}  // namespace testing_support
