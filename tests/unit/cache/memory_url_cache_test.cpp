/*
 * Checks the in-memory URL cache that stands in for the system's cache in other tests, so that
 * those tests can rely on its rules. A find call copies one entry into the caller's block and
 * moves on; a call that fails for lack of room reports the size needed and stays where it is. The
 * tests read entries either call by call through Block, whose guard bytes expose writes beyond the
 * stated length, or through Walk, which follows the whole protocol from find-first to close. They
 * also cover changes to the cache during a walk, injected failures and the counting of handles.
 */
#include "os/fakes/memory_url_cache.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

namespace {

using os::MemoryUrlCache;

// A caller's block with guard bytes behind it, to see that a store writes only within length.
class Block {
 public:
  // The vector holds size usable bytes plus the guard, all set to the fill byte, so a changed byte
  // shows where the store wrote.
  explicit Block(std::uint32_t size) : bytes_(size + kGuard, kFill) {}
  void* Data() { return bytes_.data(); }
  // The texts in the returned record point into this block, so they are valid only while the block
  // lives and until the next find call overwrites it.
  os::UrlCacheEntryInfo Record() const { return os::ReadUrlCacheEntry(bytes_.data()); }
  // Starts at size and runs through the guard. With 0 it demands that the whole block is
  // untouched.
  bool WrittenOnlyWithin(std::uint32_t size) const {
    for (std::size_t i = size; i < bytes_.size(); ++i) {
      if (bytes_[i] != kFill) return false;
    }
    return true;
  }
  const char* Begin() const { return bytes_.data(); }
  // End of the usable part, without the guard, so a text that ran into the guard would fail the
  // layout test.
  const char* End() const { return bytes_.data() + bytes_.size() - kGuard; }

 private:
  static constexpr std::size_t kGuard = 64;
  static constexpr char kFill = '\x5A';
  std::vector<char> bytes_;
};

// Walks the whole cache with a block of the given size, growing it on 122; calls visit with
// each entry's address. Returns the addresses read.
template <class Visit>
std::vector<std::string> Walk(MemoryUrlCache& cache, Visit visit) {
  std::vector<std::string> read;
  std::vector<char> block(4096);
  // Goes in as the room available and comes back as the bytes used or, after a failure for lack of
  // room, the bytes needed.
  std::uint32_t length = static_cast<std::uint32_t>(block.size());
  os::UrlCacheFindHandle handle = cache.FindFirstUrlCacheEntry(nullptr, block.data(), length);
  bool ok = handle != nullptr;
  // The error is looked at only after a failed call. A block that is too small keeps the loop
  // going; any other error ends it.
  while (ok || cache.GetLastError() == os::ERROR_INSUFFICIENT_BUFFER) {
    if (ok) {
      // The address is copied into a string before visit runs, because the next find call
      // overwrites the block. Visit may therefore delete the entry it was given.
      read.emplace_back(os::ReadUrlCacheEntry(block.data()).source_url_name);
      visit(read.back());
    } else {
      // The failed call has left the size it needs in length.
      block.resize(length);
    }
    // After a success length holds the size of the entry just read, so it has to be set back to
    // the full block or the next, larger entry would be refused needlessly.
    length = static_cast<std::uint32_t>(block.size());
    // Still null only if find-first itself failed. Then find-first is repeated; once a handle
    // exists, find-next goes on from it.
    if (handle == nullptr) {
      handle = cache.FindFirstUrlCacheEntry(nullptr, block.data(), length);
      ok = handle != nullptr;
    } else {
      ok = cache.FindNextUrlCacheEntry(handle, block.data(), length);
    }
  }
  // Running out of entries is the one proper end; an injected or unexpected error would show up
  // here.
  EXPECT_EQ(cache.GetLastError(), os::ERROR_NO_MORE_ITEMS);
  if (handle != nullptr) cache.FindCloseUrlCache(handle);
  return read;
}

std::vector<std::string> Names(int count) {
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i) names.push_back("http://e" + std::to_string(i) + "/");
  return names;
}

void AddAll(MemoryUrlCache& cache, const std::vector<std::string>& urls) {
  for (const std::string& url : urls) cache.Add({url, os::NORMAL_CACHE_ENTRY, {}, {}});
}

