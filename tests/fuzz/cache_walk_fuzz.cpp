// The cache purge walking a randomly built in-memory store: entries of random types and sizes
// (some far larger than the first 4096-byte block), random find failures injected at random
// calls, deletes that fail, and an entry block allocation that may run out of memory.
//
// Checked on every input: the walk ends; no cookie entry is ever deleted or even asked to be;
// the handle is closed exactly when one was obtained, out-of-memory included; with only
// "block too small" failures injected and every delete allowed, no other entry is left.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdio>
#include <cstdlib>
#include <memory_resource>
#include <new>
#include <set>
#include <string>
#include <vector>

#include "cache/delete_ie_cache.h"
#include "os/fakes/memory_url_cache.h"
#include "tests/fuzz/fuzz_checks.h"
#include "tests/unit/fixtures/counting_memory.h"

namespace {

using fuzz_checks::Require;

constexpr std::uint32_t kTypes[] = {os::NORMAL_CACHE_ENTRY, os::STICKY_CACHE_ENTRY,
                                    os::COOKIE_CACHE_ENTRY, os::URLHISTORY_CACHE_ENTRY,
                                    os::COOKIE_CACHE_ENTRY | os::NORMAL_CACHE_ENTRY};

constexpr std::uint32_t kErrors[] = {os::ERROR_INSUFFICIENT_BUFFER, os::ERROR_NO_MORE_ITEMS,
                                     os::ERROR_FILE_NOT_FOUND, os::ERROR_ACCESS_DENIED,
                                     os::ERROR_INVALID_HANDLE};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  os::MemoryUrlCache cache;
  std::set<std::string> cookies;
  std::set<std::string> others;
  std::set<std::string> undeletable;

  const int entries = input.ConsumeIntegralInRange<int>(0, 40);
  for (int i = 0; i < entries; ++i) {
    // Addresses are C strings in the store's contract: no zero byte inside.
    std::string url = std::to_string(i) + ":" + input.ConsumeRandomLengthString(32);
    for (char& c : url) {
      if (c == '\0') c = '0';
    }
    std::uint32_t type = input.ConsumeBool() ? kTypes[input.ConsumeIntegralInRange<int>(0, 4)]
                                             : input.ConsumeIntegral<std::uint32_t>();
    const std::uint32_t bytes = input.ConsumeBool()
                                    ? input.ConsumeIntegralInRange<std::uint32_t>(0, 300)
                                    : input.ConsumeIntegralInRange<std::uint32_t>(0, 20000);
    cache.Add(os::MemoryUrlCache::EntryOfSize(url, type, bytes));
    if (type & os::COOKIE_CACHE_ENTRY) {
      cookies.insert(url);
    } else {
      others.insert(url);
      if (input.ConsumeIntegralInRange<int>(0, 7) == 0) {
        cache.FailDeleteOf(url);
        undeletable.insert(url);
      }
    }
  }

  bool only_buffer_failures = true;
  const int failures = input.ConsumeIntegralInRange<int>(0, 6);
  for (int i = 0; i < failures; ++i) {
    const std::size_t nth = input.ConsumeIntegralInRange<std::size_t>(1, 80);
    // A failed call always leaves an error (0 would claim an entry that is not there).
    const std::uint32_t error = input.ConsumeBool()
                                    ? kErrors[input.ConsumeIntegralInRange<int>(0, 4)]
                                    : input.ConsumeIntegralInRange<std::uint32_t>(1, 0xFFFFFFFFu);
    cache.FailFindCall(nth, error);
    if (error != os::ERROR_INSUFFICIENT_BUFFER) only_buffer_failures = false;
  }
  // 0: no allocation fails.
  testing_support::CountingMemory memory(input.ConsumeIntegralInRange<std::size_t>(0, 8));

  try {
    DeleteIECache(cache, memory);
  } catch (const std::bad_alloc&) {
    Require(memory.failed, "only an injected allocation failure leaves the walk");
  }

  for (const std::string& url : cookies) Require(cache.Contains(url), "no cookie entry is deleted");
  for (const std::string& url : cache.DeleteLog()) {
    Require(cookies.count(url) == 0, "no cookie entry is asked to be deleted");
  }
  Require(cache.OpenHandles() == 0, "the handle is closed");
  Require(cache.BadCloses() == 0, "only an open handle is closed");
  Require(cache.CloseCalls() <= 1, "one walk, one close");
  if (only_buffer_failures && !memory.failed) {
    for (const std::string& url : others) {
      Require(cache.Contains(url) == (undeletable.count(url) > 0),
              "a walk without failures removes every other entry");
    }
  }
  return 0;
}
