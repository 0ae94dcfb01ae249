/*
 * Copies packed tiles one behind another into a single open cache page and cuts each tile's record
 * from it in place. A tile too long for the room left opens a new page, and one longer than a
 * whole page is stored on its own.
 */
#include "project/intern/loadpage.h"

#include "project/intern/imagecachepage.h"
#include "project/intern/tilelink.h"

#include <cstring>

namespace {

CachePage* sgPage = nullptr;
int sgFilled = 0;

} // namespace

CachePage* LoadPage(int* filled)
{
    *filled = sgPage ? sgFilled : 0;
    return sgPage;
}

void SetLoadPage(CachePage* page, int filled)
{
    sgPage = page;
    sgFilled = page ? filled : 0;
}

cTileLink* StoreInLoadPage(char const* bytes, int length, int kind)
{
    if (length < 0 || length > kCachePageSize)
        return cTileLink::Store(bytes, length, kind);
    if (!sgPage || length > kCachePageSize - sgFilled) {
        // Taken before the old page is dropped, so on failure that one stays open for shorter
        // tiles.
        CachePage* const next = TakeCachePage();
        if (!next)
            return cTileLink::Store(bytes, length, kind);
        DropCachePage(sgPage);
        SetLoadPage(next, 0);
    }
    char* const at = CachePageBytes(sgPage) + sgFilled;
    std::memcpy(at, bytes, std::size_t(length));
    cTileLink* const tile =
        cTileLink::Make(at, length, [&] { return NewCacheFilePage(sgPage, sgFilled, length, kind); });
    // Without a tile the mark stays, and the next copy overwrites these bytes.
    if (tile)
        sgFilled += length;
    return tile;
}

void EndLoadPage()
{
    DropCachePage(sgPage);
    SetLoadPage(nullptr, 0);
}
