// The store contract on the engine's website-data store, with cookies as its entries (the
// data a test can make without loading pages), in a data folder of its own.
#include "tests/unit/fixtures/url_cache_contract.h"

#include <gtk/gtk.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "add_cookie.h"
#include "glib/owned.h"
#include "os/webkit/website_data_cache.h"

namespace testing_support {
namespace {

namespace fs = std::filesystem;

class WebsiteDataStore : public UrlCacheStore {
 public:
  WebsiteDataStore() {
    char* made = g_dir_make_tmp("vornhal-contract-XXXXXX", nullptr);
    root_ = made != nullptr ? made : "";
    g_free(made);
    const std::string data = (root_ / "data").string();
    const std::string cache = (root_ / "cache").string();
    manager_ = glib::GObjectPtr<WebKitWebsiteDataManager>(webkit_website_data_manager_new(
        "base-data-directory", data.c_str(), "base-cache-directory", cache.c_str(), nullptr));
    // Cookies kept in a file of the data folder, as the launcher's own store keeps them.
    webkit_cookie_manager_set_persistent_storage(
        webkit_website_data_manager_get_cookie_manager(manager_.get()),
        (root_ / "data" / "cookies.sqlite").c_str(), WEBKIT_COOKIE_PERSISTENT_STORAGE_SQLITE);
    cache_ = std::make_unique<os::WebsiteDataCache>(manager_.get());
  }
  ~WebsiteDataStore() override {
    cache_.reset();
    manager_.reset();
    std::error_code ignored;
    if (!root_.empty()) fs::remove_all(root_, ignored);
  }

  os::UrlCache& Cache() override { return *cache_; }
  std::string Add(const std::string& site) override {
    AddCookie(manager_.get(), site.c_str(), "contract");
    return "cookies:" + site;
  }

 private:
  fs::path root_;
  glib::GObjectPtr<WebKitWebsiteDataManager> manager_;
  std::unique_ptr<os::WebsiteDataCache> cache_;
};

std::unique_ptr<UrlCacheStore> MakeWebsiteDataStore() {
  // The engine refuses to start its helper processes as root without this; the product never
  // sets it.
  setenv("WEBKIT_DISABLE_SANDBOX_THIS_IS_DANGEROUS", "1", 1);
  if (!gtk_init_check(nullptr, nullptr)) return nullptr;  // no display: the suite fails
  return std::make_unique<WebsiteDataStore>();
}

INSTANTIATE_TEST_SUITE_P(WebKit, UrlCacheContract,
                         ::testing::Values(UrlCacheStoreMaker{"WebsiteData", MakeWebsiteDataStore}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace testing_support
