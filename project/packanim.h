// cPackAnim: an image sequence stored packed, the store behind layers, undo records,
// the clipboard, animated brushes and preview proxies. Images share packed 64x64
// tiles by reference (copying an image copies references, never pixels) or link to
// frames of source clips. Every operation on every sequence runs under one
// process-wide recursive lock (Lock()), so that the interface, playback and proxy
// threads may use sequences at the same time; take it around several calls that
// must see one state.
#pragma once

#include "core/auid.h"
#include "core/pixel.h"

#include <cstddef>
#include <cstdint>

class cWString;
class cPackAnimParent;
class cImageLink;
struct cPackImage;
struct cBandRows;
class cCacheReads;
struct RGBABlock;
struct FIOFile;

namespace nOS {
class cProcessLock;
}

class cPackAnim {
public:
    static constexpr int kTileSize = 64;

    // An empty sequence of w x h images.
    cPackAnim(cWString const& name, int w, int h, double ratio);
    // A sequence over the frames of a source clip: one image per clip frame, image i
    // linked to the slot i frames after link (the slot of the clip's first frame).
    cPackAnim(int w, int h, cPackAnimParent** link);
    ~cPackAnim();
    cPackAnim(cPackAnim const&) = delete;
    cPackAnim& operator=(cPackAnim const&) = delete;

    // A new sequence sharing every image's pixels or clip frame (data identifiers copied).
    cPackAnim* Clone() const;

    // The lock over all sequences.
    static nOS::cProcessLock const& Lock();

    // Image list. Positions run from 0 to Count() - 1.
    // A new empty image right after the image at min(pos, count - 1); at the head for pos < 0.
    cPackImage* NewImage(int pos);
    // Flags of the Put operations: bit 0 is the kind of the tiles' cache records; with
    // kPutLoaded new tiles go to the load page (loadpage.h), as for the images of a
    // project being loaded, until EndRawImages.
    enum : int { kPutLoaded = 2 };
    // NewImage(pos), then stores the block (of the sequence's size) when given. The new
    // image's id; 0 when storing failed (the empty image stays).
    [[nodiscard]] int PutNewImage(RGBABlock const* block, int pos, int flags);
    // Stores the block into the image at pos (dropping a clip link). 1 when the image
    // then holds pixels; 0 for a bad size or position or when storing failed (the image
    // then keeps its previous state).
    [[nodiscard]] int PutImage(RGBABlock const* block, int pos, int flags);
    // As PutImage, packing only the tiles marked in the dirty map (one byte per tile;
    // null packs every tile). The map is cleared when the image was stored.
    [[nodiscard]] int PutImageChange(RGBABlock const* block, int pos, int flags, unsigned char* dirty);
    int RemoveImage(int pos);
    // An image right after pos sharing its pixels or clip frame and data identifier.
    int DuplicateImage(int pos);
    // Inserts into dst at dstPos an image sharing src's image at srcPos; its id, 0 on mismatch.
    static int PasteImage(cPackAnim* src, int srcPos, cPackAnim* dst, int dstPos);
    // Exchanges pixels, clip link, id and both identifiers of two images.
    static int SwapImage(cPackAnim* a, int posA, cPackAnim* b, int posB);
    // 1 when both images link the same clip frame, or share the same packed pixels (two
    // empty images compare equal).
    int CmpImage(int p1, int p2);

