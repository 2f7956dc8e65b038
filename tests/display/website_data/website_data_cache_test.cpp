// The website-data store over a real engine data manager with its own data folder. The engine
// opens a window of its own when it removes data, so this runs in a display session
// (tests/run_display_test). Cookies are the data a test can make without loading pages; the
// purge of cached resources is covered by the end-to-end purge test.
#include "os/webkit/website_data_cache.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <libsoup/soup.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "add_cookie.h"
#include "cache/delete_ie_cache.h"
#include "os/webkit/main_context_wait.h"
#include "site_visits.h"

namespace {

namespace fs = std::filesystem;
using glib::GObjectPtr;

class WebsiteDataCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The engine refuses to start its helper processes as root without this; the product
    // never sets it.
    setenv("WEBKIT_DISABLE_SANDBOX_THIS_IS_DANGEROUS", "1", 1);
    ASSERT_TRUE(gtk_init_check(nullptr, nullptr)) << "no display: run under run_display_test";
    char* made = g_dir_make_tmp("vornhal-website-data-XXXXXX", nullptr);
    ASSERT_NE(made, nullptr);
    root_ = made;
    g_free(made);
    manager_ = MakeManager();
  }

  void TearDown() override {
    manager_.reset();
    std::error_code ignored;
    if (!root_.empty()) fs::remove_all(root_, ignored);
  }

  // A persistent manager over the test's data folder, cookies in an SQLite file there.
  GObjectPtr<WebKitWebsiteDataManager> MakeManager() {
    const std::string data = (root_ / "data").string();
    const std::string cache = (root_ / "cache").string();
    GObjectPtr<WebKitWebsiteDataManager> manager(webkit_website_data_manager_new(
        "base-data-directory", data.c_str(), "base-cache-directory", cache.c_str(), nullptr));
    webkit_cookie_manager_set_persistent_storage(
        webkit_website_data_manager_get_cookie_manager(manager.get()),
        (root_ / "data" / "cookies.sqlite").c_str(), WEBKIT_COOKIE_PERSISTENT_STORAGE_SQLITE);
    return manager;
  }

  // The addresses a whole walk reads, with each entry's type flags.
  static std::vector<std::pair<std::string, std::uint32_t>> WalkAll(os::UrlCache& cache) {
    std::vector<std::pair<std::string, std::uint32_t>> seen;
    std::vector<char> block(4096);
    std::uint32_t length = static_cast<std::uint32_t>(block.size());
    os::UrlCacheFindHandle handle = cache.FindFirstUrlCacheEntry(nullptr, block.data(), length);
    if (handle == nullptr) return seen;
    do {
      const os::UrlCacheEntryInfo info = os::ReadUrlCacheEntry(block.data());
      seen.emplace_back(info.source_url_name, info.cache_entry_type);
      length = static_cast<std::uint32_t>(block.size());
    } while (cache.FindNextUrlCacheEntry(handle, block.data(), length));
    EXPECT_EQ(cache.GetLastError(), os::ERROR_NO_MORE_ITEMS);
    cache.FindCloseUrlCache(handle);
    return seen;
  }

  // The sites the engine holds data of this one type for, asked of the manager directly.
  std::vector<std::string> SitesWith(WebKitWebsiteDataTypes type) {
    struct Call {
      bool done = false;
      GList* data = nullptr;
    } call;
    webkit_website_data_manager_fetch(
        manager_.get(), type, nullptr,
        [](GObject* source, GAsyncResult* result, gpointer user_data) {
          auto* call = static_cast<Call*>(user_data);
          call->data = webkit_website_data_manager_fetch_finish(WEBKIT_WEBSITE_DATA_MANAGER(source),
                                                                result, nullptr);
          call->done = true;
        },
        &call);
    os::webkit::RunUntil(call.done);
    std::vector<std::string> sites;
    for (GList* node = call.data; node != nullptr; node = node->next) {
      auto* data = static_cast<WebKitWebsiteData*>(node->data);
      if ((webkit_website_data_get_types(data) & type) != 0) {
        sites.emplace_back(webkit_website_data_get_name(data));
      }
    }
    g_list_free_full(call.data, reinterpret_cast<GDestroyNotify>(webkit_website_data_unref));
    std::sort(sites.begin(), sites.end());
    return sites;
  }

  // Runs the main context until done() holds, checking every 100 ms for up to 20 s.
  template <class Done>
  static bool WaitFor(Done done) {
    for (int check = 0; check < 200; ++check) {
      if (done()) return true;
      bool waited = false;
      g_timeout_add(
          100,
          [](gpointer flag) {
            *static_cast<bool*>(flag) = true;
            return G_SOURCE_REMOVE;
          },
          &waited);
      os::webkit::RunUntil(waited);
    }
    return done();
  }

  fs::path root_;
  GObjectPtr<WebKitWebsiteDataManager> manager_;
};

