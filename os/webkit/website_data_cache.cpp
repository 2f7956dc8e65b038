/*
 * Presents the engine's website data as a find/next/close walk over cache entries plus deletion by
 * address. A walk starts with one fetch, whose matching items are copied into a private list; the
 * later steps only read that list, and the handle is the list's own address. Each fetch also
 * rebuilds the address index that deletion looks items up in. Fetching and removing both start an
 * asynchronous call, then iterate the main context until the callback marks a record on the
 * caller's stack as done.
 */
#include "os/webkit/website_data_cache.h"

#include <algorithm>
#include <utility>

#include "glib/trace_address.h"
#include "os/webkit/main_context_wait.h"

namespace os {

namespace {

// The walk state behind a handle: the items fetched when the walk started and the next one to
// read. Deletions go to the engine, not to this list, so they never disturb the walk.
struct WebsiteDataWalk : UrlCacheFind {
  std::vector<WebsiteDataCache::Item> items;
  std::size_t next = 0;
};

// The outcome of one asynchronous engine call.
struct FetchCall {
  bool done = false;
  GList* data = nullptr;  // WebKitWebsiteData*, transfer full
  glib::GErrorPtr error;
};

struct RemoveCall {
  bool done = false;
  bool removed = false;
  glib::GErrorPtr error;
};

// user_data points into the stack frame of Fetch, which stays alive because its wait ends only
// once done is true. The flag is therefore set last, after the list and the error are in place.
void FetchFinished(GObject* source, GAsyncResult* result, gpointer user_data) {
  auto* call = static_cast<FetchCall*>(user_data);
  GError* error = nullptr;
  call->data =
      webkit_website_data_manager_fetch_finish(WEBKIT_WEBSITE_DATA_MANAGER(source), result, &error);
  call->error.reset(error);
  call->done = true;
}

void RemoveFinished(GObject* source, GAsyncResult* result, gpointer user_data) {
  auto* call = static_cast<RemoveCall*>(user_data);
  GError* error = nullptr;
  call->removed = webkit_website_data_manager_remove_finish(WEBKIT_WEBSITE_DATA_MANAGER(source),
                                                            result, &error) != FALSE;
  call->error.reset(error);
  call->done = true;
}

// A pattern is a plain prefix, since rfind from position 0 can match only there: "cookies:"
// accepts "cookies:example.com" but not "disk-cache:example.com". Null accepts every address.
bool Matches(const char* pattern, const std::string& url) {
  return pattern == nullptr || url.rfind(pattern, 0) == 0;
}

}  // namespace

WebsiteDataCache::WebsiteDataCache(WebKitWebsiteDataManager* manager)
    : manager_(glib::Retain(manager)) {
  // The engine's own short names of the data types, taken from its flags type.
  auto* flags = static_cast<GFlagsClass*>(g_type_class_ref(WEBKIT_TYPE_WEBSITE_DATA_TYPES));
  // Visits single bits from the lowest up; the zero test ends the loop should the shift ever push
  // the bit out of the type.
  for (unsigned bit = 1; bit != 0 && bit <= kListedTypes; bit <<= 1) {
    if ((bit & kListedTypes) == 0) continue;
    const GFlagsValue* value = g_flags_get_first_value(flags, bit);
    type_names_[bit] = value != nullptr && value->value_nick != nullptr
                           ? value->value_nick
                           : "type-" + std::to_string(bit);
  }
  g_type_class_unref(flags);
}

WebsiteDataCache::~WebsiteDataCache() = default;

std::vector<WebsiteDataCache::Item> WebsiteDataCache::Fetch() {
  FetchCall call;
  webkit_website_data_manager_fetch(manager_.get(),
                                    static_cast<WebKitWebsiteDataTypes>(kListedTypes), nullptr,
                                    FetchFinished, &call);
  webkit::RunUntil(call.done);
  if (call.error) g_warning("fetching the website data failed: %s", call.error->message);

  std::vector<Item> items;
  for (GList* node = call.data; node != nullptr; node = node->next) {
    auto* data = static_cast<WebKitWebsiteData*>(node->data);
    const char* name = webkit_website_data_get_name(data);
    const unsigned types = webkit_website_data_get_types(data);
    // Each item shares this reference, so the record outlives the list freed below. A site holding
    // both disk cache and cookies gives two items with the same record.
    std::shared_ptr<WebKitWebsiteData> shared = glib::RetainBoxed(WEBKIT_TYPE_WEBSITE_DATA, data);
    for (const auto& [bit, type_name] : type_names_) {
      if ((types & bit) == 0) continue;
      const auto type = static_cast<WebKitWebsiteDataTypes>(bit);
      items.push_back(Item{type_name + ":" + (name != nullptr ? name : ""), type,
                           webkit_website_data_get_size(data, type), shared});
    }
  }
  g_list_free_full(call.data, reinterpret_cast<GDestroyNotify>(webkit_website_data_unref));
  std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.url < b.url; });

  // The index mirrors this fetch alone, so addresses from earlier ones are forgotten. Walks
  // already open keep their own copies.
  known_.clear();
  for (const Item& item : items) known_.emplace(item.url, item);
  return items;
}