    // Reading. GetImage copies the image into a block of the sequence's size: 1, or 0 for
    // a bad block or position, a buffer that cannot be had, or a tile that cannot be read
    // back (its area is then cleared). BlendImage lays it over the block at a density
    // (0 ... 256, full from 255).
    int GetImage(RGBABlock* block, int pos);
    int BlendImage(RGBABlock* block, int pos, int density);
    // Hands the image over by rectangles that cover it once, over the processors:
    // visit(data, x, y, w, h, pixels, stride) from any thread, the pixels valid during the
    // call. 1 when every tile was read; 0 for a bad position, a buffer that could not be
    // had or a tile that could not be read (its pixels come cleared); -1 when the image has
    // no tiles of its own (a clip frame or nothing): read it whole instead.
    using tRectVisitor = void (*)(void* data, int x, int y, int w, int h, Pixel const* pixels, int stride);
    int VisitImage(int pos, tRectVisitor visit, void* data);
    // Reading by pieces of a row of tiles (band), tiles col ... col + count - 1 (at most
    // kBandPieceTiles), on the calling thread, so that a composite of many images lays them
    // piece by piece from every processor: the caller holds Lock() from BandImage to the last
    // piece read. BandImage gives the image's tiles (1), or -1 when it has none of its own
    // (a clip frame, nothing stored, a bad position): read it whole instead. The pieces
    // read, lay and hand over as GetImage, BlendImage and VisitImage do.
    static constexpr int kBandPieceTiles = 32;
    int BandImage(int pos, cImageLink const** link) const;
    void CopyBand(cImageLink const* link, RGBABlock* block, int band, int col, int count) const;
    void BlendBand(cImageLink const* link, RGBABlock* block, int band, int col, int count, int density) const;
    void VisitBand(cImageLink const* link, int band, int col, int count, tRectVisitor visit, void* data) const;
    // Lays the piece's tiles row by row with the caller's rule: lay(data, dst, bytes, size, n)
    // lays the n pixels of a tile row packed at bytes (at most size) over dst and gives the
    // byte after the row (null when they end first). The runs are those GetImage reads (a
    // 0x80 byte is a filler); a tile whose rows do not all read is left out.
    using tRowLayer = unsigned char const* (*)(void* data, Pixel* dst, unsigned char const* bytes, std::size_t size,
                                               int n);
    void LayBand(cImageLink const* link, RGBABlock* block, int band, int col, int count, tRowLayer lay,
                 void* data) const;
    // A piece read a few rows at a time, so that a composite lays every image over the same
    // rows while they are in the cache (project/tilepackrows.h). FetchBands sets the cursors
    // of several pieces (of any sequences) over the tiles that lay something, read under one
    // hold of the image cache's lock by reads (project/imagecacheread.h): in place where the
    // cache keeps them whole, else copied into room one after the other (at most the sum of
    // their BandBytes); it gives the bytes of room set aside. The caller releases the reads
    // after the last row. Rows y0 ... y1 - 1 of each piece, asked for in order, are copied,
    // laid or laid by the caller's rule as CopyBand, BlendBand and LayBand lay them, at dst
    // (the piece's left pixel of row y0, stride pixels a row: the block or a buffer of the
    // caller's).
    enum eBandRead { kBandCopy, kBandBlend, kBandLay };
    std::size_t BandBytes(cImageLink const* link, int band, int col, int count) const;
    struct cBandFetch {
        cPackAnim const* anim;
        cImageLink const* link;
        int band, col, count;
        eBandRead read;
        cBandRows* rows;
    };
    static std::size_t FetchBands(cBandFetch const* fetches, int n, char* room, cCacheReads* reads);
    void CopyBandRows(cBandRows* rows, Pixel* dst, std::ptrdiff_t stride, int y0, int y1) const;
    // overOpaque: the caller knows every pixel of the rows to be opaque.
    void BlendBandRows(cBandRows* rows, Pixel* dst, std::ptrdiff_t stride, int y0, int y1, int density,
                       bool overOpaque = false) const;
    void LayBandRows(cBandRows* rows, Pixel* dst, std::ptrdiff_t stride, int y0, int y1, tRowLayer lay,
                     void* data) const;
    // The rows tinted as BlendPixels_DensityColor tints each read pixel (step 0 ... 256), by
    // the run decoder's vector form; false, with nothing laid, when there is none.
    bool TintBandRows(cBandRows* rows, Pixel* dst, std::ptrdiff_t stride, int y0, int y1, int step,
                      Pixel colour) const;
    // The image's icon scaled into the block; the block (cleared for a bad position).
    RGBABlock* GetIcon(int pos, RGBABlock* block);

