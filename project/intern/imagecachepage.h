// Pages of the image cache, for storing many records at once: a loader reads bytes
// straight into a page and cuts records from it in place, without a copy.
//
// A page is kCachePageSize bytes of the memory part, counted against its size like
// slots (kCachePageCost slots). A page goes back when its filler has dropped it and
// its last record is removed; when memory is short the least recently used page has
// its records written to the cache file and is reused. Safe from any thread; the
// bytes of a page that no record holds are the filler's alone.
#pragma once

#include "project/imagecachecontrol.h"

struct CacheFile;
struct CachePage;

enum {
    kCachePageSize = 2 << 20,
    kCachePageCost = (kCachePageSize + kCacheSlotCost - 1) / kCacheSlotCost,
};

// A page to fill, held by the caller; null when there is no cache file or no room
// for a page (store the records one by one then).
CachePage* TakeCachePage();
// The page's kCachePageSize bytes.
char* CachePageBytes(CachePage* page);
// A record of the page's bytes [at, at + size) (kind given); null for a range
// outside the page or when no record can be had.
CacheFile* NewCacheFilePage(CachePage* page, int at, int size, int kind);
// The filler's hold given up; the page lives on while a record of it does. Nothing
// for null.
void DropCachePage(CachePage* page);