// Pins the form of a record in the block: the fixed struct first, then its texts, with length set
// to the total used.
TEST(MemoryUrlCache, RecordLayoutInTheCallersBlock) {
  MemoryUrlCache cache;
  cache.Add({"http://a.example/x", os::COOKIE_CACHE_ENTRY, "/cache/x", "HTTP/1.1 200 OK\r\n"});
  Block block(4096);
  std::uint32_t length = 4096;
  os::UrlCacheFindHandle handle = cache.FindFirstUrlCacheEntry(nullptr, block.Data(), length);
  ASSERT_NE(handle, nullptr);

  const os::UrlCacheEntryInfo info = block.Record();
  EXPECT_EQ(info.struct_size, sizeof(os::UrlCacheEntryInfo));
  EXPECT_EQ(info.cache_entry_type, os::COOKIE_CACHE_ENTRY);
  // Every text lies in the block, behind the record.
  for (const char* text : {info.source_url_name, info.local_file_name, info.header_info}) {
    ASSERT_NE(text, nullptr);
    EXPECT_GE(text, block.Begin() + sizeof(os::UrlCacheEntryInfo));
    EXPECT_LT(text + std::strlen(text), block.End());
  }
  EXPECT_STREQ(info.source_url_name, "http://a.example/x");
  EXPECT_STREQ(info.local_file_name, "/cache/x");
  EXPECT_STREQ(info.header_info, "HTTP/1.1 200 OK\r\n");
  // 15 characters of "HTTP/1.1 200 OK" plus CR and LF; the terminating zero is not counted.
  EXPECT_EQ(info.header_info_size, 17u);
  // An entry without an extension gives a null pointer, not an empty string.
  EXPECT_EQ(info.file_extension, nullptr);
  EXPECT_EQ(length,
            os::UrlCacheEntrySize({"http://a.example/x", "/cache/x", "HTTP/1.1 200 OK\r\n", {}}));
  EXPECT_TRUE(block.WrittenOnlyWithin(length));
  cache.FindCloseUrlCache(handle);
}

// Tried with one byte too few and then with the exact size, for sizes on both sides of the 4096
// bytes with which the purge starts.
TEST(MemoryUrlCache, EntryOfSizeNeedsExactlyThatManyBytes) {
  for (std::uint32_t bytes : {200u, 4095u, 4096u, 4097u, 65536u, 1000000u}) {
    SCOPED_TRACE(bytes);
    MemoryUrlCache cache;
    cache.Add(MemoryUrlCache::EntryOfSize("http://big/", os::NORMAL_CACHE_ENTRY, bytes));
    Block small(bytes - 1);
    std::uint32_t length = bytes - 1;
    EXPECT_EQ(cache.FindFirstUrlCacheEntry(nullptr, small.Data(), length), nullptr);
    EXPECT_EQ(cache.GetLastError(), os::ERROR_INSUFFICIENT_BUFFER);
    EXPECT_EQ(length, bytes);
    // A refused call must not leave a partial record behind.
    EXPECT_TRUE(small.WrittenOnlyWithin(0));

    Block exact(bytes);
    // Length is not set again here: the failed call left the needed size in it, which is the size
    // of this block.
    os::UrlCacheFindHandle handle = cache.FindFirstUrlCacheEntry(nullptr, exact.Data(), length);
    ASSERT_NE(handle, nullptr);
    EXPECT_STREQ(exact.Record().source_url_name, "http://big/");
    EXPECT_TRUE(exact.WrittenOnlyWithin(bytes));
    cache.FindCloseUrlCache(handle);
  }
}

// A caller can retry with a larger block without losing an entry, because the refused one stays
// next in line however often the call is repeated.
TEST(MemoryUrlCache, TooSmallBlockDoesNotAdvanceTheWalk) {
  MemoryUrlCache cache;
  AddAll(cache, {"http://a/"});
  cache.Add(MemoryUrlCache::EntryOfSize("http://big/", os::NORMAL_CACHE_ENTRY, 5000));
  cache.Add({"http://c/", os::NORMAL_CACHE_ENTRY, {}, {}});
  Block block(4096);
  std::uint32_t length = 4096;
  os::UrlCacheFindHandle handle = cache.FindFirstUrlCacheEntry(nullptr, block.Data(), length);
  ASSERT_NE(handle, nullptr);

  // The first read has reduced length to the size of the small entry, so the full room is stated
  // again.
  length = 4096;
  EXPECT_FALSE(cache.FindNextUrlCacheEntry(handle, block.Data(), length));
  EXPECT_EQ(cache.GetLastError(), os::ERROR_INSUFFICIENT_BUFFER);
  EXPECT_EQ(length, 5000u);
  length = 4096;
  EXPECT_FALSE(cache.FindNextUrlCacheEntry(handle, block.Data(), length));  // still that one

  Block large(5000);
  length = 5000;
  ASSERT_TRUE(cache.FindNextUrlCacheEntry(handle, large.Data(), length));
  EXPECT_STREQ(large.Record().source_url_name, "http://big/");
  // The large entry used exactly 5000 bytes, so length still states the whole block and needs no
  // reset.
  ASSERT_TRUE(cache.FindNextUrlCacheEntry(handle, large.Data(), length));
  EXPECT_STREQ(large.Record().source_url_name, "http://c/");
  EXPECT_FALSE(cache.FindNextUrlCacheEntry(handle, large.Data(), length));
  EXPECT_EQ(cache.GetLastError(), os::ERROR_NO_MORE_ITEMS);
  cache.FindCloseUrlCache(handle);
}

