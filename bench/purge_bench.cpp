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

#ifdef VORNHAL_BENCH_WEBKIT
#include <glib.h>
#include <gtk/gtk.h>
#include <libsoup/soup.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "os/webkit/main_context_wait.h"
#include "os/webkit/website_data_cache.h"
#include "site_visits.h"
#endif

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
    const std::uint32_t size =
        i % 1000 == 500 ? 6000 + static_cast<std::uint32_t>(i % 7) * 1000 : 300;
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
  state.counters["entries_per_second"] = benchmark::Counter(
      static_cast<double>(entries), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_PurgeMemoryStore)->Arg(10000)->Arg(200000)->Unit(benchmark::kMillisecond);

#ifdef VORNHAL_BENCH_WEBKIT

// Runs the main context for about ms milliseconds.
void Pause(unsigned ms) {
  bool waited = false;
  g_timeout_add(
      ms,
      [](gpointer flag) {
        *static_cast<bool*>(flag) = true;
        return G_SOURCE_REMOVE;
      },
      &waited);
  os::webkit::RunUntil(waited);
}

void AddCookie(WebKitCookieManager* cookies, const std::string& domain) {
  SoupCookie* cookie = soup_cookie_new("id", "1", domain.c_str(), "/", 3600);
  bool done = false;
  webkit_cookie_manager_add_cookie(
      cookies, cookie, nullptr,
      [](GObject* source, GAsyncResult* result, gpointer flag) {
        webkit_cookie_manager_add_cookie_finish(WEBKIT_COOKIE_MANAGER(source), result, nullptr);
        *static_cast<bool*>(flag) = true;
      },
      &done);
  os::webkit::RunUntil(done);
  soup_cookie_free(cookie);
}

// A real data folder: cookies of many sites, and a few sites visited with a web view, which
// leaves disk cache, memory cache and local storage besides their cookies. The purge deletes
// all but the cookies. Needs a display (the engine opens a window when it removes data): run
// it under tests/run_display_test.
void BM_PurgeWebsiteData(benchmark::State& state) {
  const int cookie_sites = static_cast<int>(state.range(0));
  const int visited_sites = static_cast<int>(state.range(1));
  setenv("WEBKIT_DISABLE_SANDBOX_THIS_IS_DANGEROUS", "1", 1);
  if (!gtk_init_check(nullptr, nullptr)) {
    state.SkipWithError("no display: run under tests/run_display_test");
    return;
  }
  std::size_t entries = 0;
  std::size_t deleted = 0;
  std::size_t allocations = 0;
  for (auto _ : state) {
    state.PauseTiming();
    char* made = g_dir_make_tmp("vornhal-purge-bench-XXXXXX", nullptr);
    const std::filesystem::path root = made;
    g_free(made);
    glib::GObjectPtr<WebKitWebsiteDataManager> manager(
        webkit_website_data_manager_new("base-data-directory", (root / "data").c_str(),
                                        "base-cache-directory", (root / "cache").c_str(), nullptr));
    WebKitCookieManager* cookies = webkit_website_data_manager_get_cookie_manager(manager.get());
    webkit_cookie_manager_set_persistent_storage(cookies,
                                                 (root / "data" / "cookies.sqlite").c_str(),
                                                 WEBKIT_COOKIE_PERSISTENT_STORAGE_SQLITE);
    for (int i = 0; i < cookie_sites; ++i) AddCookie(cookies, "c" + std::to_string(i) + ".test");
    // The view stays open through the purge, so its memory cache is there to delete too.
    auto visits = std::make_unique<SiteVisits>(manager.get());
    for (int i = 0; i < visited_sites; ++i) visits->Visit("v" + std::to_string(i) + ".test");
    os::WebsiteDataCache cache(manager.get());
    // The engine writes its disk cache in the background: wait (up to 20 s) until every
    // visited site's script is there.
    for (int check = 0; check < 200; ++check) {
      const auto items = cache.Fetch();
      entries = items.size();
      const auto on_disk = std::count_if(items.begin(), items.end(), [](const auto& item) {
        return item.type == WEBKIT_WEBSITE_DATA_DISK_CACHE;
      });
      if (on_disk >= visited_sites) break;
      Pause(100);
    }
    CountingMemory memory;
    state.ResumeTiming();

    DeleteIECache(cache, memory);

    state.PauseTiming();
    deleted = entries - cache.Fetch().size();
    allocations = memory.allocations;
    visits.reset();
    manager.reset();
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
    state.ResumeTiming();
  }
  state.counters["entries"] = static_cast<double>(entries);
  state.counters["deleted"] = static_cast<double>(deleted);
  state.counters["block_allocations"] = static_cast<double>(allocations);
  state.counters["entries_per_second"] = benchmark::Counter(
      static_cast<double>(entries), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_PurgeWebsiteData)
    ->Args({1000, 20})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

#endif

}  // namespace

BENCHMARK_MAIN();
