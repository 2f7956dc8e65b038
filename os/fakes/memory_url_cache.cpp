/*
 * Serves a walk over cache entries kept in the order they were added, with a second index from
 * address to key. A find-first call creates the walk state and hands out its address as the
 * handle; find-next looks the handle up and continues after the last key read. Both count the call
 * first, then ask BeginFind for an injected failure, and only then read an entry. The two maps
 * must change together, since deletes and replacements find entries through the index.
 */
#include "os/fakes/memory_url_cache.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace os {

namespace {

// The walk state behind a handle: the pattern and the key of the last entry read.
struct MemoryWalk : UrlCacheFind {
  std::string pattern;
  // Keys start at 1, so 0 places a new walk before the first entry.
  std::uint64_t last_read = 0;
};

UrlCacheEntryTexts TextsOf(const MemoryUrlCache::Entry& entry) {
  return UrlCacheEntryTexts{entry.url, entry.local_file, entry.header_info, {}};
}

// A pattern is a plain prefix of the address, without wildcards; an empty one matches everything.
bool Matches(const std::string& pattern, const std::string& url) {
  return pattern.empty() || url.compare(0, pattern.size(), pattern) == 0;
}

}  // namespace

MemoryUrlCache::MemoryUrlCache() = default;
MemoryUrlCache::~MemoryUrlCache() = default;

void MemoryUrlCache::Add(Entry entry) {
  auto found = index_.find(entry.url);
  if (found != index_.end()) {
    // The key stays the same, so a walk that has already passed this entry does not meet the new
    // one.
    entries_[found->second] = std::move(entry);
    return;
  }
  const Sequence key = next_sequence_++;
  index_.emplace(entry.url, key);
  entries_.emplace(key, std::move(entry));
}

MemoryUrlCache::Entry MemoryUrlCache::EntryOfSize(std::string url, std::uint32_t type,
                                                  std::uint32_t bytes) {
  Entry entry{std::move(url), type, {}, {}};
  const std::uint32_t base = UrlCacheEntrySize(TextsOf(entry));
  // The header text adds its length and a terminating zero.
  if (bytes > base + 1) entry.header_info.assign(bytes - base - 1, 'h');
  return entry;
}

std::vector<std::string> MemoryUrlCache::Urls() const {
  std::vector<std::string> urls;
  urls.reserve(entries_.size());
  for (const auto& [key, entry] : entries_) urls.push_back(entry.url);
  return urls;
}

void MemoryUrlCache::FailFindCall(std::size_t nth, std::uint32_t error) {
  // Keys are absolute call numbers: after 4 find calls, nth = 1 stores 5, the number the next call
  // has once it has counted itself.
  injected_failures_[FindCalls() + nth] = error;
}

std::optional<std::uint32_t> MemoryUrlCache::BeginFind(void* entry, std::uint32_t length) {
  std::uint32_t record_size_field = 0;
  // A null block or one too short for the field is not read; the size is then recorded as 0.
  if (entry != nullptr && length >= sizeof record_size_field) {
    std::memcpy(&record_size_field, entry, sizeof record_size_field);
  }
  if (blocks_seen_.empty() || blocks_seen_.back().address != entry ||
      blocks_seen_.back().length != length) {
    blocks_seen_.push_back(BlockSeen{entry, length, record_size_field});
  }
  // The caller has already raised its counter, so FindCalls() is the number of the current call.
  auto failure = injected_failures_.find(FindCalls());
  if (failure == injected_failures_.end()) return std::nullopt;
  const std::uint32_t error = failure->second;
  // Each injected failure fires once, so a retry of the same call can succeed.
  injected_failures_.erase(failure);
  return error;
}

std::uint32_t MemoryUrlCache::SizeAsked(std::map<Sequence, Entry>::const_iterator it,
                                        std::uint32_t length) const {
  const std::uint32_t needed = it == entries_.end() ? 0 : UrlCacheEntrySize(TextsOf(it->second));
  // Always more than the caller offered: with a block of 100 bytes, an entry of 80 asks for 101
  // and one of 300 asks for 300.
  return std::max(needed, length + 1);
}

