// Raw image records: the project file form of one image of a sequence, its packed
// tiles and icon copied out of the image cache as they are. Tiles used again in the
// image or by the previous image, images repeating an earlier one, clip frames and
// empty images are written as short references.
//
// All numbers are 32-bit big-endian. After the caller's chunk id:
//   full image:      size, 64, icon block size S (0: no icon) [, icon w, icon h, icon
//                    bytes], tile count N, N tile entries, a pad byte to an even length;
//                    a tile entry is L >= 1 and L packed bytes, or 0, w, i: tile i of the
//                    image w places back (0 this image, 1 the previous one)
//   image reference: 12, 2, k, 0       (the pixels of image k of the sequence)
//   clip link:       12, 2, -f, -c     (frame f of the clip saved as number c)
//   empty image:     20, 5, 16 zero bytes
#include "project/packanim.h"

#include "core/fiofile.h"
#include "core/localstring.h"
#include "core/processlock.h"
#include "core/warn.h"
#include "core/xassert.h"
#include "formats/byteorder.h"
#include "project/cliplist.h"
#include "formats/deeppack.h"
#include "project/imagecache.h"
#include "project/intern/imagecachepage.h"
#include "project/imagelink.h"
#include "project/intern/loadpage.h"
#include "project/packimage.h"
#include "project/intern/packscratch.h"
#include "project/intern/recordbytes.h"
#include "project/sourceclip.h"
#include "project/intern/tilelink.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

namespace {

constexpr int kKindFull = 64;
constexpr int kKindReference = 2;
constexpr int kKindEmpty = 5;
constexpr int kTilePixels = cPackAnim::kTileSize * cPackAnim::kTileSize;
constexpr int kTileBound = 64 * 257;

bool WriteAll(FIOFile* file, void const* data, int count)
{
    return OSWrite(file, data, count) == count;
}

// Lowest index below limit at which the link holds the tile, or -1.
int IndexOf(cImageLink const* link, cTileLink const* tile, int limit)
{
    if (!link)
        return -1;
    limit = std::min(limit, link->NumTile());
    for (int i = 0; i < limit; ++i)
        if (link->Tile(i) == tile)
            return i;
    return -1;
}

// A tile of transparent pixels, packed: what a missing tile reads as.
int PackClearTile(int w, int h, signed char* out)
{
    static const Pixel clear[cPackAnim::kTileSize] = {};
    int n = 0;
    for (int row = 0; row < h; ++row)
        n += DeepPack(clear, out + n, w);
    return n;
}

// A record that cannot be read as one, said by the caller.
int Damaged()
{
    return cPackAnim::kRawDamaged;
}

// The answer to a failed Need.
int Failed(cRecordBytes const& in)
{
    return in.NoMemory() ? cPackAnim::kRawNoMemory : Damaged();
}

// A tile of count 1 over the record's next length bytes, in their page, whose opacity the
// layout check found; null when no tile or record can be had.
cTileLink* InPlace(cRecordBytes const& in, int length, bool opaque)
{
    return cTileLink::Make(
        reinterpret_cast<char const*>(in.At()), length, [&] { return NewCacheFilePage(in.Page(), in.Offset(), length, 0); },
        opaque ? 1 : 0);
}

} // namespace