using Seen = std::vector<std::pair<std::string, std::uint32_t>>;

TEST_F(WebsiteDataCacheTest, EmptyDataGivesNoHandleAndTheEndError) {
  os::WebsiteDataCache cache(manager_.get());
  std::vector<char> block(4096);
  std::uint32_t length = 4096;
  EXPECT_EQ(cache.FindFirstUrlCacheEntry(nullptr, block.data(), length), nullptr);
  EXPECT_EQ(cache.GetLastError(), os::ERROR_NO_MORE_ITEMS);
}

TEST_F(WebsiteDataCacheTest, CookiesAreEntriesWithTheCookieFlagAndThePurgeKeepsThem) {
  AddCookie(manager_.get(), "alpha.test", "session");
  AddCookie(manager_.get(), "beta.test", "session");
  os::WebsiteDataCache cache(manager_.get());

  const Seen expected = {{"cookies:alpha.test", os::COOKIE_CACHE_ENTRY},
                         {"cookies:beta.test", os::COOKIE_CACHE_ENTRY}};
  EXPECT_EQ(WalkAll(cache), expected);
  DeleteIECache(cache);
  EXPECT_EQ(WalkAll(cache), expected);
}

TEST_F(WebsiteDataCacheTest, DeleteRemovesExactlyThatSitesDataOfThatType) {
  AddCookie(manager_.get(), "alpha.test", "a");
  AddCookie(manager_.get(), "beta.test", "b");
  AddCookie(manager_.get(), "gamma.test", "c");
  os::WebsiteDataCache cache(manager_.get());
  WalkAll(cache);

  EXPECT_TRUE(cache.DeleteUrlCacheEntry("cookies:beta.test"));
  EXPECT_EQ(WalkAll(cache), (Seen{{"cookies:alpha.test", os::COOKIE_CACHE_ENTRY},
                                  {"cookies:gamma.test", os::COOKIE_CACHE_ENTRY}}));

  // Unknown addresses, another type of a known site included, delete nothing.
  for (const char* url : {"cookies:beta.test", "disk-cache:alpha.test", "alpha.test", ""}) {
    SCOPED_TRACE(url);
    EXPECT_FALSE(cache.DeleteUrlCacheEntry(url));
    EXPECT_EQ(cache.GetLastError(), os::ERROR_FILE_NOT_FOUND);
  }
  EXPECT_EQ(WalkAll(cache).size(), 2u);
}

TEST_F(WebsiteDataCacheTest, DeleteWithoutAWalkFirstAndDuringAWalk) {
  AddCookie(manager_.get(), "alpha.test", "a");
  AddCookie(manager_.get(), "beta.test", "b");
  os::WebsiteDataCache cache(manager_.get());
  EXPECT_TRUE(cache.DeleteUrlCacheEntry("cookies:alpha.test"));

  AddCookie(manager_.get(), "alpha.test", "a");
  std::vector<char> block(4096);
  std::uint32_t length = 4096;
  os::UrlCacheFindHandle handle = cache.FindFirstUrlCacheEntry(nullptr, block.data(), length);
  ASSERT_NE(handle, nullptr);
  EXPECT_STREQ(os::ReadUrlCacheEntry(block.data()).source_url_name, "cookies:alpha.test");
  EXPECT_TRUE(cache.DeleteUrlCacheEntry("cookies:alpha.test"));
  length = 4096;
  ASSERT_TRUE(cache.FindNextUrlCacheEntry(handle, block.data(), length));
  EXPECT_STREQ(os::ReadUrlCacheEntry(block.data()).source_url_name, "cookies:beta.test");
  length = 4096;
  EXPECT_FALSE(cache.FindNextUrlCacheEntry(handle, block.data(), length));
  EXPECT_EQ(cache.GetLastError(), os::ERROR_NO_MORE_ITEMS);
  cache.FindCloseUrlCache(handle);
  EXPECT_EQ(WalkAll(cache), (Seen{{"cookies:beta.test", os::COOKIE_CACHE_ENTRY}}));
}

