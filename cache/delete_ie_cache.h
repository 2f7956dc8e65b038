// DeleteIECache: empties the shared web cache of every entry except cookies.
#pragma once

#include <memory_resource>

#include "os/url_cache.h"

// Walks the cache and deletes each entry that is not a cookie the moment it is read. One entry
// block serves the whole walk: it starts at 4096 bytes and is replaced by a larger one only
// when an entry does not fit. The walk ends silently at the first find failure other than
// "block too small"; a failed delete leaves that entry and the walk goes on. Reports nothing.
// The entry block comes from memory; std::bad_alloc from it leaves the routine.
void DeleteIECache(os::UrlCache& cache, std::pmr::memory_resource& memory);
// The same with the entry block taken from the free store.
void DeleteIECache(os::UrlCache& cache);
