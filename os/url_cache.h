// The shared web cache as a store of entries keyed by their source address: walk it with
// find-first / find-next / close, delete one entry by its address. Each find call fills the
// caller's block with one entry record followed by the texts the record points to.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace os {

// Error codes left for GetLastError.
constexpr std::uint32_t ERROR_SUCCESS = 0;
constexpr std::uint32_t ERROR_FILE_NOT_FOUND = 2;
constexpr std::uint32_t ERROR_ACCESS_DENIED = 5;
constexpr std::uint32_t ERROR_INVALID_HANDLE = 6;
constexpr std::uint32_t ERROR_INSUFFICIENT_BUFFER = 122;
constexpr std::uint32_t ERROR_NO_MORE_ITEMS = 259;

// Entry type flags.
constexpr std::uint32_t NORMAL_CACHE_ENTRY = 0x00000001;
constexpr std::uint32_t STICKY_CACHE_ENTRY = 0x00000004;
constexpr std::uint32_t COOKIE_CACHE_ENTRY = 0x00100000;
constexpr std::uint32_t URLHISTORY_CACHE_ENTRY = 0x00200000;

// The entry record at the start of the caller's block. The text pointers point into the same
// block, behind the record; a text that an entry does not have is null.
struct UrlCacheEntryInfo {
  // The caller sets it to its block's size; a store that fills the block sets it to
  // sizeof(UrlCacheEntryInfo).
  std::uint32_t struct_size;
  // The entry's key: the text DeleteUrlCacheEntry takes.
  char* source_url_name;
  // Where the entry's data lies, if in a file.
  char* local_file_name;
  std::uint32_t cache_entry_type;
  std::uint32_t use_count;
  std::uint32_t hit_rate;
  // Size of the entry's data in bytes.
  std::uint32_t size_low;
  std::uint32_t size_high;
  // The stored response headers and their length in bytes.
  char* header_info;
  std::uint32_t header_info_size;
  char* file_extension;
};

// An enumeration handle: each store derives its own walk state from UrlCacheFind; callers only
// pass the pointer back. Null means "no handle".
struct UrlCacheFind {
  virtual ~UrlCacheFind() = default;
};
using UrlCacheFindHandle = UrlCacheFind*;

class UrlCache {
 public:
  virtual ~UrlCache() = default;

  // Starts a walk. pattern: null for every entry. entry: the caller's block of length bytes.
  // On success returns a handle and the first entry is in the block. On failure returns null
  // and GetLastError tells why: ERROR_INSUFFICIENT_BUFFER with length set to the size the
  // first entry needs (the walk has not started), ERROR_NO_MORE_ITEMS when nothing matches.
  virtual UrlCacheFindHandle FindFirstUrlCacheEntry(const char* pattern, void* entry,
                                                    std::uint32_t& length) = 0;
  // Reads the next entry of the walk into the block. On failure returns false and
  // GetLastError tells why: ERROR_INSUFFICIENT_BUFFER with length set to the size the entry
  // needs and the walk not advanced (the same call with a larger block reads that entry),
  // ERROR_NO_MORE_ITEMS at the end.
  virtual bool FindNextUrlCacheEntry(UrlCacheFindHandle handle, void* entry,
                                     std::uint32_t& length) = 0;
  // The error of the last failed call.
  virtual std::uint32_t GetLastError() const = 0;
  // Removes the entry with this source address. Deleting the entry a walk has just read does
  // not disturb that walk.
  virtual bool DeleteUrlCacheEntry(const char* url) = 0;
  // Ends a walk and releases its handle.
  virtual void FindCloseUrlCache(UrlCacheFindHandle handle) = 0;
};

// The texts of one entry, for stores that lay entries out in a caller's block.
struct UrlCacheEntryTexts {
  std::string_view source_url_name;
  std::string_view local_file_name;  // empty: none
  std::string_view header_info;      // empty: none
  std::string_view file_extension;   // empty: none
};

// Bytes an entry with these texts needs: the record and each text with its terminating zero.
inline std::uint32_t UrlCacheEntrySize(const UrlCacheEntryTexts& texts) {
  std::size_t size = sizeof(UrlCacheEntryInfo) + texts.source_url_name.size() + 1;
  for (std::string_view text : {texts.local_file_name, texts.header_info, texts.file_extension}) {
    if (!text.empty()) size += text.size() + 1;
  }
  return static_cast<std::uint32_t>(size);
}

// Lays out one entry in the caller's block: the record (info with its text pointers and
// struct_size filled in), then the texts. When the block is too small nothing is written,
// length is set to the size needed and the result is false.
inline bool WriteUrlCacheEntry(UrlCacheEntryInfo info, const UrlCacheEntryTexts& texts, void* entry,
                               std::uint32_t& length) {
  const std::uint32_t needed = UrlCacheEntrySize(texts);
  if (entry == nullptr || length < needed) {
    length = needed;
    return false;
  }
  char* const block = static_cast<char*>(entry);
  char* next = block + sizeof(UrlCacheEntryInfo);
  auto put = [&next](std::string_view text) {
    char* at = next;
    std::memcpy(at, text.data(), text.size());
    at[text.size()] = '\0';
    next += text.size() + 1;
    return at;
  };
  info.struct_size = sizeof(UrlCacheEntryInfo);
  info.source_url_name = put(texts.source_url_name);
  info.local_file_name = texts.local_file_name.empty() ? nullptr : put(texts.local_file_name);
  info.header_info = texts.header_info.empty() ? nullptr : put(texts.header_info);
  info.header_info_size = static_cast<std::uint32_t>(texts.header_info.size());
  info.file_extension = texts.file_extension.empty() ? nullptr : put(texts.file_extension);
  std::memcpy(block, &info, sizeof info);
  length = needed;
  return true;
}

// The record at the start of a block a find call has filled. The block must hold a record.
inline UrlCacheEntryInfo ReadUrlCacheEntry(const void* entry) {
  UrlCacheEntryInfo info;
  std::memcpy(&info, entry, sizeof info);
  return info;
}

}  // namespace os
