// The packed pixels of an image of a sequence: an icon and a grid of packed 64x64
// tiles, shared by reference between images. Used under the packed-sequence lock.
#pragma once

#include <initializer_list>

class cPackAnim;
struct RGBABlock;
struct cTileLink;

class cImageLink {
public:
    // Long side of an image icon, in pixels.
    static constexpr int kIconSize = 96;

    // Count 1, a null entry for every tile of the sequence, and the icon when one is
    // given: the link packs it, stores it and destroys the block. An icon equal to the
    // icon of one of the links in shareWith is shared with it instead of stored again.
    cImageLink(cPackAnim const* anim, RGBABlock* icon, std::initializer_list<cImageLink const*> shareWith = {});
    cImageLink(cImageLink const&) = delete;
    cImageLink& operator=(cImageLink const&) = delete;

    // False when the tile array could not be allocated: such a link is never installed.
    bool Valid() const { return mNumTile == 0 || mTiles != nullptr; }

    void AddRef() { ++mRefCount; }
    // One reference less; at 0 the icon and every tile are released and the link deleted.
    void Release();

    // Sets the icon from a block, which the link packs and destroys (null: no icon).
    void SetIcon(RGBABlock* icon, std::initializer_list<cImageLink const*> shareWith = {});
    // Sets the icon from packed bytes (w x h pixels in one run); false when the cache
    // cannot store them (the link then has no icon).
    [[nodiscard]] bool SetIcon(char const* packed, int length, int w, int h, std::initializer_list<cImageLink const*> shareWith = {});
    // Draws the icon into the block, resampled when the sizes differ; a link without
    // icon, or whose icon cannot be read, clears the block.
    void GetIcon(RGBABlock* block) const;

    int RefCount() const { return mRefCount; }
    int IconWidth() const { return mIconWidth; }
    int IconHeight() const { return mIconHeight; }
    int IconLength() const;
    cTileLink* Icon() const { return mIcon; }
    int NumTile() const { return mNumTile; }
    cTileLink* Tile(int t) const { return mTiles[t]; }
    // Puts a tile at t, taking over one reference the caller holds.
    void SetTile(int t, cTileLink* tile) { mTiles[t] = tile; }

private:
    ~cImageLink();

    int mRefCount = 1;
    int mIconWidth = 0;
    int mIconHeight = 0;
    cTileLink* mIcon = nullptr; // shared like a tile
    cTileLink** mTiles = nullptr;
    int mNumTile = 0;
};

// Releases a link reference; nothing for null.
inline void ReleaseLink(cImageLink* link)
{
    if (link)
        link->Release();
}
