// Throughput of the cache purge: entries walked per second and entry blocks allocated, over the
// in-memory store and, in the GTK build, over the web engine's website data in a real data
// folder.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <memory_resource>
#include <string>

#include "cache/delete_ie_cache.h"
#include "os/fakes/memory_url_cache.h"

namespace {

// Counts the blocks the purge allocates.
class CountingMemory : public std::pmr::memory_resource {
 public:
  std::size_t allocations = 0;

 private:
  void* do_allocate(std::size_t bytes, std::size_t alignment) override {
    ++allocations;
    return std::pmr::new_delete_resource()->allocate(bytes, alignment);
  }
  void do_deallocate(void* p, std::size_t bytes, std::size_t alignment) override {
    std::pmr::new_delete_resource()->deallocate(p, bytes, alignment);
  }
  bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override {
    return this == &other;
  }
};

// A cache like a browser's: mostly small entries, every tenth a cookie, every thousandth larger
// than the first block.
void Fill(os::MemoryUrlCache& cache, std::int64_t entries) {
  for (std::int64_t i = 0; i < entries; ++i) {
    std::string url = "http://host" + std::to_string(i % 997) + ".example/res/" + std::to_string(i);
    const std::uint32_t type = i % 10 == 3 ? os::COOKIE_CACHE_ENTRY : os::NORMAL_CACHE_ENTRY;
    const std::uint32_t size = i % 1000 == 500 ? 6000 + static_cast<std::uint32_t>(i % 7) * 1000
                                               : 300;
    cache.Add(os::MemoryUrlCache::EntryOfSize(std::move(url), type, size));
  }
}

void BM_PurgeMemoryStore(benchmark::State& state) {
  const std::int64_t entries = state.range(0);
  std::size_t allocations = 0;
  for (auto _ : state) {
    state.PauseTiming();
    os::MemoryUrlCache cache;
    Fill(cache, entries);
    CountingMemory memory;
    state.ResumeTiming();

    DeleteIECache(cache, memory);

    state.PauseTiming();
    allocations = memory.allocations;
    if (cache.Size() != static_cast<std::size_t>(entries / 10)) state.SkipWithError("left wrong");
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * entries);
  state.counters["entries"] = static_cast<double>(entries);
  state.counters["block_allocations"] = static_cast<double>(allocations);
  state.counters["entries_per_second"] =
      benchmark::Counter(static_cast<double>(entries), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_PurgeMemoryStore)->Arg(10000)->Arg(200000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
