/*
 * Runs DeleteIECache over an in-memory URL cache that counts its calls, with a memory resource
 * that counts blocks. The purge opens a walk with find-first, goes on with find-next, deletes each
 * entry that is not a cookie and closes the handle at the end. Entries are read into one block of
 * 4096 bytes, replaced by a larger one when a find reports that it is too small. The tests pin
 * down the exact calls, sizes and releases, on the failure paths as well.
 */
#include "cache/delete_ie_cache.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <map>
#include <memory_resource>
#include <new>
#include <string>
#include <vector>

#include "os/fakes/memory_url_cache.h"
#include "tests/unit/fixtures/counting_memory.h"

namespace {

using os::MemoryUrlCache;

using testing_support::CountingMemory;

std::string Url(int n) {
  return "http://host" + std::to_string(n) + ".example/page";
}

// Numbering continues from the cache's current size, so it mixes with entries added by hand: after
// two small ones and a manual Url(2), the next is Url(3). This holds only while nothing has been
// deleted, since a smaller size would repeat names.
void AddSmall(MemoryUrlCache& cache, int count, std::uint32_t type = os::NORMAL_CACHE_ENTRY) {
  for (int i = 0; i < count; ++i) cache.Add({Url(static_cast<int>(cache.Size())), type, {}, {}});
}

// A find-first that meets no entry opens no handle, so there must be no close either. The first
// block is still allocated before that call and has to be given back.
TEST(DeleteIECache, EmptyCacheTouchesNothingAndClosesNoHandle) {
  MemoryUrlCache cache;
  CountingMemory memory;
  DeleteIECache(cache, memory);

  EXPECT_EQ(cache.FindFirstCalls(), 1u);
  EXPECT_EQ(cache.FindNextCalls(), 0u);
  EXPECT_EQ(cache.DeleteCalls(), 0u);
  EXPECT_EQ(cache.CloseCalls(), 0u);
  EXPECT_EQ(cache.FindFirstWithPattern(), 0u);
  ASSERT_EQ(cache.BlocksSeen().size(), 1u);
  EXPECT_EQ(cache.BlocksSeen()[0].length, 4096u);
  // The size written inside the block must match the block's real length, as the find call learns
  // the available room from it.
  EXPECT_EQ(cache.BlocksSeen()[0].record_size_field, 4096u);
  EXPECT_EQ(memory.allocations, std::vector<std::size_t>{4096});
  EXPECT_EQ(memory.live, 0u);
}

// The entry needs 10000 bytes and the block has 4096, so the first call fails without opening a
// handle. The retry must therefore be find-first again; find-next would have nothing to continue
// from. The new block is exactly the size asked for.
TEST(DeleteIECache, FirstEntryLargerThanFirstBlockIsReadAgainWithFindFirst) {
  MemoryUrlCache cache;
  cache.Add(MemoryUrlCache::EntryOfSize(Url(0), os::NORMAL_CACHE_ENTRY, 10000));
  AddSmall(cache, 3);
  CountingMemory memory;
  DeleteIECache(cache, memory);

  EXPECT_EQ(cache.FindFirstCalls(), 2u);
  EXPECT_EQ(cache.Size(), 0u);
  EXPECT_EQ(cache.DeleteLog(), (std::vector<std::string>{Url(0), Url(1), Url(2), Url(3)}));
  ASSERT_EQ(cache.BlocksSeen().size(), 2u);
  EXPECT_EQ(cache.BlocksSeen()[0].length, 4096u);
  EXPECT_EQ(cache.BlocksSeen()[1].length, 10000u);
  EXPECT_EQ(cache.BlocksSeen()[1].record_size_field, 10000u);
  EXPECT_EQ(memory.allocations, (std::vector<std::size_t>{4096, 10000}));
  EXPECT_EQ(cache.CloseCalls(), 1u);
  EXPECT_EQ(cache.BadCloses(), 0u);
  EXPECT_EQ(cache.OpenHandles(), 0u);
  EXPECT_EQ(memory.live, 0u);
}

// The cache holds 2 + 1 + 5 + 1 + 2 = 11 entries. Only the 9000-byte one forces a new block; the
// 5000-byte one later fits in it, so the block is neither shrunk nor replaced.
TEST(DeleteIECache, LaterLargeEntryGrowsTheBlockOnceAndTheRestReuseIt) {
  MemoryUrlCache cache;
  AddSmall(cache, 2);
  cache.Add(MemoryUrlCache::EntryOfSize(Url(2), os::NORMAL_CACHE_ENTRY, 9000));
  AddSmall(cache, 5);
  cache.Add(MemoryUrlCache::EntryOfSize(Url(8), os::NORMAL_CACHE_ENTRY, 5000));  // fits 9000
  AddSmall(cache, 2);
  CountingMemory memory;
  DeleteIECache(cache, memory);

  EXPECT_EQ(cache.Size(), 0u);
  EXPECT_EQ(cache.Deleted(), 11u);
  EXPECT_EQ(cache.FindFirstCalls(), 1u);
  // Ten entries after the first, one repeated read of the large one, one call that meets the
  // end.
  EXPECT_EQ(cache.FindNextCalls(), 12u);
  ASSERT_EQ(cache.BlocksSeen().size(), 2u);
  EXPECT_EQ(cache.BlocksSeen()[1].length, 9000u);
  EXPECT_EQ(cache.BlocksSeen()[1].record_size_field, 9000u);
  EXPECT_EQ(memory.allocations, (std::vector<std::size_t>{4096, 9000}));
  EXPECT_EQ(memory.releases, 2u);
  EXPECT_EQ(cache.CloseCalls(), 1u);
  EXPECT_EQ(cache.OpenHandles(), 0u);
}

// Pins the boundary: 4096 bytes fit the first block without growth, and one byte more asks for a
// block of 4097.
TEST(DeleteIECache, EntryExactlyAsLargeAsTheBlockFits) {
  MemoryUrlCache cache;
  cache.Add(MemoryUrlCache::EntryOfSize(Url(0), os::NORMAL_CACHE_ENTRY, 4096));
  cache.Add(MemoryUrlCache::EntryOfSize(Url(1), os::NORMAL_CACHE_ENTRY, 4097));
  CountingMemory memory;
  DeleteIECache(cache, memory);

  EXPECT_EQ(memory.allocations, (std::vector<std::size_t>{4096, 4097}));
  EXPECT_EQ(cache.Size(), 0u);
}

// The cookie flag is tested as a bit, not by equality. A type that combines it with others is
// kept, all bits set is kept, and the same value without that bit is deleted, as is type 0.
TEST(DeleteIECache, CookiesStayEveryOtherTypeGoes) {
  struct Case {
    std::uint32_t type;
    bool kept;
  };
  const std::vector<Case> cases = {
      {os::NORMAL_CACHE_ENTRY, false},
      {os::COOKIE_CACHE_ENTRY, true},
      {os::STICKY_CACHE_ENTRY, false},
      {os::COOKIE_CACHE_ENTRY | os::NORMAL_CACHE_ENTRY, true},
      {os::URLHISTORY_CACHE_ENTRY, false},
      {0, false},
      {0xFFFFFFFFu, true},
      {0xFFFFFFFFu & ~os::COOKIE_CACHE_ENTRY, false},
  };
  MemoryUrlCache cache;
  std::vector<std::string> expected_left;
  std::vector<std::string> expected_deleted;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const std::string url = "entry:" + std::to_string(i);
    cache.Add({url, cases[i].type, {}, {}});
    (cases[i].kept ? expected_left : expected_deleted).push_back(url);
  }
  DeleteIECache(cache);