// Deleting must neither break the walk nor make it skip a surviving entry. In the second case
// reading e0 deletes e1, so the walk goes to e2, deletes e3 there and finishes with e4; e0, e2 and
// e4 remain.
TEST(MemoryUrlCache, DeletingDuringTheWalk) {
  struct Case {
    const char* name;
    // Which entries to delete when entry i is read (indexes into the names).
    std::vector<std::vector<int>> deletes;
    std::vector<int> read;
    std::vector<int> left;
  };
  const std::vector<Case> cases = {
      {"each entry as it is read", {{0}, {1}, {2}, {3}, {4}}, {0, 1, 2, 3, 4}, {}},
      {"the next entry", {{1}, {}, {3}, {}, {}}, {0, 2, 4}, {0, 2, 4}},
      {"the current and the next", {{0, 1}, {}, {2, 3}, {}, {4}}, {0, 2, 4}, {}},
      {"one read before", {{}, {0}, {1}, {2}, {3}}, {0, 1, 2, 3, 4}, {4}},
  };
  const std::vector<std::string> names = Names(5);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryUrlCache cache;
    AddAll(cache, names);
    const auto read = Walk(cache, [&](const std::string& url) {
      const int index = std::stoi(url.substr(8));
      for (int victim : c.deletes[index]) {
        EXPECT_TRUE(cache.DeleteUrlCacheEntry(names[victim].c_str()));
      }
    });
    std::vector<std::string> expected_read, expected_left;
    for (int i : c.read) expected_read.push_back(names[i]);
    for (int i : c.left) expected_left.push_back(names[i]);
    EXPECT_EQ(read, expected_read);
    EXPECT_EQ(cache.Urls(), expected_left);
    EXPECT_EQ(cache.OpenHandles(), 0u);
  }
}

// The late entry goes to the end and is still reached. Adding e2 again changes its type but not
// its place or the number of entries, so the size is 3 + 1.
TEST(MemoryUrlCache, EntriesAddedDuringTheWalkAreReachedReplacedOnesKeepTheirPlace) {
  MemoryUrlCache cache;
  AddAll(cache, Names(3));
  const auto read = Walk(cache, [&](const std::string& url) {
    if (url == "http://e0/") {
      cache.Add({"http://late/", os::NORMAL_CACHE_ENTRY, {}, {}});
      cache.Add({"http://e2/", os::COOKIE_CACHE_ENTRY, {}, {}});  // replaces, same place
    }
  });
  EXPECT_EQ(read,
            (std::vector<std::string>{"http://e0/", "http://e1/", "http://e2/", "http://late/"}));
  EXPECT_EQ(cache.Size(), 4u);
}

// Three reasons for a refused deletion: the entry is already gone, a failure was injected for it,
// or the address is null. DeleteCalls counts all four attempts, Deleted the single success.
TEST(MemoryUrlCache, DeleteResults) {
  MemoryUrlCache cache;
  AddAll(cache, Names(3));
  cache.FailDeleteOf("http://e1/");
  EXPECT_TRUE(cache.DeleteUrlCacheEntry("http://e0/"));
  EXPECT_FALSE(cache.DeleteUrlCacheEntry("http://e0/"));
  EXPECT_EQ(cache.GetLastError(), os::ERROR_FILE_NOT_FOUND);
  EXPECT_FALSE(cache.DeleteUrlCacheEntry("http://e1/"));
  EXPECT_EQ(cache.GetLastError(), os::ERROR_ACCESS_DENIED);
  EXPECT_FALSE(cache.DeleteUrlCacheEntry(nullptr));
  EXPECT_EQ(cache.Urls(), (std::vector<std::string>{"http://e1/", "http://e2/"}));
  EXPECT_EQ(cache.DeleteCalls(), 4u);
  EXPECT_EQ(cache.Deleted(), 1u);
}