    int GetImageID(int pos);
    cAuid GetImageAuid(int pos) const;
    cAuid GetImageDataAuid(int pos) const;
    int GetImagePos(int id);
    // Memory that the image's pixels account for (shared tiles divided among their
    // users); pos < 0: all images.
    std::int64_t StatImage(int pos);
    // Turns the images linked to frames of the clip (any clip for null) into packed
    // pixels; total 0 means the image count. 1 when done, 0 when the user stopped it, a
    // frame could not be read or stored (that frame keeps its link) or the image cache
    // cannot hold them all (warned; every frame keeps its link).
    int Preload(cPackAnimParent** clip, int total);
    // Marks the clip of every clip-linked image as used; the number of such images.
    int TouchParent();

    // Raw image records of the project file: writes the record of the image at pos
    // (1; 0 for a bad position or a failed write), reads one record of a chunk of size
    // bytes and appends its image (see rawimage.cpp), saying nothing: 1, 0 for a
    // record of no image, or why not (kRawDamaged, kRawNoMemory).
    static constexpr int kRawDamaged = -1;
    static constexpr int kRawNoMemory = -2;
    int GetRawImage(int pos, FIOFile* file);
    [[nodiscard]] int PutRawImage(int pos, FIOFile* file, int size);
    // After a run of PutRawImage and kPutLoaded puts: gives up the cache page they filled.
    static void EndRawImages();

    // Storing a block into an image (the block has the sequence's size).
    int CompressImageKeyAndUpdateLink(cPackImage* image, RGBABlock const* block, int flags);
    int CompressImageKeyAndUpdateLinkChange(cPackImage* image, RGBABlock const* block, int flags,
                                            unsigned char* dirty, bool unused = false);

    int Count() const { return mCount; }
    int Width() const { return mWidth; }
    int Height() const { return mHeight; }
    int TileSize() const { return mTileSize; }
    int ID() const { return mId; }
    double Ratio() const { return mRatio; }
    char const* Name() const { return mName; }
    // Tiles across and in all: ceil(w / 64) and ceil(w / 64) * ceil(h / 64).
    int TilesAcross() const;
    int NumTile() const;
    // The image at pos, or null.
    cPackImage* FindImage(int pos);
    cPackImage const* FindImage(int pos) const;

private:
    cPackAnim(char const* name, int w, int h, double ratio);
    void InsertAfter(cPackImage* after, cPackImage* image);
    void Unlink(cPackImage* image);
    bool Compatible(cPackAnim const* other) const;
    bool FitsBlock(RGBABlock const* block) const;
    // A new icon block for a stored block (null when none can be made).
    RGBABlock* MakeIcon(RGBABlock const* block) const;
    // Pixel paths of GetImage and BlendImage for an image holding a link.
    int UnpackTiles(cImageLink const* link, RGBABlock* block);
    int BlendTiles(cImageLink const* link, RGBABlock* block, int density);

    cPackImage* mFirst = nullptr;
    int mTileSize = kTileSize;
    int mId = 0;
    int mCount = 0;
    char* mName = nullptr;
    int mWidth = 0;
    int mHeight = 0;
    double mRatio = 1.0;
    mutable cPackImage* mCacheImage = nullptr;
    mutable int mCachePos = -1;
};

// A new empty sequence of w x h named by 8-bit text, with the current project's pixel ratio.
cPackAnim* AnimInitAnimEx(char const* name, int w, int h);
// The same at the size of the current page.
cPackAnim* AnimInitAnim(char const* name);

// The tile geometry of a sequence: rectangle of tile t.
void TileRect(cPackAnim const* anim, int t, int* x, int* y, int* w, int* h);

// Reading images: tiles one at a time on the calling thread (true) instead of by groups of
// a band over the processors (the default); the two give the same pixels.
void SetSingleTileReads(bool single);