  EXPECT_EQ(cache.Urls(), expected_left);
  EXPECT_EQ(cache.DeleteLog(), expected_deleted);
  EXPECT_EQ(cache.OpenHandles(), 0u);
}

// Whatever the error, the walk stops quietly and keeps what it has not reached. With call 4
// failing, three of the eight entries are deleted and five stay, even when the error is the
// ordinary end-of-list one.
TEST(DeleteIECache, FindFailureOtherThanTooSmallEndsTheWalkAndLeavesTheRest) {
  struct Case {
    std::size_t failing_call;  // 1 = find-first
    std::uint32_t error;
  };
  const std::vector<Case> cases = {
      {1, os::ERROR_ACCESS_DENIED},  {1, 0x12345678u},
      {2, os::ERROR_INVALID_HANDLE}, {4, os::ERROR_FILE_NOT_FOUND},
      {4, os::ERROR_NO_MORE_ITEMS},  {6, 31},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("call " + std::to_string(c.failing_call) + " error " + std::to_string(c.error));
    MemoryUrlCache cache;
    AddSmall(cache, 8);
    cache.FailFindCall(c.failing_call, c.error);
    CountingMemory memory;
    DeleteIECache(cache, memory);

    // Every call before the failing one read (and deleted) one entry; nothing is called after.
    const std::size_t read = c.failing_call - 1;
    EXPECT_EQ(cache.FindCalls(), c.failing_call);
    EXPECT_EQ(cache.Deleted(), read);
    EXPECT_EQ(cache.Size(), 8u - read);
    // A failing first call never opened a handle, so a close is expected only from the second call
    // on.
    EXPECT_EQ(cache.CloseCalls(), c.failing_call > 1 ? 1u : 0u);
    EXPECT_EQ(cache.BadCloses(), 0u);
    EXPECT_EQ(cache.OpenHandles(), 0u);
    EXPECT_EQ(memory.allocations.size(), 1u);
    EXPECT_EQ(memory.live, 0u);
  }
}