bool MemoryUrlCache::Fail(std::uint32_t error) {
  last_error_ = error;
  return false;
}

std::map<MemoryUrlCache::Sequence, MemoryUrlCache::Entry>::const_iterator MemoryUrlCache::NextAfter(
    const UrlCacheFind& walk) const {
  const auto& state = static_cast<const MemoryWalk&>(walk);
  // Searching by key rather than keeping an iterator lets the walk go on after the entry last read
  // has been deleted.
  auto it = entries_.upper_bound(state.last_read);
  while (it != entries_.end() && !Matches(state.pattern, it->second.url)) ++it;
  return it;
}

bool MemoryUrlCache::ReadInto(std::map<Sequence, Entry>::const_iterator it, UrlCacheFind& walk,
                              void* entry, std::uint32_t& length) {
  if (it == entries_.end()) return Fail(ERROR_NO_MORE_ITEMS);
  UrlCacheEntryInfo info{};
  info.cache_entry_type = it->second.type;
  info.size_low = static_cast<std::uint32_t>(it->second.header_info.size());
  if (!WriteUrlCacheEntry(info, TextsOf(it->second), entry, length)) {
    return Fail(ERROR_INSUFFICIENT_BUFFER);
  }
  // Moves only after the entry was written, so a caller whose block was too small gets the same
  // entry again with a larger one.
  static_cast<MemoryWalk&>(walk).last_read = it->first;
  last_error_ = ERROR_SUCCESS;
  return true;
}

UrlCacheFindHandle MemoryUrlCache::FindFirstUrlCacheEntry(const char* pattern, void* entry,
                                                          std::uint32_t& length) {
  ++find_first_calls_;
  auto walk = std::make_unique<MemoryWalk>();
  if (pattern != nullptr) {
    ++find_first_with_pattern_;
    walk->pattern = pattern;
  }
  auto first = NextAfter(*walk);
  if (auto error = BeginFind(entry, length)) {
    if (*error == ERROR_INSUFFICIENT_BUFFER) length = SizeAsked(first, length);
    Fail(*error);
    return nullptr;
  }
  // On failure the walk state is destroyed here and no handle is registered, so the caller has
  // nothing to close.
  if (!ReadInto(first, *walk, entry, length)) return nullptr;
  // Taken before the move empties walk; the object itself stays at this address while handles_
  // owns it.
  UrlCacheFind* handle = walk.get();
  handles_.emplace(handle, std::move(walk));
  return handle;
}

bool MemoryUrlCache::FindNextUrlCacheEntry(UrlCacheFindHandle handle, void* entry,
                                           std::uint32_t& length) {
  ++find_next_calls_;
  // Runs before the handle check, so a call with a bad handle still records its block and uses up
  // a failure due for it.
  auto error = BeginFind(entry, length);
  auto walk = handles_.find(handle);
  if (walk == handles_.end()) return Fail(ERROR_INVALID_HANDLE);
  auto next = NextAfter(*walk->second);
  if (error) {
    if (*error == ERROR_INSUFFICIENT_BUFFER) length = SizeAsked(next, length);
    return Fail(*error);
  }
  return ReadInto(next, *walk->second, entry, length);
}

bool MemoryUrlCache::DeleteUrlCacheEntry(const char* url) {
  ++delete_calls_;
  if (url == nullptr) return Fail(ERROR_FILE_NOT_FOUND);
  // Logged before any check on the address, so refused and unknown addresses appear too; a null
  // one does not.
  delete_log_.emplace_back(url);
  if (undeletable_.count(delete_log_.back()) > 0) return Fail(ERROR_ACCESS_DENIED);
  auto found = index_.find(delete_log_.back());
  if (found == index_.end()) return Fail(ERROR_FILE_NOT_FOUND);
  // The entry goes first because its key is read from the index item erased next.
  entries_.erase(found->second);
  index_.erase(found);
  ++deleted_;
  return true;
}

void MemoryUrlCache::FindCloseUrlCache(UrlCacheFindHandle handle) {
  ++close_calls_;
  if (handles_.erase(handle) == 0) ++bad_closes_;
}

}  // namespace os