TEST(MemoryUrlCache, PatternLimitsTheWalk) {
  MemoryUrlCache cache;
  AddAll(cache, {"Cookie:a", "http://x/", "Cookie:b"});
  Block block(4096);
  std::uint32_t length = 4096;
  os::UrlCacheFindHandle handle = cache.FindFirstUrlCacheEntry("Cookie:", block.Data(), length);
  ASSERT_NE(handle, nullptr);
  EXPECT_STREQ(block.Record().source_url_name, "Cookie:a");
  // Length still holds the size of the first record; the second has an address of equal length and
  // fits.
  ASSERT_TRUE(cache.FindNextUrlCacheEntry(handle, block.Data(), length));
  EXPECT_STREQ(block.Record().source_url_name, "Cookie:b");
  EXPECT_FALSE(cache.FindNextUrlCacheEntry(handle, block.Data(), length));
  cache.FindCloseUrlCache(handle);
  EXPECT_EQ(cache.FindFirstWithPattern(), 1u);

  length = 4096;
  // No match is reported like an empty cache: no handle and the end-of-items error, so there is
  // nothing to close.
  EXPECT_EQ(cache.FindFirstUrlCacheEntry("ftp:", block.Data(), length), nullptr);
  EXPECT_EQ(cache.GetLastError(), os::ERROR_NO_MORE_ITEMS);
}

// An injected failure hits one call and is then used up, and it replaces the read instead of
// following it.
TEST(MemoryUrlCache, InjectedFailuresHitTheCountedCallOnly) {
  MemoryUrlCache cache;
  AddAll(cache, Names(4));
  cache.FailFindCall(2, 1234);
  Block block(4096);
  std::uint32_t length = 4096;
  os::UrlCacheFindHandle handle = cache.FindFirstUrlCacheEntry(nullptr, block.Data(), length);
  ASSERT_NE(handle, nullptr);
  EXPECT_FALSE(cache.FindNextUrlCacheEntry(handle, block.Data(), length));
  EXPECT_EQ(cache.GetLastError(), 1234u);
  // The failure did not advance the walk: the next call reads the second entry.
  ASSERT_TRUE(cache.FindNextUrlCacheEntry(handle, block.Data(), length));
  EXPECT_STREQ(block.Record().source_url_name, "http://e1/");
  cache.FindCloseUrlCache(handle);

  // A failure injected into find-first gives no handle.
  cache.FailFindCall(1, os::ERROR_ACCESS_DENIED);
  length = 4096;
  // The number counts from the FailFindCall that sets it: three find calls were made before, and 1
  // still hits this one.
  EXPECT_EQ(cache.FindFirstUrlCacheEntry(nullptr, block.Data(), length), nullptr);
  EXPECT_EQ(cache.GetLastError(), os::ERROR_ACCESS_DENIED);
  EXPECT_EQ(cache.OpenHandles(), 0u);
}

// Two walks can be open at once, each with its own handle, and closing the first does not close
// the second.
TEST(MemoryUrlCache, HandlesAreCheckedAndCounted) {
  MemoryUrlCache cache;
  AddAll(cache, Names(2));
  Block block(4096);
  std::uint32_t length = 4096;
  os::UrlCacheFindHandle first = cache.FindFirstUrlCacheEntry(nullptr, block.Data(), length);
  os::UrlCacheFindHandle second = cache.FindFirstUrlCacheEntry(nullptr, block.Data(), length);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  EXPECT_EQ(cache.OpenHandles(), 2u);
  cache.FindCloseUrlCache(first);
  // A closed handle is refused with its own error code, so a caller can tell it from the end of
  // the walk.
  EXPECT_FALSE(cache.FindNextUrlCacheEntry(first, block.Data(), length));
  EXPECT_EQ(cache.GetLastError(), os::ERROR_INVALID_HANDLE);
  cache.FindCloseUrlCache(first);
  cache.FindCloseUrlCache(nullptr);
  cache.FindCloseUrlCache(second);
  // Every close is counted, also the repeated one and the one with null. Those two are the bad
  // closes, and they leave the count of open handles alone.
  EXPECT_EQ(cache.CloseCalls(), 4u);
  EXPECT_EQ(cache.BadCloses(), 2u);
  EXPECT_EQ(cache.OpenHandles(), 0u);
}

}  // namespace