// The third find call is the second find-next. Its failure must not move the walk on, or Url(2)
// would be skipped. The five find-next calls are three entries, one repeat and the one that meets
// the end.
TEST(DeleteIECache, TooSmallReportedMidWalkRepeatsTheSameCallIntoALargerBlock) {
  MemoryUrlCache cache;
  AddSmall(cache, 4);
  cache.FailFindCall(3, os::ERROR_INSUFFICIENT_BUFFER);  // asks for 4097 bytes
  CountingMemory memory;
  DeleteIECache(cache, memory);

  EXPECT_EQ(cache.Size(), 0u);
  EXPECT_EQ(cache.DeleteLog(), (std::vector<std::string>{Url(0), Url(1), Url(2), Url(3)}));
  EXPECT_EQ(cache.FindFirstCalls(), 1u);
  EXPECT_EQ(cache.FindNextCalls(), 5u);
  EXPECT_EQ(memory.allocations, (std::vector<std::size_t>{4096, 4097}));
}

// A refused delete still counts as a call, hence six calls with two entries left, and it neither
// ends the walk nor is tried again.
TEST(DeleteIECache, FailingDeleteLeavesThatEntryAndTheWalkGoesOn) {
  MemoryUrlCache cache;
  AddSmall(cache, 6);
  cache.FailDeleteOf(Url(1));
  cache.FailDeleteOf(Url(4));
  DeleteIECache(cache);

  EXPECT_EQ(cache.Urls(), (std::vector<std::string>{Url(1), Url(4)}));
  EXPECT_EQ(cache.DeleteCalls(), 6u);
  EXPECT_EQ(cache.CloseCalls(), 1u);
  EXPECT_EQ(cache.OpenHandles(), 0u);
}

// The exception reaches the caller, but the block and the handle must be released on the way out.
// In the second case two entries are already gone when the 20000-byte block is refused, so three
// of five remain.
TEST(DeleteIECache, OutOfMemoryLeavesTheRoutineAndReleasesItsBlockAndHandle) {
  struct Case {
    std::size_t failing_allocation;
    std::size_t deleted_before;
  };
  // 1: the first block; 2: the block for the large third entry.
  for (const Case& c : std::vector<Case>{{1, 0}, {2, 2}}) {
    SCOPED_TRACE(c.failing_allocation);
    MemoryUrlCache cache;
    AddSmall(cache, 2);
    cache.Add(MemoryUrlCache::EntryOfSize(Url(2), os::NORMAL_CACHE_ENTRY, 20000));
    AddSmall(cache, 2);
    CountingMemory memory;
    memory.fail_allocation = c.failing_allocation;

    EXPECT_THROW(DeleteIECache(cache, memory), std::bad_alloc);
    EXPECT_EQ(cache.Deleted(), c.deleted_before);
    EXPECT_EQ(cache.Size(), 5u - c.deleted_before);
    EXPECT_EQ(memory.live, 0u);
    EXPECT_EQ(cache.OpenHandles(), 0u);
    EXPECT_EQ(cache.BadCloses(), 0u);
  }
}

// Every tenth entry is a cookie, so 10000 stay and 90000 go. The find calls number one per entry
// plus the one that meets the end, and a single block serves them all.
TEST(DeleteIECache, HundredsOfThousandsOfEntriesWithOneBlock) {
  MemoryUrlCache cache;
  constexpr int kEntries = 100000;
  for (int i = 0; i < kEntries; ++i) {
    cache.Add({Url(i), i % 10 == 0 ? os::COOKIE_CACHE_ENTRY : os::NORMAL_CACHE_ENTRY, {}, {}});
  }
  CountingMemory memory;
  DeleteIECache(cache, memory);

  EXPECT_EQ(cache.Size(), static_cast<std::size_t>(kEntries / 10));
  EXPECT_EQ(cache.Deleted(), static_cast<std::size_t>(kEntries - kEntries / 10));
  EXPECT_EQ(memory.allocations.size(), 1u);
  EXPECT_EQ(cache.FindCalls(), static_cast<std::size_t>(kEntries + 1));
}

TEST(DeleteIECache, SecondPurgeFindsOnlyCookies) {
  MemoryUrlCache cache;
  AddSmall(cache, 3);
  AddSmall(cache, 2, os::COOKIE_CACHE_ENTRY);
  DeleteIECache(cache);
  const std::size_t deletes_after_first = cache.DeleteCalls();
  DeleteIECache(cache);

  // The second purge reads the two cookies again but asks for no delete, so the count stays at
  // three.
  EXPECT_EQ(deletes_after_first, 3u);
  EXPECT_EQ(cache.DeleteCalls(), 3u);
  EXPECT_EQ(cache.Urls(), (std::vector<std::string>{Url(3), Url(4)}));
}

}  // namespace