TEST_F(WebsiteDataCacheTest, TooSmallBlockReportsTheSizeAndDoesNotAdvance) {
  AddCookie(manager_.get(), "alpha.test", "a");
  AddCookie(manager_.get(), "beta.test", "b");
  os::WebsiteDataCache cache(manager_.get());
  const std::uint32_t needed = os::UrlCacheEntrySize({"cookies:alpha.test", {}, {}, {}});

  std::vector<char> block(needed);
  std::uint32_t length = needed - 1;
  EXPECT_EQ(cache.FindFirstUrlCacheEntry(nullptr, block.data(), length), nullptr);
  EXPECT_EQ(cache.GetLastError(), os::ERROR_INSUFFICIENT_BUFFER);
  EXPECT_EQ(length, needed);

  os::UrlCacheFindHandle handle = cache.FindFirstUrlCacheEntry(nullptr, block.data(), length);
  ASSERT_NE(handle, nullptr);
  length = 10;
  EXPECT_FALSE(cache.FindNextUrlCacheEntry(handle, block.data(), length));
  EXPECT_EQ(cache.GetLastError(), os::ERROR_INSUFFICIENT_BUFFER);
  EXPECT_EQ(length, os::UrlCacheEntrySize({"cookies:beta.test", {}, {}, {}}));
  ASSERT_TRUE(cache.FindNextUrlCacheEntry(handle, block.data(), length));
  EXPECT_STREQ(os::ReadUrlCacheEntry(block.data()).source_url_name, "cookies:beta.test");
  cache.FindCloseUrlCache(handle);

  length = 4096;
  EXPECT_FALSE(cache.FindNextUrlCacheEntry(handle, block.data(), length));
  EXPECT_EQ(cache.GetLastError(), os::ERROR_INVALID_HANDLE);
}

TEST_F(WebsiteDataCacheTest, DeletionReachesTheDataFolder) {
  AddCookie(manager_.get(), "alpha.test", "a");
  AddCookie(manager_.get(), "beta.test", "b");
  {
    os::WebsiteDataCache cache(manager_.get());
    EXPECT_TRUE(cache.DeleteUrlCacheEntry("cookies:alpha.test"));
  }
  // A new manager on the same folder (as in the next run of the program) sees the result.
  manager_.reset();
  manager_ = MakeManager();
  os::WebsiteDataCache cache(manager_.get());
  EXPECT_EQ(WalkAll(cache), (Seen{{"cookies:beta.test", os::COOKIE_CACHE_ENTRY}}));
}

TEST_F(WebsiteDataCacheTest, PurgeEmptiesTheCacheKeepsPageStorageAndTheNextRunFetchesAgain) {
  const Seen cookies_only = {{"cookies:alpha.test", os::COOKIE_CACHE_ENTRY},
                             {"cookies:beta.test", os::COOKIE_CACHE_ENTRY}};
  const std::vector<std::string> both_sites = {"alpha.test", "beta.test"};
  {
    SiteVisits visits(manager_.get());
    visits.Visit("alpha.test");
    visits.Visit("beta.test");
    visits.Visit("alpha.test");
    ASSERT_EQ(visits.Requests("alpha.test", "/app.js"), 1);  // the third visit used the cache
    os::WebsiteDataCache cache(manager_.get());
    // The engine writes its disk cache in the background; wait until both scripts are there.
    ASSERT_TRUE(WaitFor([&] {
      const Seen now = WalkAll(cache);
      return std::count_if(now.begin(), now.end(), [](const auto& entry) {
               return entry.first.rfind("disk-cache:", 0) == 0;
             }) == 2;
    }));
    // The walk lists the caches and the cookies; the pages' local storage is no cache entry.
    const Seen before = WalkAll(cache);
    for (const char* type : {"cookies:", "disk-cache:", "memory-cache:"}) {
      for (const char* site : {"alpha.test", "beta.test"}) {
        const std::string url = std::string(type) + site;
        SCOPED_TRACE(url);
        const auto found = std::find_if(before.begin(), before.end(),
                                        [&](const auto& entry) { return entry.first == url; });
        ASSERT_NE(found, before.end());
        EXPECT_EQ(found->second,
                  url.rfind("cookies:", 0) == 0 ? os::COOKIE_CACHE_ENTRY : os::NORMAL_CACHE_ENTRY);
      }
    }
    for (const auto& [url, type] : before)
      EXPECT_EQ(url.rfind("local-storage:", 0), std::string::npos);
    ASSERT_EQ(SitesWith(WEBKIT_WEBSITE_DATA_LOCAL_STORAGE), both_sites);

    DeleteIECache(cache);
    EXPECT_EQ(WalkAll(cache), cookies_only);
    EXPECT_EQ(SitesWith(WEBKIT_WEBSITE_DATA_LOCAL_STORAGE), both_sites);
  }

  // The next run of the program: a new manager over the same folders holds the cookies and the
  // local storage, and a visit fetches the purged script again, sending the kept cookie.
  manager_.reset();
  manager_ = MakeManager();
  os::WebsiteDataCache cache(manager_.get());
  EXPECT_EQ(WalkAll(cache), cookies_only);
  EXPECT_EQ(SitesWith(WEBKIT_WEBSITE_DATA_LOCAL_STORAGE), both_sites);
  SiteVisits visits(manager_.get());
  visits.Visit("alpha.test");
  EXPECT_EQ(visits.Requests("alpha.test", "/app.js"), 1);
  EXPECT_EQ(visits.LastCookie("alpha.test", "/app.js"), "player=1");
}

}  // namespace
