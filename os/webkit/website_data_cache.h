// The shared web cache on Linux: the engine's caches in the persistent data manager (the one
// both windows' views use), seen through the os::UrlCache contract, with the cookies beside
// them as the system's cache holds them. Each (site, data type) pair is one entry whose source
// address is "<type>:<site>", e.g. "disk-cache:example.com" or "cookies:example.com"; cookie
// data carries COOKIE_CACHE_ENTRY. Deleting an entry removes exactly that data type of that site.
//
// The cache is what the engine keeps to load pages again sooner: its memory and disk caches,
// the pages' cache storage and their offline application caches (kWebCacheTypes). What pages
// store for themselves (local and session storage, IndexedDB, service worker registrations)
// and the engine's security records (HSTS) are no cache: they are not entries here, so a purge
// never touches game saves, settings or a partner's "remember me".
//
// The engine's calls are asynchronous; each operation here runs the UI thread's main context
// until its call has completed, so a purge has run to its end when it returns.
#pragma once

#include <webkit2/webkit2.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "glib/owned.h"
#include "os/url_cache.h"

namespace os {

class WebsiteDataCache : public UrlCache {
 public:
  // The data types that make up the engine's cache.
  static constexpr unsigned kWebCacheTypes =
      WEBKIT_WEBSITE_DATA_MEMORY_CACHE | WEBKIT_WEBSITE_DATA_DISK_CACHE |
      WEBKIT_WEBSITE_DATA_OFFLINE_APPLICATION_CACHE | WEBKIT_WEBSITE_DATA_DOM_CACHE;
  // The data types the store lists: the cache and the cookies.
  static constexpr unsigned kListedTypes = kWebCacheTypes | WEBKIT_WEBSITE_DATA_COOKIES;

  // Takes a reference of its own to manager.
  explicit WebsiteDataCache(WebKitWebsiteDataManager* manager);
  ~WebsiteDataCache() override;
  WebsiteDataCache(const WebsiteDataCache&) = delete;
  WebsiteDataCache& operator=(const WebsiteDataCache&) = delete;

  UrlCacheFindHandle FindFirstUrlCacheEntry(const char* pattern, void* entry,
                                            std::uint32_t& length) override;
  bool FindNextUrlCacheEntry(UrlCacheFindHandle handle, void* entry,
                             std::uint32_t& length) override;
  std::uint32_t GetLastError() const override { return last_error_; }
  bool DeleteUrlCacheEntry(const char* url) override;
  void FindCloseUrlCache(UrlCacheFindHandle handle) override;

  // One (site, data type) pair of the engine's website data.
  struct Item {
    std::string url;  // "<type>:<site>"
    WebKitWebsiteDataTypes type;
    std::uint64_t size = 0;  // bytes, where the engine knows them
    std::shared_ptr<WebKitWebsiteData> data;
  };
  // Asks the engine for every item of the listed types it holds now, in a stable order (by
  // address).
  std::vector<Item> Fetch();

 private:
  bool Fail(std::uint32_t error);
  bool ReadInto(const Item& item, void* entry, std::uint32_t& length);
  // Removes one data type of one site; true when the engine reports success.
  bool Remove(const Item& item);

  glib::GObjectPtr<WebKitWebsiteDataManager> manager_;
  // The short name of each single data type ("disk-cache", "cookies", ...).
  std::map<unsigned, std::string> type_names_;
  // The items of the latest fetch by address, to find what a delete names.
  std::map<std::string, Item> known_;
  std::map<UrlCacheFind*, std::unique_ptr<UrlCacheFind>> walks_;
  std::uint32_t last_error_ = ERROR_SUCCESS;
};

}  // namespace os