int cPackAnim::GetRawImage(int pos, FIOFile* file)
{
    nOS::cLockGuard guard(Lock());
    cPackImage const* image = FindImage(pos);
    if (!image || !file)
        return 0;
    if (image->mParent)
        return ParentWrite(image->mParent, file);
    unsigned char word[24] = {};
    cImageLink const* link = image->mLink;
    if (!link) {
        PutBE32(word, 20);
        PutBE32(word + 4, kKindEmpty);
        return WriteAll(file, word, 24) ? 1 : 0;
    }
    if (link->RefCount() >= 2) {
        int k = 0;
        for (cPackImage const* other = mFirst; other != image; other = other->mNext, ++k)
            if (other->mLink == link) {
                PutBE32(word, 12);
                PutBE32(word + 4, kKindReference);
                PutBE32(word + 8, k);
                PutBE32(word + 12, 0);
                return WriteAll(file, word, 16) ? 1 : 0;
            }
    }

    // Full record: the largest it can be first, then assembled in the scratch buffer.
    cImageLink const* prev = image->mPrev ? image->mPrev->mLink : nullptr;
    const int icon = link->Icon() ? link->IconLength() : 0;
    std::int64_t bound = 16 + (icon ? 8 + icon : 0) + 1;
    for (int t = 0; t < link->NumTile(); ++t)
        bound += 12 + (link->Tile(t) ? std::max(link->Tile(t)->mLength, kTileBound) : kTileBound);
    if (bound > INT_MAX - 64 || !GrowPackScratch(int(bound), int(bound) + 64))
        return 0;
    unsigned char* out = reinterpret_cast<unsigned char*>(PackScratch());
    bool lost = false;
    int n = 4;
    PutBE32(out + n, cPackAnim::kTileSize);
    n += 4;
    if (icon && GetCacheFileData(link->Icon()->mData, reinterpret_cast<char*>(out + n + 12), icon) == 1) {
        PutBE32(out + n, 8 + icon);
        PutBE32(out + n + 4, link->IconWidth());
        PutBE32(out + n + 8, link->IconHeight());
        n += 12 + icon;
    } else {
        PutBE32(out + n, 0);
        n += 4;
    }
    PutBE32(out + n, link->NumTile());
    n += 4;
    for (int t = 0; t < link->NumTile(); ++t) {
        cTileLink const* tile = link->Tile(t);
        if (tile && tile->mRefCount >= 2) {
            int w = 0, i = IndexOf(link, tile, t);
            if (i < 0) {
                w = 1;
                i = IndexOf(prev, tile, NumTile());
            }
            if (i >= 0) {
                PutBE32(out + n, 0);
                PutBE32(out + n + 4, w);
                PutBE32(out + n + 8, i);
                n += 12;
                continue;
            }
        }
        char* bytes = reinterpret_cast<char*>(out + n + 4);
        int length = tile ? tile->mLength : 0;
        if (!tile || GetCacheFileData(tile->mData, bytes, length) != 1) {
            // Pixels that cannot be read back are written transparent, so that the
            // record stays readable; the write then reports a failure.
            lost = tile != nullptr;
            int x, y, w, h;
            TileRect(this, t, &x, &y, &w, &h);
            length = PackClearTile(w, h, reinterpret_cast<signed char*>(bytes));
        }
        PutBE32(out + n, length);
        n += 4 + length;
    }
    if (n % 2)
        out[n++] = 0;
    PutBE32(out, n - 4);
    if (!WriteAll(file, out, n))
        return 0;
    return lost ? 0 : 1;
}

void cPackAnim::EndRawImages()
{
    nOS::cLockGuard guard(Lock());
    EndLoadPage();
}

