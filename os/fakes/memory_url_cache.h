// An in-memory web cache with the find / delete contract of os::UrlCache, for tests and
// benchmarks: entries of any size and type, injected find failures and failing deletes, and
// counts of what its callers did.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "os/url_cache.h"

namespace os {

class MemoryUrlCache : public UrlCache {
 public:
  struct Entry {
    std::string url;
    std::uint32_t type = NORMAL_CACHE_ENTRY;
    std::string local_file;
    // Stored response headers; a long text makes the entry as large as a test needs.
    std::string header_info;
  };

  // One block a find call was handed, recorded whenever the block's address or length differs
  // from the previous find call's.
  struct BlockSeen {
    const void* address = nullptr;
    std::uint32_t length = 0;
    // The record-size field as the caller left it in the block before the call.
    std::uint32_t record_size_field = 0;
  };

  MemoryUrlCache();
  ~MemoryUrlCache() override;

  // Adds an entry at the end of the walk order; an entry with the same address is replaced
  // in place.
  void Add(Entry entry);
  // An entry whose record and texts need exactly bytes bytes (at least the record and url).
  static Entry EntryOfSize(std::string url, std::uint32_t type, std::uint32_t bytes);
  bool Contains(const std::string& url) const { return index_.count(url) > 0; }
  std::size_t Size() const { return entries_.size(); }
  // The addresses left, in walk order.
  std::vector<std::string> Urls() const;

  // The nth find call from now on (1 = the next one; find-first and find-next counted together)
  // fails with error and does not advance the walk. A 122 injected this way asks in length for
  // the entry's real size, or one byte more than the caller's block if that is more.
  void FailFindCall(std::size_t nth, std::uint32_t error);
  // Deleting this address fails (ERROR_ACCESS_DENIED) and leaves the entry.
  void FailDeleteOf(const std::string& url) { undeletable_.insert(url); }

  // What callers did.
  std::size_t FindFirstCalls() const { return find_first_calls_; }
  std::size_t FindNextCalls() const { return find_next_calls_; }
  // Find-first calls that passed a pattern rather than null (every entry).
  std::size_t FindFirstWithPattern() const { return find_first_with_pattern_; }
  std::size_t FindCalls() const { return find_first_calls_ + find_next_calls_; }
  std::size_t DeleteCalls() const { return delete_calls_; }
  std::size_t Deleted() const { return deleted_; }
  std::size_t CloseCalls() const { return close_calls_; }
  // Close calls with a handle that was not open (null, unknown or closed before).
  std::size_t BadCloses() const { return bad_closes_; }
  std::size_t OpenHandles() const { return handles_.size(); }
  const std::vector<BlockSeen>& BlocksSeen() const { return blocks_seen_; }
  // The addresses passed to DeleteUrlCacheEntry, in order.
  const std::vector<std::string>& DeleteLog() const { return delete_log_; }

  UrlCacheFindHandle FindFirstUrlCacheEntry(const char* pattern, void* entry,
                                            std::uint32_t& length) override;
  bool FindNextUrlCacheEntry(UrlCacheFindHandle handle, void* entry,
                             std::uint32_t& length) override;
  std::uint32_t GetLastError() const override { return last_error_; }
  bool DeleteUrlCacheEntry(const char* url) override;
  void FindCloseUrlCache(UrlCacheFindHandle handle) override;

 private:
  using Sequence = std::uint64_t;

  // Counts the call, records the block and answers an injected failure, if one is due.
  std::optional<std::uint32_t> BeginFind(void* entry, std::uint32_t length);
  // The first entry after position (in walk order) matching the walk's pattern.
  std::map<Sequence, Entry>::const_iterator NextAfter(const UrlCacheFind& walk) const;
  // Reads the entry at it into the block, or fails with 122 / 259; advances walk on success.
  bool ReadInto(std::map<Sequence, Entry>::const_iterator it, UrlCacheFind& walk, void* entry,
                std::uint32_t& length);
  bool Fail(std::uint32_t error);
  // The size an injected 122 asks for.
  std::uint32_t SizeAsked(std::map<Sequence, Entry>::const_iterator it, std::uint32_t length) const;

  // Entries keyed by the order they were added: a walk remembers the last key it read, so
  // deleting any entry, the one just read included, never disturbs it.
  std::map<Sequence, Entry> entries_;
  std::unordered_map<std::string, Sequence> index_;
  Sequence next_sequence_ = 1;
  std::map<UrlCacheFind*, std::unique_ptr<UrlCacheFind>> handles_;
  std::map<std::size_t, std::uint32_t> injected_failures_;  // find call number -> error
  std::set<std::string> undeletable_;
  std::vector<BlockSeen> blocks_seen_;
  std::vector<std::string> delete_log_;
  std::uint32_t last_error_ = ERROR_SUCCESS;
  std::size_t find_first_calls_ = 0;
  std::size_t find_next_calls_ = 0;
  std::size_t find_first_with_pattern_ = 0;
  std::size_t delete_calls_ = 0;
  std::size_t deleted_ = 0;
  std::size_t close_calls_ = 0;
  std::size_t bad_closes_ = 0;
};

}  // namespace os
