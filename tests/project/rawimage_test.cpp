#include "project/packanim.h"

#include "core/cpuinfo.h"
#include "core/filememory.h"
#include "core/fiofile.h"
#include "core/wstring.h"
#include "formats/layericon.h"
#include "packfixture.h"
#include "formats/deeppack.h"
#include "project/imagelink.h"
#include "project/packimage.h"

#include <chrono>
#include <climits>
#include <string>
#include <thread>
#include <vector>

namespace {

using nPixel::Make;
using Bytes = std::vector<unsigned char>;
using Sequence = std::unique_ptr<cPackAnim>;

Sequence New(int w, int h)
{
    return Sequence(new cPackAnim(cWString(), w, h, 1.0));
}

void BE(Bytes& b, int v)
{
    for (int s = 24; s >= 0; s -= 8)
        b.push_back((unsigned char)((unsigned)v >> s));
}

void Append(Bytes& b, std::vector<signed char> const& v, int n)
{
    b.insert(b.end(), v.begin(), v.begin() + n);
}

Bytes Words(std::initializer_list<int> words)
{
    Bytes b;
    for (int w : words)
        BE(b, w);
    return b;
}

// The records of every image of a sequence, each as GetRawImage writes it.
std::vector<Bytes> Records(cPackAnim& s)
{
    std::vector<Bytes> out;
    for (int pos = 0; pos < s.Count(); ++pos) {
        cFileMemory mem;
        FIOFile file{&mem};
        EXPECT_EQ(s.GetRawImage(pos, &file), 1) << pos;
        mem.Close();
        out.emplace_back(mem.Data(), mem.Data() + mem.Size());
    }
    return out;
}

// Reads one record (size word first) into the sequence; the result of PutRawImage.
int Read(cPackAnim& s, Bytes const& record, long long* endPosition = nullptr)
{
    cFileMemory mem(record.data(), (long long)record.size());
    FIOFile file{&mem};
    unsigned char size[4] = {};
    if (mem.Read(size, 4) != 4)
        return -2;
    const int n = int((unsigned(size[0]) << 24) | (size[1] << 16) | (size[2] << 8) | size[3]);
    const int result = s.PutRawImage(s.Count(), &file, n);
    if (endPosition)
        *endPosition = mem.Tell();
    return result;
}

using RawImage = PackTest;

TEST_F(RawImage, FullRecordBytes)
{
    Sequence s = New(64, 64);
    Block a = NoiseBlock(64, 64, 1);
    ASSERT_TRUE(s->PutNewImage(a.get(), 0, 0));
    Block icon(FaitLayerIconSize(a.get(), 96));
    std::vector<signed char> packedIcon(DeepPackBound(96 * 96)), tile(64 * 257);
    const int iconLength = DeepPack(icon->pixels, packedIcon.data(), 96 * 96);
    const int tileLength = DeepPackRect(a->pixels, tile.data(), 64, 64, 0);

    Bytes expected = Words({0, 64, 8 + iconLength, 96, 96});
    Append(expected, packedIcon, iconLength);
    BE(expected, 1);
    BE(expected, tileLength);
    Append(expected, tile, tileLength);
    if (expected.size() % 2)
        expected.push_back(0);
    const Bytes size = Words({int(expected.size()) - 4});
    std::copy(size.begin(), size.end(), expected.begin());

    const std::vector<Bytes> records = Records(*s);
    EXPECT_EQ(records[0], expected);
}

TEST_F(RawImage, SharedPixelsWrittenAsReferences)
{
    Sequence s = New(128, 64); // two tiles
    Block ab = NoiseBlock(128, 64, 2);
    Block ac = NoiseBlock(128, 64, 3);
    for (int y = 0; y < 64; ++y)
        std::copy(ab->pixels + y * 128, ab->pixels + y * 128 + 64, ac->pixels + y * 128);
    ASSERT_TRUE(s->PutNewImage(ab.get(), 0, 0));
    s->DuplicateImage(0);
    s->DuplicateImage(1);            // an exposure held over three frames
    ASSERT_TRUE(s->PutNewImage(ac.get(), 5, 0));  // left tile unchanged from the previous frame
    s->NewImage(5);                  // an empty frame
    Sequence u = New(128, 128);
    Block flat = SolidBlock(128, 128, Make(255, 9, 9, 9));
    ASSERT_TRUE(u->PutNewImage(flat.get(), 0, 0));

    const std::vector<Bytes> r = Records(*s);
    const Bytes reference = Words({12, 2, 0, 0});
    EXPECT_EQ(r[1], reference);
    EXPECT_EQ(r[2], reference);
    Bytes empty = Words({20, 5});
    empty.resize(24, 0);
    EXPECT_EQ(r[4], empty);

    // image 3: icon block, then tile 0 as a reference to the previous image, tile 1 stored
    cImageLink const* link = s->FindImage(3)->mLink;
    const std::size_t tiles = 4 + 4 + 4 + 8 + link->IconLength();
    const Bytes count = Words({2, 0, 1, 0});
    EXPECT_TRUE(std::equal(count.begin(), count.end(), r[3].begin() + tiles)) << "tile 0: 0, w = 1, i = 0";
    const Bytes stored = Words({link->Tile(1)->mLength});
    EXPECT_TRUE(std::equal(stored.begin(), stored.end(), r[3].begin() + tiles + 16));

    // a uniform image stores its tile once and refers to it from the others
    const Bytes ur = Records(*u)[0];
    const std::size_t at = 4 + 4 + 4 + 8 + u->FindImage(0)->mLink->IconLength();
    const int length = u->FindImage(0)->mLink->Tile(0)->mLength;
    Bytes tail = Words({4, length});
    tail.insert(tail.end(), ur.begin() + at + 8, ur.begin() + at + 8 + length);
    for (int t = 1; t < 4; ++t) {
        const Bytes ref = Words({0, 0, 0});
        tail.insert(tail.end(), ref.begin(), ref.end());
    }
    if ((at + tail.size()) % 2)
        tail.push_back(0);
    EXPECT_EQ(Bytes(ur.begin() + at, ur.end()), tail);
}

TEST_F(RawImage, RoundTripKeepsPixelsAndSharing)
{
    Sequence s = New(200, 100);
    Block a = NoiseBlock(200, 100, 4), b = NoiseBlock(200, 100, 5);
    for (int y = 0; y < 64; ++y)
        std::copy(a->pixels + y * 200, a->pixels + y * 200 + 64, b->pixels + y * 200);
    ASSERT_TRUE(s->PutNewImage(a.get(), 0, 0));
    s->DuplicateImage(0);
    ASSERT_TRUE(s->PutNewImage(b.get(), 5, 0));
    s->NewImage(5);
    const std::vector<Bytes> first = Records(*s);

    Sequence t = New(200, 100);
    std::vector<Bytes> second;
    for (int round = 0; round < 2; ++round) {
        t = New(200, 100);
        for (Bytes const& rec : round ? second : first)
            EXPECT_GE(Read(*t, rec), 1);
        second = Records(*t);
    }
    EXPECT_EQ(second, first);
    ASSERT_EQ(t->Count(), 4);
    Block back(AllocBlock(200, 100));
    ASSERT_EQ(t->GetImage(back.get(), 0), 1);
    EXPECT_TRUE(SamePixels(back.get(), a.get()));
    ASSERT_EQ(t->GetImage(back.get(), 2), 1);
    EXPECT_TRUE(SamePixels(back.get(), b.get()));
    EXPECT_EQ(t->CmpImage(0, 1), 1);
    EXPECT_EQ(t->FindImage(2)->mLink->Tile(0), t->FindImage(0)->mLink->Tile(0));
    EXPECT_EQ(t->FindImage(2)->mLink->IconLength(), s->FindImage(2)->mLink->IconLength());
    EXPECT_EQ(t->FindImage(3)->mLink, nullptr);
}

// Records are read into cache pages when the cache has room for them: a record longer
// than what is left of the open page carries on in a new one. Without room they are read
// whole, as before.
TEST_F(RawImage, RecordsAcrossCachePages)
{
    for (const std::int64_t cache : {std::int64_t(1) << 30, std::int64_t(1) << 20}) {
        OpenCache(cache);
        Sequence s = New(640, 640); // about 1.6 MB a noise frame
        std::vector<Block> frames;
        for (int i = 0; i < 3; ++i) {
            frames.push_back(NoiseBlock(640, 640, unsigned(10 + i)));
            ASSERT_NE(s->PutNewImage(frames.back().get(), i, 0), 0);
        }
        const std::vector<Bytes> records = Records(*s);
        Sequence t = New(640, 640);
        for (Bytes const& rec : records)
            EXPECT_EQ(Read(*t, rec), 1);
        cPackAnim::EndRawImages();
        CacheStats st = GetCacheStats();
        EXPECT_EQ(st.mPages >= 3, cache > (1 << 20)) << cache;
        EXPECT_EQ(Records(*t), records);
        Block back(AllocBlock(640, 640));
        for (int i = 0; i < 3; ++i) {
            ASSERT_EQ(t->GetImage(back.get(), i), 1);
            EXPECT_TRUE(SamePixels(back.get(), frames[i].get())) << i;
        }
        t.reset();
        st = GetCacheStats();
        EXPECT_EQ(st.mPooledPages, st.mPages); // every page back for the next load
    }
}

// A stream over a record whose reads are slow, or fail from a given byte on.
class SlowStream : public cFileMemory {
public:
    SlowStream(Bytes const& bytes, int failAt, bool slow)
        : cFileMemory(bytes.data(), (long long)bytes.size()), mFailAt(failAt), mSlow(slow)
    {
    }
    int Read(void* buffer, int n) override
    {
        if (mSlow)
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        if (Tell() + n > mFailAt)
            return -1;
        return cFileMemory::Read(buffer, n);
    }

private:
    long long mFailAt;
    bool mSlow;
};

// Large records are read on another processor while their tiles are parsed: the same
// images come whether the parse waits for the reading thread, reads pieces itself or
// runs alone, and a read failing within a record damages that record only.
TEST_F(RawImage, RecordsReadBesideTheParse)
{
    OpenCache(std::int64_t(1) << 30);
    Sequence s = New(640, 640); // about 1.6 MB a noise frame, so records cross pages
    std::vector<Block> frames;
    for (int i = 0; i < 3; ++i) {
        frames.push_back(NoiseBlock(640, 640, unsigned(20 + i)));
        ASSERT_NE(s->PutNewImage(frames.back().get(), i, 0), 0);
    }
    const std::vector<Bytes> records = Records(*s);
    auto read = [](cPackAnim& t, Bytes const& rec, int failAt, bool slow) {
        SlowStream mem(rec, failAt, slow);
        FIOFile file{&mem};
        unsigned char size[4] = {};
        mem.Read(size, 4);
        const int n = int((unsigned(size[0]) << 24) | (size[1] << 16) | (size[2] << 8) | size[3]);
        const int result = t.PutRawImage(t.Count(), &file, n);
        if (result == 1) {
            EXPECT_EQ(mem.Tell(), (long long)rec.size()); // the record passed whole
        }
        return result;
    };
    for (const int processors : {1, 2, 4}) {
        nOS::nCPUInfo::SetFakeProcessorCount(processors);
        for (const bool slow : {false, true}) {
            Sequence t = New(640, 640);
            for (Bytes const& rec : records)
                EXPECT_EQ(read(*t, rec, INT_MAX, slow), 1) << processors << slow;
            cPackAnim::EndRawImages();
            EXPECT_EQ(Records(*t), records) << processors << slow;
            Block back(AllocBlock(640, 640));
            for (int i = 0; i < 3; ++i) {
                ASSERT_EQ(t->GetImage(back.get(), i), 1);
                EXPECT_TRUE(SamePixels(back.get(), frames[i].get())) << processors << slow << i;
            }
        }
        // Failing in the record's head, in the part read beside and past the first page.
        testing::internal::CaptureStderr();
        for (const int failAt : {100000, 900000, int(records[0].size()) - 10}) {
            Sequence t = New(640, 640);
            EXPECT_EQ(read(*t, records[0], failAt, false), -1) << processors << failAt;
            cPackAnim::EndRawImages();
        }
        testing::internal::GetCapturedStderr();
    }
    nOS::nCPUInfo::SetFakeProcessorCount(0);
}

// Transparent tiles read back are known as such, whether their bytes stay in a cache
// page or are stored on their own.
TEST_F(RawImage, TransparentTilesReadBackAsClear)
{
    for (const std::int64_t cache : {std::int64_t(1) << 30, std::int64_t(1) << 20}) {
        OpenCache(cache);
        Sequence s = New(100, 70);
        Block a = NoiseBlock(100, 70, 3);
        for (int y = 0; y < 64; ++y)
            for (int x = 64; x < 100; ++x)
                a->pixels[y * 100 + x] = 0; // tile 1 (36 x 64)
        ASSERT_NE(s->PutNewImage(a.get(), 0, 0), 0);
        Sequence t = New(100, 70);
        for (Bytes const& rec : Records(*s))
            EXPECT_EQ(Read(*t, rec), 1);
        cPackAnim::EndRawImages();
        cImageLink const* link = t->FindImage(0)->mLink;
        ASSERT_NE(link, nullptr);
        for (int i = 0; i < 4; ++i) {
            int x, y, w, h;
            TileRect(t.get(), i, &x, &y, &w, &h);
            EXPECT_EQ(link->Tile(i)->Clear(w, h), i == 1) << cache << " " << i;
        }
        Block back(AllocBlock(100, 70));
        ASSERT_EQ(t->GetImage(back.get(), 0), 1);
        EXPECT_TRUE(SamePixels(back.get(), a.get()));
    }
}

// Which tiles lay only opaque pixels is found as they are read, whether a tile's bytes
// were read before the tiles were gone through (a large cache page) or on the way.
TEST_F(RawImage, OpaqueTilesAreKnownAfterReading)
{
    for (const std::int64_t cache : {std::int64_t(1) << 30, std::int64_t(1) << 20}) {
        OpenCache(cache);
        Sequence s = New(300, 140);
        Block a = NoiseBlock(300, 140, 5);
        for (int i = 0; i < 300 * 140; ++i)
            a->pixels[i] |= 0xffu; // alpha 255
        // Tile 3 (x 192..255, y 0..63) and tile 7 (x 128..191, y 64..127) let light through.
        for (int y = 0; y < 64; ++y)
            for (int x = 192; x < 256; ++x)
                a->pixels[y * 300 + x] = Make(128, 20, 30, 40);
        a->pixels[100 * 300 + 140] = Make(254, 1, 2, 3);
        ASSERT_NE(s->PutNewImage(a.get(), 0, 0), 0);
        Sequence t = New(300, 140);
        for (Bytes const& rec : Records(*s))
            EXPECT_EQ(Read(*t, rec), 1);
        cPackAnim::EndRawImages();
        cImageLink const* link = t->FindImage(0)->mLink;
        ASSERT_NE(link, nullptr);
        for (int i = 0; i < link->NumTile(); ++i)
            EXPECT_EQ(link->Tile(i)->mOpaque, i != 3 && i != 7) << cache << " tile " << i;
        Block back(AllocBlock(300, 140));
        ASSERT_EQ(t->GetImage(back.get(), 0), 1);
        EXPECT_TRUE(SamePixels(back.get(), a.get()));
    }
}

// A tile whose bytes equal its left neighbour's shares that tile, whether the bytes stay
// in a cache page or are stored on their own; also when the neighbour is itself a
// reference to an earlier tile of the image.
TEST_F(RawImage, EqualNeighbourTilesAreShared)
{
    for (const std::int64_t cache : {std::int64_t(1) << 30, std::int64_t(1) << 20}) {
        OpenCache(cache);
        Sequence s = New(256, 1);
        const Bytes flat{0xC1, 255, 9, 8, 7}; // a repeat of 64 pixels
        Bytes rec = Words({0, 64, 0, 4});
        BE(rec, 5);
        rec.insert(rec.end(), flat.begin(), flat.end());
        Append(rec, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 12); // tile 0 of this image
        BE(rec, 5);
        rec.insert(rec.end(), flat.begin(), flat.end());
        Bytes other = flat;
        other[4] = 6;
        BE(rec, 5);
        rec.insert(rec.end(), other.begin(), other.end());
        if (rec.size() % 2)
            rec.push_back(0);
        const Bytes size = Words({int(rec.size()) - 4});
        std::copy(size.begin(), size.end(), rec.begin());
        ASSERT_EQ(Read(*s, rec), 1) << cache;
        cPackAnim::EndRawImages();
        cImageLink const* link = s->FindImage(0)->mLink;
        ASSERT_NE(link, nullptr);
        EXPECT_EQ(link->Tile(1), link->Tile(0)) << cache;
        EXPECT_EQ(link->Tile(2), link->Tile(0)) << cache;
        EXPECT_NE(link->Tile(3), link->Tile(0)) << cache;
        EXPECT_EQ(link->Tile(0)->mRefCount, 3) << cache;
        Block back(AllocBlock(256, 1));
        ASSERT_EQ(s->GetImage(back.get(), 0), 1);
        EXPECT_EQ(back->pixels[0], Make(255, 9, 8, 7));
        EXPECT_EQ(back->pixels[191], Make(255, 9, 8, 7));
        EXPECT_EQ(back->pixels[192], Make(255, 9, 8, 6));
    }
}

// Fillers and runs the packers do not make are read, and stored in the packers' form.
TEST_F(RawImage, ForeignTileBytesAreStoredCanonically)
{
    Sequence s = New(2, 1);
    const Pixel p = Make(255, 1, 2, 3);
    Bytes rec = Words({0, 64, 0, 1});
    Bytes tile{0x80, 0x00, 255, 1, 2, 3, 0x00, 255, 1, 2, 3}; // filler, two literals of one
    BE(rec, int(tile.size()));
    rec.insert(rec.end(), tile.begin(), tile.end());
    if (rec.size() % 2)
        rec.push_back(0);
    const Bytes size = Words({int(rec.size()) - 4});
    std::copy(size.begin(), size.end(), rec.begin());
    ASSERT_EQ(Read(*s, rec), 1);
    EXPECT_EQ(s->FindImage(0)->mLink->Tile(0)->mLength, 5); // FF p
    Block back(AllocBlock(2, 1));
    ASSERT_EQ(s->GetImage(back.get(), 0), 1);
    EXPECT_EQ(back->pixels[0], p);
    EXPECT_EQ(back->pixels[1], p);
}

TEST_F(RawImage, DamagedRecords)
{
    // A 128 x 64 sequence (two tiles of 64 x 64) already holding one image.
    Block a = NoiseBlock(128, 64, 6);
    std::vector<signed char> packed(64 * 257);
    const int tileLength = DeepPackRect(a->pixels, packed.data(), 64, 64, 64);
    Bytes tile(packed.begin(), packed.begin() + tileLength);
    auto full = [&](Bytes body) { // size word prepended, padded
        Bytes rec = Words({0, 64});
        rec.insert(rec.end(), body.begin(), body.end());
        if (rec.size() % 2)
            rec.push_back(0);
        const Bytes size = Words({int(rec.size()) - 4});
        std::copy(size.begin(), size.end(), rec.begin());
        return rec;
    };
    auto stored = [&](Bytes const& bytes) {
        Bytes b = Words({int(bytes.size())});
        b.insert(b.end(), bytes.begin(), bytes.end());
        return b;
    };
    auto cat = [](std::initializer_list<Bytes> parts) {
        Bytes b;
        for (Bytes const& p : parts)
            b.insert(b.end(), p.begin(), p.end());
        return b;
    };
    Bytes oversized = full(cat({Words({0, 2}), stored(tile), stored(tile)}));
    const Bytes big = Words({int(oversized.size()) + 100});
    std::copy(big.begin(), big.end(), oversized.begin());
    Bytes truncatedRows(tile.begin(), tile.end() - 7);

    struct Case {
        const char* what;
        Bytes record;
        int result;
    };
    const Case cases[] = {
        {"valid", full(cat({Words({0, 2}), stored(tile), Words({0, 0, 0})})), 1},
        {"kind word cut", Bytes{0, 0, 0, 4, 0, 0}, -1},
        {"reference cut", cat({Words({12, 2}), Bytes{0, 0, 0}}), -1},
        {"empty record cut", cat({Words({20, 5}), Bytes(10, 0)}), -1},
        {"reference past the images", Words({12, 2, 5, 0}), 0},
        {"link to no clip", Words({12, 2, -3, -7}), 1},
        {"tile count 6", full(cat({Words({0, 6}), stored(tile), stored(tile)})), -1},
        {"size beyond the file", oversized, -1},
        {"size below the words", Words({4, 64}), -1},
        {"size word of the lowest int", Words({INT_MIN, 64}), -1},
        {"icon block too small", full(cat({Words({4, 0, 0, 2}), stored(tile), stored(tile)})), -1},
        {"icon block past the record", full(cat({Words({5000, 1, 1}), stored(tile)})), -1},
        {"icon too wide", full(cat({Words({13, 200, 1}), Bytes{0, 1, 2, 3, 4}, Words({2}), stored(tile), stored(tile)})), -1},
        {"icon rows damaged", full(cat({Words({13, 2, 1}), Bytes{0x05, 1, 2, 3, 4}, Words({2}), stored(tile), stored(tile)})), -1},
        {"tile past the record", full(cat({Words({0, 2, 90000}), tile})), -1},
        {"negative tile length", full(cat({Words({0, 2, -5}), tile})), -1},
        {"tile rows damaged", full(cat({Words({0, 2}), stored(truncatedRows), stored(tile)})), -1},
        {"tile of too many pixels", full(cat({Words({0, 2}), stored(Bytes{0x85, 1, 2, 3, 4}), stored(tile)})), -1},
        {"entries missing", full(cat({Words({0, 2}), stored(tile)})), -1},
        {"reference cut short", full(cat({Words({0, 2}), stored(tile), Words({0, 0})})), -1},
        {"reference to itself", full(cat({Words({0, 2, 0, 0, 0}), stored(tile)})), -1},
        {"reference to a missing tile", full(cat({Words({0, 2}), stored(tile), Words({0, 1, 9})})), -1},
        {"reference two images back", full(cat({Words({0, 2}), stored(tile), Words({0, 2, 0})})), -1},
        {"reference before the sequence", full(cat({Words({0, 2}), stored(tile), Words({0, -1, 0})})), -1},
    };
    testing::internal::CaptureStderr();
    for (const Case& c : cases) {
        Sequence s = New(128, 64);
        ASSERT_TRUE(s->PutNewImage(a.get(), 0, 0));
        EXPECT_EQ(Read(*s, c.record), c.result) << c.what;
        Block back(AllocBlock(128, 64));
        for (int pos = 0; pos < s->Count(); ++pos)
            s->GetImage(back.get(), pos); // whatever was kept reads without harm
    }
    testing::internal::GetCapturedStderr();

    // another kind is left unread: the file is back at the kind word
    Sequence s = New(128, 64);
    long long end = 0;
    EXPECT_EQ(Read(*s, Words({12, 7, 0, 0}), &end), 0);
    EXPECT_EQ(end, 4);
    EXPECT_EQ(s->Count(), 0);
}

// A stream whose writes fail after a number of bytes.
class FailingStream : public cFileMemory {
public:
    explicit FailingStream(int room) : mRoom(room) {}
    int Write(void const* data, int n) override
    {
        if (n > mRoom)
            return -1;
        mRoom -= n;
        return cFileMemory::Write(data, n);
    }

private:
    int mRoom;
};

TEST_F(RawImage, FailedWritesAreReported)
{
    Sequence s = New(64, 64);
    Block a = NoiseBlock(64, 64, 7);
    ASSERT_TRUE(s->PutNewImage(a.get(), 0, 0));
    s->DuplicateImage(0);
    s->NewImage(5);
    for (int pos = 0; pos < 3; ++pos) {
        FailingStream stream(10);
        FIOFile file{&stream};
        EXPECT_EQ(s->GetRawImage(pos, &file), 0) << pos;
    }
    cFileMemory mem;
    FIOFile file{&mem};
    EXPECT_EQ(s->GetRawImage(3, &file), 0); // bad position: nothing written
    EXPECT_EQ(mem.Size(), 0);
}

} // namespace
