// The store contract on the in-memory twin.
#include <memory>
#include <string>

#include "os/fakes/memory_url_cache.h"
#include "tests/unit/fixtures/url_cache_contract.h"

namespace testing_support {
namespace {

// Lets the shared contract tests run on the in-memory cache. Cache() hands out a reference to a
// member, so it is valid only while the store lives.
class MemoryStore : public UrlCacheStore {
 public:
  os::UrlCache& Cache() override { return cache_; }
  std::string Add(const std::string& site) override {
    const std::string url = "https://" + site + "/";
    os::MemoryUrlCache::Entry entry;
    entry.url = url;
    cache_.Add(entry);
    return url;
  }

 private:
  os::MemoryUrlCache cache_;
};

// The maker builds a new store on each call, so entries do not carry over between stores. The last
// argument names the test instances.
INSTANTIATE_TEST_SUITE_P(Memory, UrlCacheContract,
                         ::testing::Values(UrlCacheStoreMaker{
                             "Memory", [] { return std::make_unique<MemoryStore>(); }}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace testing_support
