#include "project/intern/tilelink.h"
#include "core/cpuinfo.h"

#include "core/array.h"
#include "project/imagecache.h"

#include <cstring>
#include <new>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

constexpr int kSlabTiles = 8192;

// Slabs live until the process ends: sequences may still be released by other
// objects' destructors at exit.
cVoidArrayPtr* sgAllocTiles = nullptr;
cTileLink* sgFreeTiles = nullptr;
int sgTilesInUse = 0;

bool GrowSlabs()
{
    if (!sgAllocTiles) {
        sgAllocTiles = new (std::nothrow) cVoidArrayPtr;
        if (!sgAllocTiles)
            return false;
    }
    cTileLink* slab = new (std::nothrow) cTileLink[kSlabTiles];
    if (!slab)
        return false;
    sgAllocTiles->Append(slab);
    for (int i = kSlabTiles - 1; i >= 0; --i) {
        slab[i].mNextFree = sgFreeTiles;
        sgFreeTiles = &slab[i];
    }
    return true;
}

// Whether the packed bytes are rows of one run each of the same number of transparent
// pixels: the run width and the rows, or 0 for anything else.
void ClearRuns(char const* bytes, int length, short* width, short* rows)
{
    *width = *rows = 0;
    if (length < 5 || length % 5 != 0 || length / 5 > 0x7fff)
        return;
    const int c = static_cast<signed char>(bytes[0]);
    if (c >= 0 || c == -128)
        return;
    for (int at = 0; at < length; at += 5)
        if (bytes[at] != bytes[0] || bytes[at + 1] != 0 || bytes[at + 2] != 0 || bytes[at + 3] != 0 ||
            bytes[at + 4] != 0)
            return;
    *width = short(1 - c);
    *rows = short(length / 5);
}

// The AND of the n pixels at p.
inline unsigned AndOf(char const* p, int n)
{
    unsigned all = ~0u;
    for (int i = 0; i < n; ++i) {
        unsigned v;
        std::memcpy(&v, p + 4 * i, 4);
        all &= v;
    }
    return all;
}

#if defined(__x86_64__)
// The same eight pixels at a time, the last eight overlapping the ones before.
__attribute__((target("avx2"))) unsigned AndOfAVX2(char const* p, int n)
{
    if (n < 8)
        return AndOf(p, n);
    __m256i all = _mm256_set1_epi32(-1);
    int i = 0;
    for (; i + 8 <= n; i += 8)
        all = _mm256_and_si256(all, _mm256_loadu_si256(reinterpret_cast<__m256i const*>(p + 4 * i)));
    if (i < n)
        all = _mm256_and_si256(all, _mm256_loadu_si256(reinterpret_cast<__m256i const*>(p + 4 * (n - 8))));
    __m128i half = _mm_and_si128(_mm256_castsi256_si128(all), _mm256_extracti128_si256(all, 1));
    half = _mm_and_si128(half, _mm_srli_si128(half, 8));
    half = _mm_and_si128(half, _mm_srli_si128(half, 4));
    return unsigned(_mm_cvtsi128_si32(half));
}

using nOS::nCPUInfo::HasAVX2;
#endif

// Whether every pixel the packed runs hold has alpha 255 (the low byte of a pixel): the
// pixels of each run ANDed, a run at a time.
bool OpaqueRuns(char const* bytes, int length)
{
#if defined(__x86_64__)
    static const bool avx2 = HasAVX2();
#endif
    if (length < 5)
        return false;
    unsigned all = ~0u;
    for (int at = 0; at < length;) {
        const int c = static_cast<signed char>(bytes[at++]);
        if (c == -128)
            continue;
        const int n = c >= 0 ? c + 1 : 1;
        if (length - at < 4 * n)
            return false;
#if defined(__x86_64__)
        all &= avx2 ? AndOfAVX2(bytes + at, n) : AndOf(bytes + at, n);
#else
        all &= AndOf(bytes + at, n);
#endif
        if ((all & 0xffu) != 0xffu)
            return false;
        at += 4 * n;
    }
    return true;
}

} // namespace

cTileLink* cTileLink::Alloc()
{
    if (!sgFreeTiles && !GrowSlabs())
        return nullptr;
    cTileLink* tile = sgFreeTiles;
    sgFreeTiles = tile->mNextFree;
    std::memset(static_cast<void*>(tile), 0, sizeof *tile);
    ++sgTilesInUse;
    return tile;
}

cTileLink* cTileLink::Store(char const* bytes, int length, int kind)
{
    return Make(bytes, length, [&] { return NewCacheFileData(bytes, length, kind); });
}

void cTileLink::NoteClear(char const* bytes, int length, int opaque)
{
    ClearRuns(bytes, length, &mClearWidth, &mClearRows);
    mOpaque = opaque >= 0 ? opaque != 0 : OpaqueRuns(bytes, length);
    mReadsWhole = 0;
}

void cTileLink::Free()
{
    mNextFree = sgFreeTiles;
    sgFreeTiles = this;
    --sgTilesInUse;
}

void cTileLink::Release()
{
    if (--mRefCount > 0)
        return;
    RemoveCacheFile(mData);
    mData = nullptr;
    mLength = 0;
    Free();
}

bool cTileLink::Holds(char const* bytes, int length) const
{
    return mLength == length && CmpCacheData(mData, bytes, length) == 1;
}

int TilesInUse()
{
    return sgTilesInUse;
}
