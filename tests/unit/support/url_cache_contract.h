// The contract every os::UrlCache keeps, as one parameterised suite: a test program that holds
// a store instantiates UrlCacheContract with a maker of fresh stores. The in-memory twin and
// the engine's website-data store both run it, so the twin cannot drift from the real store
// on what the purge relies on.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "os/url_cache.h"

namespace testing_support {

// One fresh store with entries the suite adds.
class UrlCacheStore {
 public:
  virtual ~UrlCacheStore() = default;
  virtual os::UrlCache& Cache() = 0;
  // Adds an entry for the site; returns the address a walk reports for it.
  virtual std::string Add(const std::string& site) = 0;
};

struct UrlCacheStoreMaker {
  const char* name;
  std::function<std::unique_ptr<UrlCacheStore>()> make;
};

class UrlCacheContract : public ::testing::TestWithParam<UrlCacheStoreMaker> {
 protected:
  void SetUp() override {
    store_ = GetParam().make();
    ASSERT_NE(store_, nullptr);
  }
  void TearDown() override { store_.reset(); }

  os::UrlCache& Cache() { return store_->Cache(); }
  std::string Add(const std::string& site) { return store_->Add(site); }

  static std::string UrlIn(const std::vector<char>& block) {
    return os::ReadUrlCacheEntry(block.data()).source_url_name;
  }

  // The addresses a whole walk reads, in walk order; each is deleted right after it is read
  // when delete_each is set.
  std::vector<std::string> Walk(const char* pattern = nullptr, bool delete_each = false) {
    std::vector<std::string> seen;
    std::vector<char> block(4096);
    std::uint32_t length = static_cast<std::uint32_t>(block.size());
    os::UrlCacheFindHandle handle = Cache().FindFirstUrlCacheEntry(pattern, block.data(), length);
    if (handle == nullptr) {
      EXPECT_EQ(Cache().GetLastError(), os::ERROR_NO_MORE_ITEMS);
      return seen;
    }
    do {
      seen.push_back(UrlIn(block));
      if (delete_each) {
        EXPECT_TRUE(Cache().DeleteUrlCacheEntry(seen.back().c_str())) << seen.back();
      }
      length = static_cast<std::uint32_t>(block.size());
    } while (Cache().FindNextUrlCacheEntry(handle, block.data(), length));
    EXPECT_EQ(Cache().GetLastError(), os::ERROR_NO_MORE_ITEMS);
    Cache().FindCloseUrlCache(handle);
    return seen;
  }

  static std::vector<std::string> Sorted(std::vector<std::string> texts) {
    std::sort(texts.begin(), texts.end());
    return texts;
  }

 private:
  std::unique_ptr<UrlCacheStore> store_;
};

TEST_P(UrlCacheContract, AWalkReadsEveryEntryOnce) {
  const std::vector<std::string> added = {Add("alpha.test"), Add("beta.test"), Add("gamma.test")};
  EXPECT_EQ(Sorted(Walk()), Sorted(added));
  EXPECT_EQ(Sorted(Walk()), Sorted(added));  // walking leaves the store as it was
}

TEST_P(UrlCacheContract, DeletingTheEntryJustReadKeepsTheWalkGoing) {
  const std::vector<std::string> added = {Add("alpha.test"), Add("beta.test"), Add("gamma.test")};
  EXPECT_EQ(Sorted(Walk(nullptr, true)), Sorted(added));
  EXPECT_TRUE(Walk().empty());
}

TEST_P(UrlCacheContract, ATooSmallBlockAsksForTheSizeAndDoesNotAdvance) {
  Add("alpha.test");
  Add("beta.test");
  const std::vector<std::string> order = Walk();
  ASSERT_EQ(order.size(), 2u);

  std::vector<char> block(4096);
  std::uint32_t length = 8;
  EXPECT_EQ(Cache().FindFirstUrlCacheEntry(nullptr, block.data(), length), nullptr);
  EXPECT_EQ(Cache().GetLastError(), os::ERROR_INSUFFICIENT_BUFFER);
  EXPECT_EQ(length, os::UrlCacheEntrySize({order[0], {}, {}, {}}));
  os::UrlCacheFindHandle handle = Cache().FindFirstUrlCacheEntry(nullptr, block.data(), length);
  ASSERT_NE(handle, nullptr);
  EXPECT_EQ(UrlIn(block), order[0]);

  // Grown to the size asked for, the same call reads the entry that did not fit.
  length = 8;
  EXPECT_FALSE(Cache().FindNextUrlCacheEntry(handle, block.data(), length));
  EXPECT_EQ(Cache().GetLastError(), os::ERROR_INSUFFICIENT_BUFFER);
  EXPECT_EQ(length, os::UrlCacheEntrySize({order[1], {}, {}, {}}));
  ASSERT_TRUE(Cache().FindNextUrlCacheEntry(handle, block.data(), length));
  EXPECT_EQ(UrlIn(block), order[1]);
  length = static_cast<std::uint32_t>(block.size());
  EXPECT_FALSE(Cache().FindNextUrlCacheEntry(handle, block.data(), length));
  EXPECT_EQ(Cache().GetLastError(), os::ERROR_NO_MORE_ITEMS);
  Cache().FindCloseUrlCache(handle);
}

TEST_P(UrlCacheContract, AnEmptyStoreGivesNoHandleAndTheEndError) {
  std::vector<char> block(4096);
  std::uint32_t length = static_cast<std::uint32_t>(block.size());
  EXPECT_EQ(Cache().FindFirstUrlCacheEntry(nullptr, block.data(), length), nullptr);
  EXPECT_EQ(Cache().GetLastError(), os::ERROR_NO_MORE_ITEMS);
}

TEST_P(UrlCacheContract, ABadOrClosedHandleIsRefused) {
  Add("alpha.test");
  Add("beta.test");
  std::vector<char> block(4096);
  std::uint32_t length = static_cast<std::uint32_t>(block.size());
  EXPECT_FALSE(Cache().FindNextUrlCacheEntry(nullptr, block.data(), length));
  EXPECT_EQ(Cache().GetLastError(), os::ERROR_INVALID_HANDLE);
  os::UrlCacheFindHandle handle = Cache().FindFirstUrlCacheEntry(nullptr, block.data(), length);
  ASSERT_NE(handle, nullptr);
  Cache().FindCloseUrlCache(handle);
  length = static_cast<std::uint32_t>(block.size());
  EXPECT_FALSE(Cache().FindNextUrlCacheEntry(handle, block.data(), length));
  EXPECT_EQ(Cache().GetLastError(), os::ERROR_INVALID_HANDLE);
}

TEST_P(UrlCacheContract, APatternLimitsTheWalkToAddressesStartingWithIt) {
  Add("alpha.test");
  const std::string beta = Add("beta.test");
  Add("gamma.test");
  EXPECT_EQ(Walk(beta.c_str()), std::vector<std::string>{beta});
  EXPECT_TRUE(Walk("no-such-address").empty());
}

TEST_P(UrlCacheContract, DeletingAnUnknownAddressFailsAndKeepsTheRest) {
  const std::string alpha = Add("alpha.test");
  EXPECT_FALSE(Cache().DeleteUrlCacheEntry("no-such-address"));
  EXPECT_EQ(Cache().GetLastError(), os::ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(Walk(), std::vector<std::string>{alpha});
}

}  // namespace testing_support
