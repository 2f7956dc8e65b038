#include "cache/delete_ie_cache.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

constexpr std::uint32_t kFirstBlockSize = 4096;

// The one entry block of a walk, released on every way out of the routine.
class EntryBlock {
 public:
  explicit EntryBlock(std::pmr::memory_resource& memory) : memory_(memory) {}
  ~EntryBlock() { Release(); }
  EntryBlock(const EntryBlock&) = delete;
  EntryBlock& operator=(const EntryBlock&) = delete;

  // Releases the current block, then allocates one of size bytes and stores size in its
  // record-size field. The field itself always fits, whatever size a store asked for.
  void Replace(std::uint32_t size) {
    Release();
    bytes_ = std::max<std::size_t>(size, sizeof size);
    data_ = memory_.allocate(bytes_, alignof(std::max_align_t));
    std::memcpy(data_, &size, sizeof size);
  }

  void Release() {
    if (data_ == nullptr) return;
    memory_.deallocate(data_, bytes_, alignof(std::max_align_t));
    data_ = nullptr;
    bytes_ = 0;
  }

  void* Data() const { return data_; }

 private:
  std::pmr::memory_resource& memory_;
  void* data_ = nullptr;
  std::size_t bytes_ = 0;
};

// The walk's handle: closed at the end of the walk, or when an exception leaves it.
class WalkHandle {
 public:
  explicit WalkHandle(os::UrlCache& cache) : cache_(cache) {}
  ~WalkHandle() { Close(); }
  WalkHandle(const WalkHandle&) = delete;
  WalkHandle& operator=(const WalkHandle&) = delete;

  os::UrlCacheFindHandle& Get() { return handle_; }
  // Closes the handle if one was obtained.
  void Close() {
    if (handle_ == nullptr) return;
    cache_.FindCloseUrlCache(handle_);
    handle_ = nullptr;
  }

 private:
  os::UrlCache& cache_;
  os::UrlCacheFindHandle handle_ = nullptr;
};

}  // namespace

void DeleteIECache(os::UrlCache& cache, std::pmr::memory_resource& memory) {
  std::uint32_t status = os::ERROR_INSUFFICIENT_BUFFER;
  std::uint32_t size = kFirstBlockSize;
  WalkHandle walk(cache);
  os::UrlCacheFindHandle& handle = walk.Get();
  EntryBlock block(memory);

  for (;;) {
    std::uint32_t length = 0;
    bool found = false;
    if (status == os::ERROR_SUCCESS) {
      // The block holds an entry: cookies stay, everything else goes now.
      const os::UrlCacheEntryInfo entry = os::ReadUrlCacheEntry(block.Data());
      if ((entry.cache_entry_type & os::COOKIE_CACHE_ENTRY) == 0) {
        cache.DeleteUrlCacheEntry(entry.source_url_name);
      }
      length = size;
      found = cache.FindNextUrlCacheEntry(handle, block.Data(), length);
    } else if (status == os::ERROR_INSUFFICIENT_BUFFER) {
      // No block yet, or the entry did not fit: read the same entry again into a block of the
      // size it reported.
      block.Replace(size);
      length = size;
      if (handle == nullptr) {
        handle = cache.FindFirstUrlCacheEntry(nullptr, block.Data(), length);
        found = handle != nullptr;
      } else {
        found = cache.FindNextUrlCacheEntry(handle, block.Data(), length);
      }
    } else {
      break;  // the end of the cache, or any other failure
    }

    if (found) {
      status = os::ERROR_SUCCESS;
    } else {
      status = cache.GetLastError();
      size = length;
    }
  }

  block.Release();
  walk.Close();
}

void DeleteIECache(os::UrlCache& cache) {
  DeleteIECache(cache, *std::pmr::new_delete_resource());
}
