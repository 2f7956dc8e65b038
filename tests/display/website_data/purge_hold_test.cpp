// The game window's purge over the real website-data store: the store waits for the engine in
// nested main loops, and whatever the loop dispatches meanwhile (here an idle callback standing
// in for input that arrives during the purge) finds the program busy: no second purge, no
// reload, and a close request that waits for the end. The store's traces reach the log domain.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "browser/fake/fake_browser.h"
#include "framework/application.h"
#include "framework/headless/headless_backend.h"
#include "game/game_form.h"
#include "glib/owned.h"
#include "os/platform.h"
#include "os/webkit/website_data_cache.h"
#include "site_visits.h"
#include "tests/unit/fixtures/fake_services.h"
#include "tests/unit/fixtures/log_capture.h"
#include "tests/unit/fixtures/png_fixture.h"

namespace {

namespace fs = std::filesystem;
using glib::GObjectPtr;

// The real store, counting the walks started on it.
class CountingStore : public os::UrlCache {
 public:
  explicit CountingStore(os::UrlCache& store) : store_(store) {}
  os::UrlCacheFindHandle FindFirstUrlCacheEntry(const char* pattern, void* entry,
                                                std::uint32_t& length) override {
    ++walks;
    return store_.FindFirstUrlCacheEntry(pattern, entry, length);
  }
  bool FindNextUrlCacheEntry(os::UrlCacheFindHandle handle, void* entry,
                             std::uint32_t& length) override {
    return store_.FindNextUrlCacheEntry(handle, entry, length);
  }
  std::uint32_t GetLastError() const override { return store_.GetLastError(); }
  bool DeleteUrlCacheEntry(const char* url) override {
    ++deletes;
    return store_.DeleteUrlCacheEntry(url);
  }
  void FindCloseUrlCache(os::UrlCacheFindHandle handle) override {
    store_.FindCloseUrlCache(handle);
  }

  int walks = 0;
  int deletes = 0;

 private:
  os::UrlCache& store_;
};

class RealStorePurgeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("WEBKIT_DISABLE_SANDBOX_THIS_IS_DANGEROUS", "1", 1);
    ASSERT_TRUE(gtk_init_check(nullptr, nullptr)) << "no display: run under run_display_test";
    char* made = g_dir_make_tmp("vornhal-purge-hold-XXXXXX", nullptr);
    ASSERT_NE(made, nullptr);
    root_ = made;
    g_free(made);
    manager_ = GObjectPtr<WebKitWebsiteDataManager>(webkit_website_data_manager_new(
        "base-data-directory", (root_ / "data").c_str(), "base-cache-directory",
        (root_ / "cache").c_str(), nullptr));
  }
  void TearDown() override {
    manager_.reset();
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }

  fs::path root_;
  GObjectPtr<WebKitWebsiteDataManager> manager_;
};

TEST_F(RealStorePurgeTest, WhatTheNestedLoopDispatchesFindsTheProgramBusy) {
  // The visited pages stay open, so their memory cache is there for the purge to remove (the
  // disk cache is written later, in the background).
  SiteVisits visits(manager_.get());
  visits.Visit("alpha.test");
  visits.Visit("beta.test");
  os::WebsiteDataCache real(manager_.get());
  CountingStore store(real);

  fw::HeadlessBackend backend;
  fw::Application app(backend);
  browser::FakeBrowserFactory browsers;
  testing_support::FakeClock clock;
  testing_support::RecordingExit exit;
  os::Platform platform;
  platform.browsers = &browsers;
  platform.clock = &clock;
  platform.process = &exit;
  platform.url_cache = &store;
  platform.assets_dir = testing_support::FixtureAssets();
  app.Initialize();
  TForm2* form = nullptr;
  app.CreateForm(form, [&] { return std::make_unique<TForm2>(app, platform); });
  Form2 = form;
  form->Show();
  form->OpenGameRequest(1, "http://g.example/play", {});
  auto& browser = static_cast<browser::FakeBrowser&>(*form->WebBrowser1);
  browser.Complete("http://g.example/play");
  browser.ClearCalls();
  const fw::WindowHandle page = backend.NewChildHandle(form->WebBrowser1->Handle());

  struct Meanwhile {
    TForm2* form;
    fw::HeadlessBackend* backend;
    fw::WindowHandle page;
    bool ran = false;
    bool busy = false;
  } meanwhile{form, &backend, page};
  // Runs from the store's first nested loop, in the middle of the purge.
  g_idle_add(
      [](gpointer data) {
        auto* m = static_cast<Meanwhile*>(data);
        m->ran = true;
        m->busy = m->form->App().Busy();
        m->form->PopupMenu1.NotifyChosen(2);  // 清理缓存 again
        m->form->DeleteIECache();             // and straight in
        m->backend->Post(fw::Message{m->page, fw::WM_KEYDOWN, fw::VK_F5, 0, 0});
        m->form->NotifyCloseRequest();
        return G_SOURCE_REMOVE;
      },
      &meanwhile);
  backend.QueueAnswer(fw::BoxResult::No);
  testing_support::LogCapture log;
  form->PopupMenu1.NotifyChosen(2);

  EXPECT_TRUE(meanwhile.ran);
  EXPECT_TRUE(meanwhile.busy);
  EXPECT_EQ(store.walks, 1);
  EXPECT_GT(store.deletes, 0);
  EXPECT_TRUE(browser.CallsOf("Navigate").empty());
  EXPECT_EQ(backend.Questions().size(), 1u);  // the close waited, then asked once
  EXPECT_TRUE(exit.statuses.empty());
  EXPECT_FALSE(app.Busy());
  EXPECT_TRUE(log.Has(G_LOG_LEVEL_DEBUG, {"removed"}));
  // A delete that finds nothing is traced too.
  EXPECT_FALSE(real.DeleteUrlCacheEntry("disk-cache:nowhere.test"));
  EXPECT_TRUE(log.Has(G_LOG_LEVEL_DEBUG, {"disk-cache:nowhere.test"}));
  Form2 = nullptr;
}

}  // namespace
