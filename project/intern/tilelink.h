// A packed 64x64 tile (or icon) shared by reference between images: its packed
// bytes live in one image-cache record. Tiles come from slabs and a free list, so
// packing a frame does not allocate per tile. Used under the packed-sequence lock.
#pragma once

#include <atomic>

struct CacheFile;

struct cTileLink {
    cTileLink* mNextFree; // only while the tile is free
    int mRefCount;
    int mLength;          // packed bytes
    CacheFile* mData;     // the record holding them
    // When the bytes are rows of one transparent run each: the run's pixels and the rows
    // (else 0), so that a tile that lays nothing is known without reading it.
    short mClearWidth;
    short mClearRows;
    // The size w * 128 + h at which every row of the bytes was found to read (0: not yet),
    // so that a tile laid again and again is checked once; read and set from any thread.
    mutable short mReadsWhole;
    // Every pixel of the runs has alpha 255: a tile that reads whole lays only opaque pixels.
    bool mOpaque;

    // A zeroed tile; null when no slab can be allocated.
    static cTileLink* Alloc();
    // A tile of count 1 holding a new cache record of the bytes (kind given); null when
    // no tile or no record can be had.
    static cTileLink* Store(char const* bytes, int length, int kind);
    // A tile of count 1 over the record makeRecord() gives for the bytes; null when no
    // tile or no record can be had. opaque, when 0 or 1, tells whether every pixel has
    // alpha 255 (the caller found it), else it is found here.
    template <class MakeRecord>
    static cTileLink* Make(char const* bytes, int length, MakeRecord&& makeRecord, int opaque = -1)
    {
        cTileLink* tile = Alloc();
        if (!tile)
            return nullptr;
        tile->mData = makeRecord();
        if (!tile->mData) {
            tile->Free();
            return nullptr;
        }
        tile->mRefCount = 1;
        tile->mLength = length;
        tile->NoteClear(bytes, length, opaque);
        return tile;
    }

    // Sets the clear run and the opacity from the tile's packed bytes (Store does it itself);
    // opaque as for Make.
    void NoteClear(char const* bytes, int length, int opaque = -1);

    void AddRef() { ++mRefCount; }
    // One reference less; at 0 the record is removed and the tile goes back to the free list.
    void Release();
    // Gives an unused tile (count 0, no record) back to the free list.
    void Free();

    // Whether the tile read as w x h pixels is transparent throughout.
    bool Clear(int w, int h) const { return mClearRows > 0 && mClearWidth == w && mClearRows == h; }

    // Whether the tile's bytes were found to read whole as w x h pixels; noting that they were.
    bool ReadsWhole(int w, int h) const
    {
        return std::atomic_ref<short>(mReadsWhole).load(std::memory_order_relaxed) ==
               short(w * 128 + h);
    }
    void NoteReadsWhole(int w, int h) const
    {
        std::atomic_ref<short>(mReadsWhole).store(short(w * 128 + h), std::memory_order_relaxed);
    }

    // Whether the tile holds exactly these bytes (length first, then the cache).
    bool Holds(char const* bytes, int length) const;
};

// Releases a tile reference; nothing for null.
inline void ReleaseTile(cTileLink* tile)
{
    if (tile)
        tile->Release();
}

// Tiles handed out and not yet freed, for tests and statistics.
int TilesInUse();