// Returns false so that a caller can record the error and fail in one statement.
bool WebsiteDataCache::Fail(std::uint32_t error) {
  last_error_ = error;
  return false;
}

bool WebsiteDataCache::ReadInto(const Item& item, void* entry, std::uint32_t& length) {
  UrlCacheEntryInfo info{};
  info.cache_entry_type =
      item.type == WEBKIT_WEBSITE_DATA_COOKIES ? COOKIE_CACHE_ENTRY : NORMAL_CACHE_ENTRY;
  // The 64-bit size is split into halves: 0x140000000 bytes become low 0x40000000 and high 1.
  info.size_low = static_cast<std::uint32_t>(item.size & 0xFFFFFFFFu);
  info.size_high = static_cast<std::uint32_t>(item.size >> 32);
  if (!WriteUrlCacheEntry(info, UrlCacheEntryTexts{item.url, {}, {}, {}}, entry, length)) {
    return Fail(ERROR_INSUFFICIENT_BUFFER);
  }
  last_error_ = ERROR_SUCCESS;
  return true;
}

UrlCacheFindHandle WebsiteDataCache::FindFirstUrlCacheEntry(const char* pattern, void* entry,
                                                            std::uint32_t& length) {
  auto walk = std::make_unique<WebsiteDataWalk>();
  for (Item& item : Fetch()) {
    if (Matches(pattern, item.url)) walk->items.push_back(std::move(item));
  }
  if (walk->items.empty()) {
    Fail(ERROR_NO_MORE_ITEMS);
    return nullptr;
  }
  // On a block that is too small the walk is dropped without a handle, so the caller's next
  // attempt fetches again.
  if (!ReadInto(walk->items.front(), entry, length)) return nullptr;
  walk->next = 1;
  // The address is taken before the move empties walk; it is both the map key and the caller's
  // handle.
  UrlCacheFind* handle = walk.get();
  walks_.emplace(handle, std::move(walk));
  return handle;
}

bool WebsiteDataCache::FindNextUrlCacheEntry(UrlCacheFindHandle handle, void* entry,
                                             std::uint32_t& length) {
  auto found = walks_.find(handle);
  if (found == walks_.end()) return Fail(ERROR_INVALID_HANDLE);
  auto& walk = static_cast<WebsiteDataWalk&>(*found->second);
  if (walk.next >= walk.items.size()) return Fail(ERROR_NO_MORE_ITEMS);
  // The position advances only after a successful write, so a call that failed for lack of room
  // can be repeated with a larger block for the same item.
  if (!ReadInto(walk.items[walk.next], entry, length)) return false;
  ++walk.next;
  return true;
}

bool WebsiteDataCache::Remove(const Item& item) {
  RemoveCall call;
  // A zeroed node has no neighbours and so forms a one-element list without allocation; it stays
  // valid because the wait below keeps this frame alive.
  GList one{};
  one.data = item.data.get();
  webkit_website_data_manager_remove(manager_.get(), item.type, &one, nullptr, RemoveFinished,
                                     &call);
  webkit::RunUntil(call.done);
  if (!call.removed) {
    g_warning("removing %s failed: %s", glib::TraceAddress(item.url).c_str(),
              call.error ? call.error->message : "no reason given");
  } else {
    g_debug("removed %s", glib::TraceAddress(item.url).c_str());
  }
  return call.removed;
}

bool WebsiteDataCache::DeleteUrlCacheEntry(const char* url) {
  if (url == nullptr) return Fail(ERROR_FILE_NOT_FOUND);
  auto found = known_.find(url);
  if (found == known_.end()) {
    // Not seen in the latest fetch: ask the engine again before giving up.
    Fetch();
    found = known_.find(url);
    if (found == known_.end()) {
      g_debug("no website data %s to remove", glib::TraceAddress(url).c_str());
      return Fail(ERROR_FILE_NOT_FOUND);
    }
  }
  // Copied because the erase destroys the indexed item. The address leaves the index even if
  // removal fails, so a repeated delete asks the engine again.
  const Item item = found->second;
  known_.erase(found);
  if (!Remove(item)) return Fail(ERROR_ACCESS_DENIED);
  return true;
}

void WebsiteDataCache::FindCloseUrlCache(UrlCacheFindHandle handle) {
  if (walks_.erase(handle) == 0) last_error_ = ERROR_INVALID_HANDLE;
}

}  // namespace os