int cPackAnim::PutRawImage(int pos, FIOFile* file, int size)
{
    nOS::cLockGuard guard(Lock());
    if (!file)
        return -1;
    unsigned char word[16];
    if (!OSReadAll(file, word, 4))
        return Damaged();
    const int kind = std::int32_t(GetBE32(word));
    // Where NewImage(pos) puts the new image.
    const int at = std::min(pos, mCount - 1) < 0 ? 0 : std::min(pos, mCount - 1) + 1;

    if (kind == kKindReference) {
        if (size < 12 || !OSReadAll(file, word, 8))
            return Damaged();
        const std::int64_t a = std::int32_t(GetBE32(word)), b = std::int32_t(GetBE32(word + 4));
        if (b < 0) {
            cPackImage* image = NewImage(pos);
            if (a <= 0 && -a <= INT_MAX)
                image->mParent = ParentAddRef(ParentFind(int(-a), int(-b)));
            return 1;
        }
        return PasteImage(this, int(a), this, at);
    }
    if (kind == kKindEmpty) {
        if (size < 20 || !OSReadAll(file, word, 16))
            return Damaged();
        return NewImage(mCount)->mId;
    }
    if (kind != kKindFull) {
        OSSeek(file, -4, 1);
        return 0;
    }

    cPackImage* image = NewImage(pos);
    if (size < 12)
        return Damaged();
    const int need = size - 4;
    // The record must hold the icon and tile count words and lie within the file.
    const long long here = OSSeek(file, 0, 1);
    const long long end = here < 0 ? -1 : OSSeek(file, 0, 2);
    if (here < 0 || end < 0 || OSSeek(file, here, 0) != here || need < 8 || need > end - here)
        return Damaged();
    int filled = 0;
    CachePage* const page = LoadPage(&filled);
    cRecordBytes in(file, need, page, filled);
    // The page filled on stays open for what is loaded next.
    struct cKeepOpen {
        cRecordBytes const& in;
        ~cKeepOpen() { SetLoadPage(in.Page(), in.Filled()); }
    } keepOpen{in};

    if (!in.Need(4))
        return Failed(in);
    const int iconBlock = std::int32_t(GetBE32(in.At()));
    in.Skip(4);
    int iconW = 0, iconH = 0;
    std::vector<char> icon;
    if (iconBlock != 0) {
        if (iconBlock < 9 || iconBlock > need - 8)
            return Damaged();
        if (!in.Need(iconBlock))
            return Failed(in);
        unsigned char const* q = in.At();
        iconW = std::int32_t(GetBE32(q));
        iconH = std::int32_t(GetBE32(q + 4));
        if (iconW < 1 || iconH < 1 || iconW > cImageLink::kIconSize || iconH > cImageLink::kIconSize)
            return Damaged();
        Pixel check[cImageLink::kIconSize * cImageLink::kIconSize];
        if (!DecompressPixel(check, q + 8, std::size_t(iconBlock - 8), iconW * iconH))
            return Damaged();
        icon.assign(q + 8, q + iconBlock);
        in.Skip(iconBlock);
    }
    if (!in.Need(4))
        return Failed(in);
    const int count = std::int32_t(GetBE32(in.At()));
    in.Skip(4);

    auto parse = [&]() -> int {
        cImageLink* link = new (std::nothrow) cImageLink(this, nullptr);
        if (!link)
            return Damaged();
        if (!link->Valid()) {
            link->Release();
            return Damaged();
        }
        ReleaseLink(image->mLink);
        image->mLink = link;
        if (count != link->NumTile()) {
            XASSERTprintf("numtile != i->Link->NumTile");
            return -1;
        }
        Pixel pixels[kTilePixels];
        signed char canon[kTileBound];
        for (int t = 0; t < count; ++t) {
            if (!in.Need(4))
                return Failed(in);
            const int length = std::int32_t(GetBE32(in.At()));
            in.Skip(4);
            if (length > 0) {
                if (length > in.Left())
                    return Damaged();
                if (!in.Need(length))
                    return Failed(in);
                // Rows must decode to the tile's size; they are kept in the packers' own
                // form, so that equal tiles keep comparing equal. Bytes already in that form
                // (what the program writes) are kept as they are, in place when they were
                // read into a cache page; others are packed again.
                int x, y, w, h;
                TileRect(this, t, &x, &y, &w, &h);
                unsigned char const* q = in.At();
                char const* bytes = reinterpret_cast<char const*>(q);
                int packed = length;
                bool opaque = false;
                const bool kept = DeepPackedAsRect(q, std::size_t(length), w, h, &opaque);
                if (!kept) {
                    std::size_t left = std::size_t(length);
                    for (int row = 0; row < h; ++row) {
                        unsigned char const* r = DecompressPixel(pixels + row * w, q, left, w);
                        if (!r)
                            return Damaged();
                        left -= std::size_t(r - q);
                        q = r;
                    }
                    packed = DeepPackRect(pixels, canon, w, h, 0);
                    bytes = reinterpret_cast<char const*>(canon);
                }
                cTileLink* tile = t > 0 ? link->Tile(t - 1) : nullptr;
                if (tile && tile->Holds(bytes, packed))
                    tile->AddRef();
                else if (!(tile = kept && in.Page() ? InPlace(in, packed, opaque) : cTileLink::Store(bytes, packed, 0)))
                    return -1;
                in.Skip(length);
                link->SetTile(t, tile);
            } else if (length == 0) {
                if (!in.Need(8))
                    return Failed(in);
                const std::int64_t back = std::int32_t(GetBE32(in.At())), index = std::int32_t(GetBE32(in.At() + 4));
                in.Skip(8);
                cPackImage const* from = back >= 0 && back <= at ? FindImage(int(at - back)) : nullptr;
                cTileLink* tile = from && from->mLink && index >= 0 && index < from->mLink->NumTile()
                                      ? from->mLink->Tile(int(index))
                                      : nullptr;
                if (!tile) {
                    XASSERTprintf("Error DuplicateTileLink");
                    return -1;
                }
                tile->AddRef();
                link->SetTile(t, tile);
            } else {
                return Damaged();
            }
        }
        if (iconBlock != 0) {
            cImageLink const* prev = image->mPrev ? image->mPrev->mLink : nullptr;
            // An icon the cache cannot store is left out: the image goes without.
            (void)link->SetIcon(icon.data(), iconBlock - 8, iconW, iconH, {prev});
        }
        if (!in.SkipRest())
            return Damaged();
        return 1;
    };
    return in.ReadBeside(parse);
}