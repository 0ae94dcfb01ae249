#include "project/packanim.h"

#include "../core/filelimit.h"
#include "core/cpuinfo.h"
#include "core/memuse.h"
#include "core/wstring.h"
#include "formats/layericon.h"
#include "packfixture.h"
#include "formats/deeppack.h"
#include "project/imagelink.h"
#include "project/packimage.h"
#include "project/intern/tilelink.h"
#include "project/unpackquitbreak.h"
#include "platform/quitflag.h"
#include "raster/field.h"

#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <random>
#include <thread>
#include <vector>

namespace {

using nPixel::Make;
using Sequence = std::unique_ptr<cPackAnim>;

const Pixel kRed = Make(255, 255, 0, 0), kBlue = Make(255, 0, 0, 255), kHalf = Make(128, 64, 32, 16);

Sequence New(int w, int h)
{
    return Sequence(new cPackAnim(cWString(), w, h, 1.0));
}

cImageLink const* LinkAt(cPackAnim& s, int pos)
{
    return s.FindImage(pos)->mLink;
}

// Block with one 64x64 zone of another colour.
Block Patched(RGBABlock const* base, int zx, int zy, Pixel p)
{
    Block b(base->Duplicate());
    for (int y = zy; y < zy + 64 && y < b->height; ++y)
        for (int x = zx; x < zx + 64 && x < b->width; ++x)
            b->pixels[y * b->width + x] = p;
    return b;
}

using PackedSequence = PackTest;

TEST_F(PackedSequence, TileGeometryAndRoundTrip)
{
    Sequence s = New(100, 70);
    ASSERT_EQ(s->NumTile(), 4);
    const int expected[4][4] = {{0, 0, 64, 64}, {64, 0, 36, 64}, {0, 64, 64, 6}, {64, 64, 36, 6}};
    for (int t = 0; t < 4; ++t) {
        int x, y, w, h;
        TileRect(s.get(), t, &x, &y, &w, &h);
        EXPECT_EQ((std::vector<int>{x, y, w, h}), (std::vector<int>(expected[t], expected[t] + 4))) << t;
    }
    Block a = NoiseBlock(100, 70, 1);
    ASSERT_NE(s->PutNewImage(a.get(), 0, 0), 0);
    Block back = SolidBlock(100, 70, kBlue);
    ASSERT_EQ(s->GetImage(back.get(), 0), 1);
    EXPECT_TRUE(SamePixels(a.get(), back.get()));
    // each tile holds exactly its own packed rows
    for (int t = 0; t < 4; ++t) {
        int x, y, w, h;
        TileRect(s.get(), t, &x, &y, &w, &h);
        std::vector<signed char> packed(64 * 257);
        EXPECT_EQ(LinkAt(*s, 0)->Tile(t)->mLength,
                  DeepPackRect(a->pixels + y * 100 + x, packed.data(), w, h, 100 - w));
    }
    // a block one pixel narrower is refused and left alone
    Block narrow = SolidBlock(99, 70, kBlue);
    EXPECT_EQ(s->GetImage(narrow.get(), 0), 0);
    EXPECT_EQ(narrow->pixels[0], kBlue);
    EXPECT_EQ(s->PutImage(narrow.get(), 0, 0), 0);
    EXPECT_EQ(s->GetImage(back.get(), 1), 0);
}

// Tiles packed from transparent pixels are known as such and are not read: copied they
// come cleared, laid or handed over they change nothing, partial tiles included.
TEST_F(PackedSequence, TransparentTilesReadWithoutTheirBytes)
{
    Sequence s = New(100, 70);
    Block a = NoiseBlock(100, 70, 3);
    for (int y = 0; y < 70; ++y)
        for (int x = 0; x < 100; ++x)
            if ((x >= 64) != (y >= 64)) // tiles 1 (36 x 64) and 2 (64 x 6)
                a->pixels[y * 100 + x] = 0;
    a->pixels[69 * 100 + 99] = Make(10, 1, 2, 3); // tile 3 holds one pixel
    for (int y = 64; y < 70; ++y)
        for (int x = 64; x < 99; ++x)
            a->pixels[y * 100 + x] = 0;
    ASSERT_NE(s->PutNewImage(a.get(), 0, 0), 0);
    cImageLink const* link = LinkAt(*s, 0);
    const bool clear[4] = {false, true, true, false};
    for (int t = 0; t < 4; ++t) {
        int x, y, w, h;
        TileRect(s.get(), t, &x, &y, &w, &h);
        EXPECT_EQ(link->Tile(t)->Clear(w, h), clear[t]) << t;
    }
    EXPECT_FALSE(link->Tile(1)->Clear(64, 64)); // known for its own size only
    Block back = SolidBlock(100, 70, kBlue);
    ASSERT_EQ(s->GetImage(back.get(), 0), 1);
    EXPECT_TRUE(SamePixels(a.get(), back.get()));
    Block laid = SolidBlock(100, 70, kHalf);
    ASSERT_EQ(s->BlendImage(laid.get(), 0, 255), 1);
    for (int y = 0; y < 70; ++y)
        for (int x = 0; x < 100; ++x) {
            const Pixel want = (x >= 64) != (y >= 64) || (y >= 64 && x < 99) ? kHalf : a->pixels[y * 100 + x];
            if (want == kHalf && laid->pixels[y * 100 + x] != kHalf)
                FAIL() << "changed at " << x << ", " << y;
            if (x < 64 && y < 64 && laid->pixels[y * 100 + x] != a->pixels[y * 100 + x])
                FAIL() << "opaque pixel not laid at " << x << ", " << y;
        }
    EXPECT_NE(laid->pixels[69 * 100 + 99], kHalf);
    Block seen = SolidBlock(100, 70, kBlue);
    auto visit = [](void* data, int x, int y, int w, int h, Pixel const* px, int stride) {
        RGBABlock* b = static_cast<RGBABlock*>(data);
        for (int j = 0; j < h; ++j)
            std::copy(px + std::size_t(j) * stride, px + std::size_t(j) * stride + w, b->pixels + (y + j) * 100 + x);
    };
    ASSERT_EQ(s->VisitImage(0, visit, seen.get()), 1);
    EXPECT_TRUE(SamePixels(a.get(), seen.get()));
}

// A tile knows it lays only opaque pixels exactly when every pixel of its runs has alpha
// 255: one translucent pixel anywhere in a literal, long or short, or in a repeat clears it.
TEST_F(PackedSequence, TilesKnowWhetherTheyAreOpaque)
{
    std::mt19937 rng(5);
    for (int n : {1, 2, 7, 8, 9, 16, 17, 40, 64}) {
        for (int bad = -1; bad < n; ++bad) {
            std::vector<Pixel> row(static_cast<std::size_t>(n));
            for (int i = 0; i < n; ++i)
                row[std::size_t(i)] = Pixel(rng()) | 0xffu;
            if (n > 3 && bad == -1)
                row[1] = row[2] = row[3] = row[0]; // a repeat among the literals
            if (bad >= 0)
                row[std::size_t(bad)] &= ~Pixel(1);
            std::vector<signed char> packed(static_cast<std::size_t>(DeepPackBound(n)));
            const int length = DeepPackRect(row.data(), packed.data(), n, 1, 0);
            cTileLink* tile = cTileLink::Store(reinterpret_cast<char const*>(packed.data()), length, 0);
            ASSERT_NE(tile, nullptr);
            EXPECT_EQ(tile->mOpaque, bad < 0) << n << " " << bad;
            tile->Release();
        }
    }
}

TEST_F(PackedSequence, StoringSharesEqualTiles)
{
    Sequence s = New(192, 128); // 3 x 2 tiles
    Block a = NoiseBlock(192, 128, 2);
    ASSERT_NE(s->PutNewImage(a.get(), 0, 0), 0);
    const cAuid id0 = s->GetImageDataAuid(0);
    const int records = GetCacheStats().mRecords;

    // the same block again: nothing changes, no record is left behind
    cImageLink const* before = LinkAt(*s, 0);
    EXPECT_EQ(s->PutImage(a.get(), 0, 0), 1);
    EXPECT_EQ(LinkAt(*s, 0), before);
    EXPECT_EQ(s->GetImageDataAuid(0), id0);
    EXPECT_EQ(GetCacheStats().mRecords, records);

    // one changed tile: one new tile, the rest shared with the old link
    std::vector<cTileLink*> old;
    for (int t = 0; t < 6; ++t)
        old.push_back(before->Tile(t));
    Block b = Patched(a.get(), 64, 64, kRed);
    EXPECT_EQ(s->PutImage(b.get(), 0, 0), 1);
    EXPECT_NE(s->GetImageDataAuid(0), id0);
    for (int t = 0; t < 6; ++t)
        if (t == 4)
            EXPECT_NE(LinkAt(*s, 0)->Tile(t), old[t]);
        else
            EXPECT_EQ(LinkAt(*s, 0)->Tile(t), old[t]) << t;

    // a new image between two equal ones takes their tiles and icon
    ASSERT_TRUE(s->PutNewImage(b.get(), 0, 0));
    const int tiles = TilesInUse();
    cPackImage* mid = s->NewImage(0);
    EXPECT_EQ(s->PutImage(b.get(), 1, 0), 1);
    EXPECT_EQ(TilesInUse(), tiles);
    for (int t = 0; t < 6; ++t)
        EXPECT_EQ(mid->mLink->Tile(t), LinkAt(*s, 0)->Tile(t));
    EXPECT_EQ(s->CmpImage(0, 1), 0); // equal pixels, stored apart
}

TEST_F(PackedSequence, UniformBlockStoresOneTile)
{
    Sequence s = New(256, 128);
    const int tiles = TilesInUse();
    Block a = SolidBlock(256, 128, kHalf);
    ASSERT_NE(s->PutNewImage(a.get(), 0, 0), 0);
    EXPECT_EQ(TilesInUse(), tiles + 2); // the tile and the icon
    cTileLink* first = LinkAt(*s, 0)->Tile(0);
    for (int t = 0; t < 8; ++t)
        EXPECT_EQ(LinkAt(*s, 0)->Tile(t), first);
    EXPECT_EQ(first->mRefCount, 8);
}

TEST_F(PackedSequence, DirtyMapPacksOnlyMarkedTiles)
{
    Sequence s = New(128, 128);
    Block a = NoiseBlock(128, 128, 3);
    ASSERT_NE(s->PutNewImage(a.get(), 0, 0), 0);
    const cAuid id0 = s->GetImageDataAuid(0);
    cImageLink const* old = LinkAt(*s, 0);
    std::vector<cTileLink*> tiles{old->Tile(0), old->Tile(1), old->Tile(2), old->Tile(3)};

    // nothing marked: even a changed block is not packed; a new link with the same tiles
    Block b = Patched(a.get(), 0, 0, kRed);
    unsigned char clean[4] = {0, 0, 0, 0};
    EXPECT_EQ(s->PutImageChange(b.get(), 0, 0, clean), 1);
    EXPECT_NE(LinkAt(*s, 0), old);
    for (int t = 0; t < 4; ++t)
        EXPECT_EQ(LinkAt(*s, 0)->Tile(t), tiles[t]);
    EXPECT_EQ(s->GetImageDataAuid(0), id0);

    // the marked tile is packed, its mark cleared
    unsigned char dirty[4] = {1, 0, 0, 0};
    EXPECT_EQ(s->PutImageChange(b.get(), 0, 0, dirty), 1);
    EXPECT_EQ((std::vector<int>(dirty, dirty + 4)), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_NE(LinkAt(*s, 0)->Tile(0), tiles[0]);
    EXPECT_EQ(LinkAt(*s, 0)->Tile(3), tiles[3]);
    EXPECT_NE(s->GetImageDataAuid(0), id0);
    Block back(AllocBlock(128, 128));
    ASSERT_EQ(s->GetImage(back.get(), 0), 1);
    EXPECT_TRUE(SamePixels(back.get(), b.get()));
}

// A block wider than one group of tiles packed side by side: every tile holds its own rows,
// marked tiles in either group are repacked, and the block reads back whole.
TEST_F(PackedSequence, WideBlocksPackInGroupsOfTiles)
{
    const int w = 64 * 33 + 10, h = 70;
    Sequence s = New(w, h);
    ASSERT_EQ(s->TilesAcross(), 34);
    Block a = NoiseBlock(w, h, 4);
    ASSERT_NE(s->PutNewImage(a.get(), 0, 0), 0);
    std::vector<signed char> packed(64 * 257);
    for (int t = 0; t < s->NumTile(); ++t) {
        int x, y, tw, th;
        TileRect(s.get(), t, &x, &y, &tw, &th);
        ASSERT_EQ(LinkAt(*s, 0)->Tile(t)->mLength,
                  DeepPackRect(a->pixels + y * w + x, packed.data(), tw, th, w - tw))
            << t;
    }
    Block b = Patched(a.get(), 0, 0, kRed);
    b = Patched(b.get(), 20 * 64, 64, kHalf);
    b = Patched(b.get(), 33 * 64, 0, kBlue);
    std::vector<unsigned char> dirty(std::size_t(s->NumTile()), 0);
    dirty[0] = dirty[34 + 20] = dirty[33] = 1;
    cTileLink* kept = LinkAt(*s, 0)->Tile(5);
    EXPECT_EQ(s->PutImageChange(b.get(), 0, 0, dirty.data()), 1);
    EXPECT_EQ(LinkAt(*s, 0)->Tile(5), kept);
    Block back = SolidBlock(w, h, kBlue);
    ASSERT_EQ(s->GetImage(back.get(), 0), 1);
    EXPECT_TRUE(SamePixels(back.get(), b.get()));
}

TEST_F(PackedSequence, ImageListOperations)
{
    Sequence s = New(64, 64);
    Block r = SolidBlock(64, 64, kRed), b = SolidBlock(64, 64, kBlue);
    s->NewImage(-1);
    EXPECT_EQ(s->Count(), 1);
    const int red = s->PutNewImage(r.get(), 5, 0); // appends
    const int blue = s->PutNewImage(b.get(), 1, 0);
    EXPECT_EQ(s->GetImagePos(red), 1);
    EXPECT_EQ(s->GetImagePos(blue), 2);
    cPackImage* inserted = s->NewImage(0); // after position 0
    EXPECT_EQ(s->GetImagePos(inserted->mId), 1);
    EXPECT_EQ(s->GetImagePos(12345678), -1);
    EXPECT_EQ(s->CmpImage(0, 1), 1); // two empty images

    // duplicate keeps the data identifier, paste does not, swap exchanges both
    EXPECT_EQ(s->DuplicateImage(2), 1);
    EXPECT_EQ(s->GetImageDataAuid(3), s->GetImageDataAuid(2));
    EXPECT_NE(s->GetImageAuid(3), s->GetImageAuid(2));
    EXPECT_EQ(s->CmpImage(2, 3), 1);
    Sequence other = New(64, 64);
    const int pasted = cPackAnim::PasteImage(s.get(), 4, other.get(), 0);
    EXPECT_EQ(other->GetImageID(0), pasted);
    EXPECT_NE(other->GetImageDataAuid(0), s->GetImageDataAuid(4));
    cPackAnim::PasteImage(s.get(), 2, other.get(), 0);
    EXPECT_EQ(other->GetImageID(1), pasted);
    const cAuid a2 = s->GetImageAuid(2), d2 = s->GetImageDataAuid(2), d4 = s->GetImageDataAuid(4);
    EXPECT_EQ(cPackAnim::SwapImage(s.get(), 2, s.get(), 4), 1);
    EXPECT_EQ(s->GetImageAuid(4), a2);
    EXPECT_EQ(s->GetImageDataAuid(4), d2);
    EXPECT_EQ(s->GetImageDataAuid(2), d4);
    Block back(AllocBlock(64, 64));
    s->GetImage(back.get(), 2);
    EXPECT_EQ(back->pixels[0], kBlue);

    // size mismatches and bad positions change nothing
    Sequence wide = New(65, 64);
    EXPECT_EQ(cPackAnim::PasteImage(s.get(), 0, wide.get(), 0), 0);
    EXPECT_EQ(cPackAnim::SwapImage(s.get(), 0, wide.get(), 0), 0);
    EXPECT_EQ(s->RemoveImage(9), 0);
    EXPECT_EQ(s->DuplicateImage(-1), 0);
    EXPECT_EQ(s->CmpImage(0, 9), 0);
    EXPECT_EQ(s->GetImageID(9), 0);
    EXPECT_FALSE(s->GetImageAuid(9).Valid());
    EXPECT_EQ(s->Count(), 5);
    EXPECT_EQ(s->RemoveImage(0), 1);
    EXPECT_EQ(s->Count(), 4);
    EXPECT_EQ(s->GetImagePos(blue), 1); // ids move with a swap
}

TEST_F(PackedSequence, ClonesShareAndOutliveEachOther)
{
    Sequence s = New(130, 70);
    Block a = NoiseBlock(130, 70, 4);
    ASSERT_TRUE(s->PutNewImage(a.get(), 0, 0));
    ASSERT_TRUE(s->PutNewImage(nullptr, 1, 0));
    const int tiles = TilesInUse();
    Sequence copy(s->Clone());
    EXPECT_EQ(TilesInUse(), tiles);
    EXPECT_EQ(copy->Count(), 2);
    EXPECT_EQ(copy->GetImageDataAuid(0), s->GetImageDataAuid(0));
    EXPECT_NE(copy->GetImageID(0), s->GetImageID(0));
    s.reset();
    Block back(AllocBlock(130, 70));
    ASSERT_EQ(copy->GetImage(back.get(), 0), 1);
    EXPECT_TRUE(SamePixels(back.get(), a.get()));
    back->Fill(kRed);
    EXPECT_EQ(copy->GetImage(back.get(), 1), 1); // empty image: cleared
    EXPECT_EQ(back->pixels[0], 0u);
}

TEST_F(PackedSequence, MemoryEstimateDividesSharedTiles)
{
    Sequence s = New(64, 64);
    Block a = NoiseBlock(64, 64, 5);
    ASSERT_TRUE(s->PutNewImage(a.get(), 0, 0));
    s->DuplicateImage(0);           // the link is shared by two images
    ASSERT_TRUE(s->PutNewImage(a.get(), 5, 0));  // a second link on the same tile
    const int length = LinkAt(*s, 0)->Tile(0)->mLength;
    ASSERT_EQ(LinkAt(*s, 0)->Tile(0), LinkAt(*s, 2)->Tile(0));
    EXPECT_EQ(s->StatImage(0), std::int64_t(length / 2) / 2);
    EXPECT_EQ(s->StatImage(2), std::int64_t(length / 2));
    // all images: 2 x (L/2)/2 + L/2, truncated once
    EXPECT_EQ(s->StatImage(-1), std::int64_t(2 * (double(length / 2) / 2) + length / 2));
    EXPECT_EQ(s->StatImage(3), 0);
}

TEST_F(PackedSequence, BlendLaysImageOverBlock)
{
    Sequence s = New(70, 64);
    Block a = SolidBlock(70, 64, 0);
    for (int x = 0; x < 35; ++x)
        for (int y = 0; y < 64; ++y)
            a->pixels[y * 70 + x] = y % 2 ? kRed : kHalf;
    ASSERT_TRUE(s->PutNewImage(a.get(), 0, 0));
    Block dst = SolidBlock(70, 64, kBlue);
    ASSERT_EQ(s->BlendImage(dst.get(), 0, 256), 1);
    EXPECT_EQ(dst->pixels[70 + 3], kRed);           // opaque: copied
    EXPECT_EQ(dst->pixels[69], kBlue);              // transparent: untouched
    EXPECT_EQ(nPixel::Alpha(dst->pixels[0]), 255u); // half over opaque
    Block clear = SolidBlock(70, 64, 0);
    ASSERT_EQ(s->BlendImage(clear.get(), 0, 128), 1);
    EXPECT_EQ(clear->pixels[70], Make(127, 127, 0, 0)); // (x * 128) >> 8 onto transparent
}

// Tiles read by groups over the processors give the pixels of tiles read one at a time, for
// copies and blends, on a drawn, a noisy and a flat frame whose edge tiles are cut.
TEST_F(PackedSequence, GroupedParallelReadsMatchSingleTileReads)
{
    const int w = 64 * 21 + 37, h = 64 * 9 + 5;
    Block drawn = SolidBlock(w, h, 0);
    for (int y = 40; y < h - 30; ++y)
        for (int x = 100 + y / 3; x < w - 200; ++x) {
            const unsigned k = unsigned(x / 16 + y / 16) % 7, a = 96 + 20 * k;
            drawn->pixels[y * w + x] = Make(a, a * (k + 1) / 8, a / 2, a * (7 - k) / 8);
        }
    Block noisy = NoiseBlock(w, h, 11);
    Block flat = SolidBlock(w, h, kHalf);
    Block under = NoiseBlock(w, h, 12);
    for (int i = 0; i < w * h; i += 3)
        under->pixels[i] = Make(100, 50, 40, 30);
    struct Case {
        char const* name;
        RGBABlock const* frame;
    } const cases[] = {{"drawn", drawn.get()}, {"noisy", noisy.get()}, {"flat", flat.get()}};
    nOS::nCPUInfo::SetFakeProcessorCount(4);
    for (Case const& c : cases) {
        Sequence s = New(w, h);
        ASSERT_NE(s->PutNewImage(c.frame, 0, 0), 0) << c.name;
        Block single[3], grouped[3];
        for (int way = 0; way < 2; ++way) {
            SetSingleTileReads(way == 0);
            Block* out = way == 0 ? single : grouped;
            out[0] = SolidBlock(w, h, kBlue);
            EXPECT_EQ(s->GetImage(out[0].get(), 0), 1) << c.name;
            const int densities[2] = {255, 100};
            for (int d = 0; d < 2; ++d) {
                out[1 + d] = Block(under->Duplicate());
                EXPECT_EQ(s->BlendImage(out[1 + d].get(), 0, densities[d]), 1) << c.name;
            }
        }
        SetSingleTileReads(false);
        // A visit hands every pixel over once, as read.
        struct cCover {
            RGBABlock* block;
            std::vector<std::atomic<int>>* seen;
        };
        Block visited = SolidBlock(w, h, kRed);
        std::vector<std::atomic<int>> seen(std::size_t(w) * h);
        cCover cover{visited.get(), &seen};
        auto take = [](void* data, int x, int y, int rw, int rh, Pixel const* px, int stride) {
            cCover& cv = *static_cast<cCover*>(data);
            for (int r = 0; r < rh; ++r)
                for (int i = 0; i < rw; ++i) {
                    const std::size_t at = std::size_t(y + r) * cv.block->width + x + i;
                    cv.block->pixels[at] = px[r * stride + i];
                    ++(*cv.seen)[at];
                }
        };
        EXPECT_EQ(s->VisitImage(0, take, &cover), 1) << c.name;
        EXPECT_TRUE(SamePixels(visited.get(), c.frame)) << c.name;
        EXPECT_TRUE(std::all_of(seen.begin(), seen.end(), [](std::atomic<int> const& n) { return n == 1; }))
            << c.name;
        EXPECT_EQ(s->VisitImage(3, take, &cover), 0) << c.name;
        EXPECT_TRUE(SamePixels(single[0].get(), c.frame)) << c.name;
        for (int k = 0; k < 3; ++k)
            EXPECT_TRUE(SamePixels(single[k].get(), grouped[k].get())) << c.name << " " << k;
        EXPECT_FALSE(SamePixels(grouped[2].get(), under.get())) << c.name;
    }
    nOS::nCPUInfo::SetFakeProcessorCount(0);
}

TEST_F(PackedSequence, IconsDrawnAtTheirSizeOrResampled)
{
    Sequence s = New(1920, 1080);
    Block a = NoiseBlock(1920, 1080, 6);
    ASSERT_TRUE(s->PutNewImage(a.get(), 0, 0));
    EXPECT_EQ(LinkAt(*s, 0)->IconWidth(), 96);
    EXPECT_EQ(LinkAt(*s, 0)->IconHeight(), 54);
    Block expected(FaitLayerIconSize(a.get(), 96));
    Block icon = SolidBlock(96, 54, kRed);
    EXPECT_EQ(s->GetIcon(0, icon.get()), icon.get());
    EXPECT_TRUE(SamePixels(icon.get(), expected.get()));
    Block small(AllocBlock(48, 27)), resampled(AllocBlock(48, 27));
    nField::Blit(expected.get(), nField::kFrame, resampled.get(), nField::kFrame);
    s->GetIcon(0, small.get());
    EXPECT_TRUE(SamePixels(small.get(), resampled.get()));
    s->GetIcon(7, small.get()); // bad position: cleared
    EXPECT_EQ(small->pixels[0], 0u);
}

// Frames of 1920 x 1080: identical ones cost the tiles of one, a changed zone one tile.
// The memory-use total holds the cache's disk table (12 bytes a block) and record
// slabs; the cache's own counts give the blocks and records.
TEST_F(PackedSequence, IdenticalFramesCostOneFrame)
{
    Block frame = NoiseBlock(1920, 1080, 7);
    Block changed = Patched(frame.get(), 640, 512, kRed);
    auto usedBlocks = [] {
        const CacheStats c = GetCacheStats();
        return c.mDiskBlocks - c.mFreeBlocks;
    };
    const std::int64_t start = AddUseMem(0);
    const int blocks0 = usedBlocks(), records0 = GetCacheStats().mRecords;
    Sequence s = New(1920, 1080);
    ASSERT_NE(s->PutNewImage(frame.get(), 0, 0), 0);
    const std::int64_t one = AddUseMem(0) - start;
    const int blocksOne = usedBlocks() - blocks0, recordsOne = GetCacheStats().mRecords - records0;
    EXPECT_GE(blocksOne * 2048, 1920 * 1080 * 4); // noise packs to more than its pixels
    EXPECT_EQ(recordsOne, s->NumTile() + 1);      // every tile and the icon
    for (int i = 1; i < 1000; ++i)
        ASSERT_NE(s->PutNewImage(frame.get(), i, 0), 0);
    const std::int64_t thousand = AddUseMem(0) - start;
    EXPECT_EQ(usedBlocks() - blocks0, blocksOne);
    EXPECT_EQ(GetCacheStats().mRecords - records0, recordsOne);
    EXPECT_LE(thousand, one + (1 << 20)) << "one frame " << one << ", 1000 frames " << thousand;

    ASSERT_NE(s->PutNewImage(changed.get(), 1000, 0), 0);
    const int zone = 8 * 30 + 10;
    const int tileBlocks = (LinkAt(*s, 1000)->Tile(zone)->mLength + 2047) / 2048;
    const int iconBlocks = (LinkAt(*s, 1000)->IconLength() + 2047) / 2048;
    EXPECT_NE(LinkAt(*s, 1000)->Tile(zone), LinkAt(*s, 999)->Tile(zone));
    EXPECT_EQ(usedBlocks() - blocks0, blocksOne + tileBlocks + iconBlocks); // the zone's tile, a new icon
    EXPECT_EQ(GetCacheStats().mRecords - records0, recordsOne + 2);
    EXPECT_LE(AddUseMem(0) - start, thousand + (1 << 20));
    Block back(AllocBlock(1920, 1080));
    ASSERT_EQ(s->GetImage(back.get(), 1000), 1);
    EXPECT_TRUE(SamePixels(back.get(), changed.get()));
    ASSERT_EQ(s->GetImage(back.get(), 999), 1);
    EXPECT_TRUE(SamePixels(back.get(), frame.get()));
}

// The cache cannot store: the store is refused as a whole and the image keeps its pixels.
TEST_F(PackedSequence, FailedStoreLeavesImageAsItWas)
{
    // A cache file that cannot grow keeps every record in memory, readable after it closes.
    Sequence s = New(128, 64);
    Block a = NoiseBlock(128, 64, 8), b = NoiseBlock(128, 64, 9);
    int stored;
    {
        FileSizeLimit none(0);
        stored = s->PutNewImage(a.get(), 0, 0);
    }
    ASSERT_NE(stored, 0);
    EXPECT_GT(GetCacheStats().mMemoryRecords, 0);

    const cAuid id0 = s->GetImageDataAuid(0);
    cImageLink const* link = LinkAt(*s, 0);
    const int tiles = TilesInUse();
    FreeCacheFile(); // nothing new can be stored
    EXPECT_EQ(s->PutImage(b.get(), 0, 0), 0);
    unsigned char dirty[2] = {1, 1};
    EXPECT_EQ(s->PutImageChange(b.get(), 0, 0, dirty), 0);
    EXPECT_EQ(dirty[0], 1);
    EXPECT_EQ(s->PutNewImage(b.get(), 1, 0), 0);
    EXPECT_EQ(s->Count(), 2); // the empty image stays
    EXPECT_EQ(TilesInUse(), tiles);
    EXPECT_EQ(LinkAt(*s, 0), link);
    EXPECT_EQ(s->GetImageDataAuid(0), id0);
    Block back(AllocBlock(128, 64));
    ASSERT_EQ(s->GetImage(back.get(), 0), 1);
    EXPECT_TRUE(SamePixels(back.get(), a.get()));
}

// Tiles whose bytes cannot be read back are cleared, never left stale.
TEST_F(PackedSequence, UnreadableTilesAreClearedAndReported)
{
    Sequence s = New(300, 200);
    Block a = NoiseBlock(300, 200, 10);
    ASSERT_NE(s->PutNewImage(a.get(), 0, 0), 0);
    FreeCacheFile(); // the bytes are gone
    Block back = SolidBlock(300, 200, kBlue);
    EXPECT_EQ(s->GetImage(back.get(), 0), 0);
    Block cleared = SolidBlock(300, 200, 0);
    EXPECT_TRUE(SamePixels(back.get(), cleared.get()));
    Block over = SolidBlock(300, 200, kBlue);
    EXPECT_EQ(s->BlendImage(over.get(), 0, 256), 0);
}

// A pending quit cuts a page read short only where a quit may: there the block
// comes cleared and the read says it is not whole; elsewhere it reads whole.
TEST_F(PackedSequence, APendingQuitCutsShortOnlyTheReadsThatAllowIt)
{
    Sequence s = New(300, 200);
    Block a = NoiseBlock(300, 200, 11);
    ASSERT_NE(s->PutNewImage(a.get(), 0, 0), 0);
    RaiseQuitSignal();
    Block whole = SolidBlock(300, 200, kBlue);
    int const wholeRead = s->GetImage(whole.get(), 0);
    Block cut = SolidBlock(300, 200, kBlue);
    int cutRead;
    {
        cUnpackQuitBreak quitBreaks;
        cutRead = s->GetImage(cut.get(), 0);
    }
    TakeQuitSignalFlag();
    EXPECT_EQ(wholeRead, 1);
    EXPECT_TRUE(SamePixels(whole.get(), a.get()));
    EXPECT_EQ(cutRead, 0);
    EXPECT_TRUE(SamePixels(cut.get(), SolidBlock(300, 200, 0).get()));
    // Without the quit the same read is whole.
    {
        cUnpackQuitBreak quitBreaks;
        EXPECT_EQ(s->GetImage(cut.get(), 0), 1);
    }
    EXPECT_TRUE(SamePixels(cut.get(), a.get()));
}

// Readers on other threads see whole images while the interface thread stores them.
TEST_F(PackedSequence, ReadersSeeWholeImages)
{
    Sequence s = New(200, 130);
    Block r = SolidBlock(200, 130, kRed), b = SolidBlock(200, 130, kBlue);
    ASSERT_TRUE(s->PutNewImage(r.get(), 0, 0));
    std::atomic<bool> stop{false};
    std::atomic<int> torn{0}, reads{0};
    std::thread reader([&] {
        Block back(AllocBlock(200, 130));
        while (!stop) {
            if (s->GetImage(back.get(), 0) != 1)
                ++torn;
            const Pixel first = back->pixels[0];
            for (int i = 0; i < 200 * 130; ++i)
                if (back->pixels[i] != first) {
                    ++torn;
                    break;
                }
            ++reads;
        }
    });
    for (int i = 0; i < 300 || reads < 50; ++i)
        ASSERT_TRUE(s->PutImage(i % 2 ? r.get() : b.get(), 0, 0));
    stop = true;
    reader.join();
    EXPECT_EQ(torn, 0);
}

} // namespace
