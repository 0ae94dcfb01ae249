// ByteRun1, icons and thumbnails, DEEP stills, Fibonacci-delta bodies and DEEP movies.
#include "formats/bytepack.h"
#include "formats/deep.h"
#include "formats/deeppack.h"
#include "formats/deepmovie.h"
#include "formats/fibo.h"
#include "formats/filereader.h"
#include "formats/layericonratio.h"
#include "raster/rgbablock.h"

#include "../core/tempfolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// The blocks come from AllocBlock, so they go back through rgbablock_free and not through delete.
// unique_ptr skips the deleter when it holds null, so an empty Block never reaches it.
struct BlockFree {
    void operator()(RGBABlock* b) const { rgbablock_free(b); }
};
using Block = std::unique_ptr<RGBABlock, BlockFree>;

using Bytes = std::vector<int>;

// Bytes holds ints so that count bytes can be written with their sign: a packed 0xfe is compared
// as -2. Only the first n bytes of the output buffer are handed back; the spare room behind them
// is dropped.
Bytes Pack(Bytes const& in)
{
    std::vector<unsigned char> src(in.begin(), in.end()), out(2 * in.size() + 8);
    int const n = BytePack(src.data(), out.data(), int(src.size()));
    Bytes r;
    for (int i = 0; i < n; ++i)
        r.push_back(int(static_cast<signed char>(out[std::size_t(i)])));
    return r;
}

// Reads four bytes from at without looking at the length of s, so at + 4 must not pass its end. An
// npos from Chunk must be caught before it is used here.
std::uint32_t BE32(std::string const& s, std::size_t at)
{
    return GetBE32(reinterpret_cast<std::uint8_t const*>(s.data() + at));
}

// The offset of a chunk's id, npos when absent.
std::size_t Chunk(std::string const& file, char const* id)
{
    // The walk starts behind the 12 bytes of "FORM", its size and the form type. It trusts each
    // stored size to reach the next id.
    std::size_t at = 12;
    while (at + 8 <= file.size()) {
        if (file.compare(at, 4, id) == 0)
            return at;
        std::uint32_t const n = BE32(file, at + 4);
        // A chunk of odd length is followed by a pad byte that its size does not count. A chunk of
        // 13 bytes moves on by 8 + 13 + 1 = 22; without the last term all later ids would be
        // looked for one byte too early.
        at += 8 + n + (n & 1);
    }
    return std::string::npos;
}

// Premultiplied pixels of every alpha, colours within alpha.
Block Noise(int w, int h, unsigned seed)
{
    Block b(AllocBlock(w, h));
    std::mt19937 rng(seed);
    for (int i = 0; i < w * h; ++i) {
        // About a quarter of the pixels are forced to alpha 255, which plain random bytes would
        // seldom give. The colours are taken modulo a + 1, so alpha 0 gives colours of 0. The
        // order in which the three rng() arguments run is left to the compiler, so tests compare
        // with the block itself and not with fixed colours.
        unsigned const a = rng() % 4 == 0 ? 255 : rng() & 255;
        b->pixels[i] = nPixel::Make(a, rng() % (a + 1), rng() % (a + 1), rng() % (a + 1));
    }
    return b;
}

bool Same(RGBABlock const* a, RGBABlock const* b)
{
    // The sizes are compared first, so memcmp reads the same number of pixels from both blocks.
    // The rows are taken as lying one after another with no gap, and the alpha bytes count as well
    // as the colours.
    return a->width == b->width && a->height == b->height
           && std::memcmp(a->pixels, b->pixels, sizeof(Pixel) * std::size_t(a->width) * std::size_t(a->height)) == 0;
}

// A movie of the one frame written at path.
void WriteOneFrameMovie(std::string const& path, RGBABlock const* frame, double rate)
{
    // A failing ASSERT leaves only this function, not the test that called it. Callers therefore
    // wrap the call in ASSERT_NO_FATAL_FAILURE, or they would go on to read a file that was never
    // finished.
    void* movie = DeepCreateMovie(path.c_str(), frame, rate);
    ASSERT_NE(movie, nullptr);
    EXPECT_EQ(DeepMoviePutFrame(movie, frame), 1);
    EXPECT_EQ(DeepCloseWriteMovie(movie), 1);
}

} // namespace

TEST(ByteRun1, PacksAsTheIffWritersDo)
{
    int const A = 65, B = 66, C = 67;
    struct Case {
        Bytes in, out;
    };
    // A pair at the start of a record becomes a run, so A A B gives -1 A and then the literal 0 B.
    // A pair behind other bytes stays in the literal, as in 3 A B C C; it takes three equal bytes
    // to end that literal and start a run.
    std::vector<Case> cases = {
        {{A}, {0, A}},
        {{A, A, B}, {-1, A, 0, B}},
        {{A, B, C, C, C}, {1, A, B, -2, C}},
        {{A, B, C, C}, {3, A, B, C, C}},
    };
    for (auto const& c : cases)
        EXPECT_EQ(Pack(c.in), c.out);
    // A record covers at most 126 bytes. 127 distinct bytes give a literal of 126 (count 125) and
    // one of a single byte (count 0), 1 + 126 + 1 + 1 = 129 in all. 300 equal bytes split as 126 +
    // 126 + 48, with counts -125, -125 and -47; the one byte left over from 127 is coded as a
    // literal.
    Bytes distinct, equal127(127, A), equal300(300, A);
    for (int i = 0; i < 127; ++i)
        distinct.push_back(i);
    Bytes p = Pack(distinct);
    ASSERT_EQ(p.size(), 129u);
    EXPECT_EQ(p[0], 125);
    EXPECT_EQ(p[127], 0);
    EXPECT_EQ(Pack(equal127), (Bytes{-125, A, 0, A}));
    EXPECT_EQ(Pack(equal300), (Bytes{-125, A, -125, A, -47, A}));
}

namespace {

// The packer one byte at a time, as first written: the skipping packer must give its bytes.
int PackByteByByte(const unsigned char* row, unsigned char* out, int count)
{
    // Must come before row[0] is read: the length 0 case passes the data() of an empty vector,
    // which may be null.
    if (count < 1)
        return 0;
    int put = 0;
    auto literal = [&](const unsigned char* b, int n) {
        out[put++] = static_cast<unsigned char>(n - 1);
        std::memcpy(out + put, b, std::size_t(n));
        put += n;
    };
    // A run is at least 2 and at most 126 bytes long, so its count lies between -1 and -125. It
    // never becomes -128, which the unpacker skips as a record without data.
    auto run = [&](unsigned char c, int n) {
        out[put++] = static_cast<unsigned char>(1 - n);
        out[put++] = c;
    };
    // start is where the open record begins in row and nbuf is its length, the current byte
    // included. rstart is the offset inside the record where the latest stretch of equal bytes
    // begins. While inRun is true rstart is 0, because whatever stood before the run has been
    // written out.
    int start = 0, nbuf = 1, rstart = 0;
    bool inRun = false;
    unsigned char prev = row[0];
    for (int i = 1; i < count; ++i) {
        unsigned char const c = row[i];
        ++nbuf;
        if (!inRun) {
            // At 127 buffered bytes the first 126 are written and the current byte opens a new
            // record. A stretch of equal bytes that crosses this point is cut, and its part behind
            // the cut is counted afresh.
            if (nbuf > 126) {
                literal(row + start, nbuf - 1);
                start = i, nbuf = 1, rstart = 0;
            } else if (c == prev) {
                // nbuf - rstart is the length of the equal stretch including c. For A B C C C the
                // third C gives 5 - 2 = 3, so the literal A B is written, start moves to the first
                // C, and nbuf becomes 3 with the run open.
                if (nbuf - rstart >= 3) {
                    if (rstart > 0) {
                        literal(row + start, rstart);
                        start += rstart, nbuf -= rstart, rstart = 0;
                    }
                    inRun = true;
                } else if (rstart == 0) {
                    inRun = true;
                }
            } else {
                rstart = nbuf - 1;
            }
        } else if (c != prev || nbuf - rstart > 126) {
            // nbuf already counts c, which is not part of this run, hence the -1. When the limit
            // ends the run c may equal prev; it still opens the next record, which can become a
            // run again with the following byte.
            run(prev, nbuf - 1 - rstart);
            start = i, nbuf = 1, rstart = 0, inRun = false;
        }
        prev = c;
    }
    // A record of at least one byte is open here, since each flush in the loop leaves the current
    // byte unwritten. A closing pair behind a literal has not set inRun and goes out as part of
    // the literal.
    if (inRun)
        run(prev, nbuf - rstart);
    else
        literal(row + start, nbuf);
    return put;
}

} // namespace

// Rows of every length 0 .. 700 made of runs and literals of random lengths (around the
// 126-byte record limits too) pack to exactly the bytes of the byte-by-byte packer.
TEST(ByteRun1, SkippingPackerGivesTheSameBytes)
{
    std::mt19937 rng(5);
    for (int n = 0; n <= 700; ++n) {
        std::vector<unsigned char> row;
        while (int(row.size()) < n) {
            // Kind 0 gives random bytes, kind 1 counts up from 0, and kinds 2 and 3 repeat one
            // value, with kind 3 up to 300 long to pass the record limit. With three possible
            // values for c, neighbouring stretches often join into a longer run.
            const int kind = int(rng() % 4);
            const int len = int(rng() % (kind == 3 ? 300 : 20)) + 1;
            const unsigned char c = static_cast<unsigned char>(rng() % 3);
            for (int k = 0; k < len && int(row.size()) < n; ++k)
                row.push_back(kind == 0 ? static_cast<unsigned char>(rng()) : kind == 1 ? static_cast<unsigned char>(k) : c);
        }
        std::vector<unsigned char> want(2 * std::size_t(n) + 8), got(2 * std::size_t(n) + 8);
        const int a = PackByteByByte(row.data(), want.data(), n);
        const int b = BytePack(row.data(), got.data(), n);
        ASSERT_EQ(b, a) << "length " << n;
        ASSERT_TRUE(std::equal(want.begin(), want.begin() + a, got.begin())) << "length " << n;
        // The worst case is one count byte for every 126 bytes begun. For n = 127 this is 127 +
        // 252 / 126 = 129, the size of the packed distinct bytes above; for n = 0 it is 0.
        ASSERT_LE(b, n + (n + 125) / 126);
    }
}

TEST(ByteRun1, UnpacksRowByRowAndCutsAtTheCount)
{
    // Random rows packed one by one come back through the chained unpacker and from a file.
    std::mt19937 rng(7);
    std::vector<std::vector<unsigned char>> rows;
    std::vector<unsigned char> packed;
    for (int r = 0; r < 20; ++r) {
        std::vector<unsigned char> row(std::size_t(1 + rng() % 400));
        for (auto& v : row)
            v = rng() % 3 ? (unsigned char)(rng() % 4) : (unsigned char)rng();
        std::vector<unsigned char> out(2 * row.size() + 4);
        int const n = BytePack(row.data(), out.data(), int(row.size()));
        packed.insert(packed.end(), out.begin(), out.begin() + n);
        rows.push_back(row);
    }
    auto const* in = reinterpret_cast<signed char const*>(packed.data());
    auto const* end = in + packed.size();
    TempFolder folder;
    folder.WriteFile("rows", std::string(packed.begin(), packed.end()));
    int fd = ::open((folder / "rows").c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    // Rows are packed separately, so no record crosses from one to the next. zdecrunch returns
    // where the next row starts, and filedecrunch has to go on from where its last call stopped,
    // since nothing seeks between the calls. One byte too many or too few in either would spoil
    // all later rows.
    for (auto const& row : rows) {
        std::vector<unsigned char> a(row.size()), b(row.size());
        in = zdecrunch(in, end, a.data(), int(row.size()));
        ASSERT_NE(in, nullptr);
        EXPECT_EQ(a, row);
        ASSERT_EQ(filedecrunch(fd, b.data(), int(row.size())), 1);
        EXPECT_EQ(b, row);
    }
    EXPECT_EQ(in, end);
    std::vector<unsigned char> more(1);
    EXPECT_EQ(filedecrunch(fd, more.data(), 1), -1);
    ::close(fd);

    // A record passing the count is cut; -128 is skipped; data that ends early fails.
    signed char const data[] = {-128, 4, 1, 2, 3, 4, 5, -3, 9};
    // Count 4 announces five bytes but only 1, 2, 3 fit. The returned pointer stands right behind
    // the 3, at index 5, and not at the end of the record. With room for 20 the data gives 5 bytes
    // and then a run of 4, so 9 in all, and the result is null.
    unsigned char row[3] = {};
    EXPECT_EQ(zdecrunch(data, data + sizeof data, row, 3), data + 5);
    EXPECT_EQ(row[2], 3);
    unsigned char big[20];
    EXPECT_EQ(zdecrunch(data, data + sizeof data, big, 20), nullptr);
}

TEST(LayerIcon, FitsIntoTheSquare)
{
    // The longer side takes the full size and the other follows: 480 * 128 / 640 = 96. Small
    // images are enlarged, a ratio of 2.0 halves the width of a square one, and 200 x 10 gives
    // 3.2, cut to 3. No side goes below 1, so 1000 x 1 and size 0 still give an icon.
    struct Case {
        int w, h, size;
        double ratio;
        int iw, ih;
    } const cases[] = {
        {640, 480, 128, 1.0, 128, 96}, {480, 640, 128, 1.0, 96, 128}, {50, 50, 128, 1.0, 128, 128},
        {1000, 1, 64, 1.0, 64, 1},     {100, 100, 100, 2.0, 50, 100}, {30, 20, 0, 1.0, 1, 1},
        {200, 10, 64, 1.0, 64, 3},
    };
    for (auto const& c : cases) {
        Block src(AllocBlock(c.w, c.h));
        // With a single colour any way of averaging must give that same colour, so the check of
        // pixel 0 does not hang on the scaling method.
        src->Fill(nPixel::Make(255, 10, 20, 30));
        Block icon(FaitLayerIconSizeRatio(src.get(), c.size, c.ratio, true));
        ASSERT_TRUE(icon);
        EXPECT_EQ(icon->width, c.iw) << c.w << "x" << c.h;
        EXPECT_EQ(icon->height, c.ih) << c.w << "x" << c.h;
        EXPECT_EQ(icon->pixels[0], nPixel::Make(255, 10, 20, 30));
    }
    EXPECT_EQ(FaitLayerIconSize(nullptr, 64), nullptr);
}

TEST(DeepStill, OnePixelFileByteByByte)
{
    TempFolder folder;
    Block image(AllocBlock(1, 1));
    image->pixels[0] = nPixel::Make(200, 10, 20, 30);
    ASSERT_EQ(SauveDeep((folder / "one.deep").c_str(), image.get()), 0);
    std::string const f = folder.ReadFile("one.deep");
    EXPECT_EQ(f.compare(0, 4, "FORM"), 0);
    EXPECT_EQ(BE32(f, 4), f.size() - 8);
    EXPECT_EQ(f.compare(8, 8, "DEEPDGBL"), 0);
    std::size_t const xs = Chunk(f, "XS24");
    ASSERT_NE(xs, std::string::npos);
    // 49158 is 6 + 128 * 128 * 3, a square thumbnail for the 1 x 1 image. The 100 x 50 image below
    // gives 128 x 64 and so 6 + 128 * 64 * 3 = 24582.
    EXPECT_EQ(BE32(f, xs + 4), 49158u);
    std::size_t const body = Chunk(f, "DBOD");
    ASSERT_NE(body, std::string::npos);
    EXPECT_EQ(BE32(f, body + 4), 6u);
    // Count 0 means one literal pixel, then come alpha 200 and the colours 10, 20, 30. The closing
    // 0x80 is -128, the count that carries no data, and brings the body to an even 6 bytes. The
    // length 6 is passed because the string begins with a zero byte.
    EXPECT_EQ(f.substr(body + 8), std::string("\x00\xc8\x0a\x14\x1e\x80", 6));

    Block wide(AllocBlock(100, 50));
    wide->Fill(nPixel::Make(255, 1, 2, 3));
    ASSERT_EQ(SauveDeep((folder / "wide.deep").c_str(), wide.get()), 0);
    std::string const g = folder.ReadFile("wide.deep");
    std::size_t const x2 = Chunk(g, "XS24");
    ASSERT_NE(x2, std::string::npos);
    EXPECT_EQ(BE32(g, x2 + 4), 24582u);
    EXPECT_EQ(GetBE16(reinterpret_cast<std::uint8_t const*>(g.data() + x2 + 8)), 128u);
    EXPECT_EQ(GetBE16(reinterpret_cast<std::uint8_t const*>(g.data() + x2 + 10)), 64u);
    std::size_t const b2 = Chunk(g, "DBOD");
    EXPECT_EQ(b2 + 8 + BE32(g, b2 + 4), g.size());
}

TEST(DeepStill, RoundTripsAndCutsToTheBlock)
{
    TempFolder folder;
    std::string const path = folder / "n.deep";
    Block image = Noise(37, 23, 1);
    ASSERT_EQ(SauveDeep(path.c_str(), image.get()), 0);
    int w = 0, h = 0;
    EXPECT_EQ(testDEEP(path.c_str(), &w, &h), 1001);
    EXPECT_EQ(w, 37);
    EXPECT_EQ(h, 23);
    Block back(AllocBlock(37, 23));
    // A default cLoadRefusal stands for success; a refused file gives a value that differs from
    // it.
    ASSERT_EQ(LiDeep(path.c_str(), back.get()), cLoadRefusal());
    EXPECT_TRUE(Same(back.get(), image.get()));

    // A smaller block takes the top-left part; a larger one keeps the rest.
    Block small(AllocBlock(5, 4));
    ASSERT_EQ(LiDeep(path.c_str(), small.get()), cLoadRefusal());
    // The index is 15, row 3 and column 0 of the block 5 wide, which must match row 3 and column 0
    // of the image 37 wide.
    EXPECT_EQ(small->pixels[4 * 5 + 0 - 5], image->pixels[3 * 37]);
    Block large(AllocBlock(40, 30));
    // 7 marks pixels the load must not touch. Index 39 lies right of the 37 columns and 29 * 40
    // lies below the 23 rows, while 22 * 40 + 36 is the last pixel the image covers.
    large->Fill(7);
    ASSERT_EQ(LiDeep(path.c_str(), large.get()), cLoadRefusal());
    EXPECT_EQ(large->pixels[39], 7u);
    EXPECT_EQ(large->pixels[29 * 40], 7u);
    EXPECT_EQ(large->pixels[22 * 40 + 36], image->pixels[22 * 37 + 36]);

    // The old file stays when a save cannot be made.
    std::string const before = folder.ReadFile("n.deep");
    EXPECT_EQ(SauveDeep((folder / "missing/x.deep").c_str(), image.get()), -1);
    EXPECT_EQ(folder.ReadFile("n.deep"), before);
}

namespace {

std::string U16(unsigned v)
{
    // The braces make a string of these two characters; with parentheses they would be taken as a
    // count and a fill character. The high byte comes first.
    return std::string{char(v >> 8), char(v & 255)};
}
std::string U32(std::uint32_t v)
{
    return U16(v >> 16) + U16(v & 0xffff);
}
std::string ChunkOf(char const* id, std::string const& data)
{
    // The size is that of the data alone and the pad byte is added after it, which is the layout
    // Chunk steps over.
    std::string s = std::string(id, 4) + U32(std::uint32_t(data.size())) + data;
    if (data.size() & 1)
        s.push_back(0);
    return s;
}
std::string Form(std::string const& chunks)
{
    return "FORM" + U32(std::uint32_t(chunks.size() + 4)) + "DEEP" + chunks;
}
std::string Dgbl(unsigned compression)
{
    return ChunkOf("DGBL", U16(0) + U16(0) + U16(compression) + "\x10\x10");
}
std::string Dloc(unsigned w, unsigned h)
{
    return ChunkOf("DLOC", U16(w) + U16(h) + U16(0) + U16(0));
}
// Each pair is an element type and its number of bits, in the order the elements lie in a pixel.
// In the tests types 1, 2 and 3 are red, green and blue, and 4 is alpha.
std::string Dpel(std::vector<std::pair<unsigned, unsigned>> const& el)
{
    std::string d = U32(std::uint32_t(el.size()));
    for (auto [t, bits] : el)
        d += U16(t) + U16(bits);
    return ChunkOf("DPEL", d);
}

} // namespace

TEST(DeepStill, OtherLayoutsAndDamage)
{
    TempFolder folder;
    // Turns the refusal into 0 for loaded and -1 for refused. Each call overwrites the same
    // t.deep, so only the latest bytes are on disk.
    auto load = [&](std::string const& bytes, RGBABlock* b) {
        folder.WriteFile("t.deep", bytes);
        return LiDeep((folder / "t.deep").c_str(), b) ? -1 : 0;
    };
    Block b(AllocBlock(2, 1));
    // Straight alpha first, then red, green, blue; raw body: premultiplied on reading.
    std::string const straight = Form(Dgbl(0) + Dpel({{4, 8}, {1, 8}, {2, 8}, {3, 8}}) + Dloc(2, 1)
                                      + ChunkOf("DBOD", std::string("\x80\xff\x00\x00\xff\x00\xff\x00", 8)));
    ASSERT_EQ(load(straight, b.get()), 0);
    // The first pixel is stored as alpha 128 and red 255, and 255 * 128 / 255 = 128 comes out for
    // red. The second has alpha 255, so its green stays 255.
    EXPECT_EQ(b->pixels[0], nPixel::Make(128, 128, 0, 0));
    EXPECT_EQ(b->pixels[1], nPixel::Make(255, 0, 255, 0));

    // 24 bits, run-length: alpha 255; a run passing the row end is cut there.
    std::string const rgb = Form(Dgbl(1) + Dpel({{1, 8}, {2, 8}, {3, 8}}) + Dloc(2, 1)
                                 + ChunkOf("DBOD", std::string("\xfc\x01\x02\x03", 4)));
    // 0xfc is -4, a run of five pixels of 1, 2, 3, in a row only two wide. Counts in a DEEP body
    // are in whole pixels, not bytes.
    ASSERT_EQ(load(rgb, b.get()), 0);
    EXPECT_EQ(b->pixels[0], nPixel::Make(255, 1, 2, 3));
    EXPECT_EQ(b->pixels[1], nPixel::Make(255, 1, 2, 3));

    // A later element of the same type wins; long DGBL and DLOC records are read and skipped.
    std::string const twice =
        Form(ChunkOf("DGBL", U16(0) + U16(0) + U16(0) + "\x10\x10" + "extra") + Dpel({{1, 8}, {2, 8}, {1, 8}, {3, 8}})
             + ChunkOf("DLOC", U16(2) + U16(1) + U16(0) + U16(0) + "ab") + ChunkOf("DBOD", "\x05\x06\x07\x08\x09\x0a\x0b\x0c"));
    ASSERT_EQ(load(twice, b.get()), 0);
    // The first pixel is 5, 6, 7, 8 for red, green, red, blue, so the second red, 7, replaces the
    // 5.
    EXPECT_EQ(b->pixels[0], nPixel::Make(255, 7, 6, 8));

    // 3 marks the block before the refused loads. It is looked at once after the last of them, so
    // a write by any one of them to the first pixel would show.
    b->Fill(3);
    // A body before DLOC, offsets off the bytes of the pixel, an unknown compression
    // are refused, the block as it was.
    EXPECT_EQ(load(Form(Dgbl(1) + ChunkOf("DBOD", "xx")), b.get()), -1);
    // The 4-bit element in front puts red at bit 4 and the other colours at bits 12 and 20, none
    // of them on a byte boundary.
    EXPECT_EQ(load(Form(Dgbl(0) + Dpel({{17, 4}, {1, 8}, {2, 8}, {3, 8}, {9, 4}}) + Dloc(2, 1) + ChunkOf("DBOD", "")),
                   b.get()),
              -1);
    EXPECT_EQ(load(Form(Dgbl(7) + Dpel({{1, 8}, {2, 8}, {3, 8}}) + Dloc(2, 1) + ChunkOf("DBOD", "")), b.get()), -1);
    EXPECT_EQ(load(Form(Dgbl(1) + Dpel({{4, 8}}) + Dloc(2, 1) + ChunkOf("DBOD", "")), b.get()), -1);
    EXPECT_EQ(load("FORM\0\0\0\0ILBM", b.get()), -1);
    EXPECT_EQ(b->pixels[0], 3u);
}

TEST(Fibonacci, CodesChannelsAndRoundTrips)
{
    TempFolder folder;
    std::string const path = folder / "f.deep";
    // One row of 20 pixels: black, then a ramp of small steps.
    Block image(AllocBlock(20, 2));
    for (int x = 0; x < 20; ++x) {
        unsigned const v = x < 17 ? 0 : 2 * unsigned(x);
        image->pixels[x] = nPixel::Make(255, v, v, v);
        image->pixels[20 + x] = nPixel::Make(255, 250, 0, 0);
    }
    ASSERT_EQ(SauveFibo(path.c_str(), image.get()), 0);
    std::string const f = folder.ReadFile("f.deep");
    std::size_t const body = Chunk(f, "DBOD");
    ASSERT_NE(body, std::string::npos);
    ASSERT_NE(Chunk(f, "VLDC"), std::string::npos);
    // Red of row 0: 17 zeros (0,15)(0,0), then 34 -> 32 (delta 32), 36 -> 36 (delta 4), 38 -> 37 (delta 1).
    auto const* p = reinterpret_cast<std::uint8_t const*>(f.data() + body + 8);
    // Each byte holds two 4-bit codes, the high one first. Code 0 is followed by a count less one,
    // so (0,15) is 16 zeros and (0,0) one more. 0x52 is then code 5 for delta 32 and code 2 for
    // delta 4.
    EXPECT_EQ(p[0], 0x0f);
    EXPECT_EQ(p[1], 0x00);
    EXPECT_EQ(p[2], 0x52);
    Block back(AllocBlock(20, 2));
    ASSERT_EQ(LiDeep(path.c_str(), back.get()), cLoadRefusal());
    // The deltas cannot hit every value: 34 is coded as 32, the largest error of the ramp, and 38
    // as 37.
    for (int x = 0; x < 20; ++x)
        EXPECT_LE(std::abs(int(nPixel::Red(back->pixels[x])) - int(nPixel::Red(image->pixels[x]))), 2) << x;
    // 250 from 0: the delta -16 twice is nearer than any sum of the positive ones; exact in a few steps.
    EXPECT_EQ(back->pixels[20 + 19], nPixel::Make(255, 250, 0, 0));
    EXPECT_EQ(nPixel::Alpha(back->pixels[0]), 255u);

    // 24-bit bodies give opaque pixels; codes past the body leave the rest of the row black.
    std::string table;
    // A code is an index into these sixteen deltas. Negative ones are stored as 16-bit two's
    // complement, -1 as 0xffff, which the cast to uint16_t gives.
    for (int d : {0, 1, 4, 8, 16, 32, 64, 96, 128, -1, -4, -8, -16, -32, -64, -96})
        table += U16(std::uint16_t(d));
    std::string const fibo24 = Form(Dgbl(5) + Dpel({{1, 8}, {2, 8}, {3, 8}}) + Dloc(2, 1) + ChunkOf("VLDC", table)
                                    + ChunkOf("DBOD", std::string("\x22\x11\x30", 3)));
    folder.WriteFile("t.deep", fibo24);
    Block b(AllocBlock(2, 1));
    ASSERT_EQ(LiDeep((folder / "t.deep").c_str(), b.get()), cLoadRefusal());
    // Each row holds its red codes, then green, then blue, and the deltas add up along the row.
    // 0x22 gives red 4 and 8, 0x11 gives green 1 and 2. 0x30 gives blue 8 and then a code 0 whose
    // count lies past the body, so the second blue stays 0.
    EXPECT_EQ(b->pixels[0], nPixel::Make(255, 4, 1, 8));
    EXPECT_EQ(b->pixels[1], nPixel::Make(255, 8, 2, 0));
    // Without a VLDC chunk the file is refused.
    folder.WriteFile("t.deep", Form(Dgbl(5) + Dpel({{1, 8}, {2, 8}, {3, 8}}) + Dloc(2, 1) + ChunkOf("DBOD", "\x22")));
    b->Fill(9);
    EXPECT_NE(LiDeep((folder / "t.deep").c_str(), b.get()), cLoadRefusal());
    EXPECT_EQ(b->pixels[0], 9u);
}

TEST(DeepMovie, OneFrameMovieLayout)
{
    TempFolder folder;
    std::string const path = folder / "m.deep";
    Block frame = Noise(9, 7, 3);
    ASSERT_NO_FATAL_FAILURE(WriteOneFrameMovie(path, frame.get(), 29.97));
    std::string const f = folder.ReadFile("m.deep");
    EXPECT_EQ(BE32(f, 4), f.size() - 8);
    std::size_t const frat = Chunk(f, "FRAT"), nima = Chunk(f, "NIMA"), xs = Chunk(f, "XS24"), nbdk = Chunk(f, "NBDK"),
                      dbod = Chunk(f, "DBOD");
    ASSERT_NE(nbdk, std::string::npos);
    ASSERT_NE(dbod, std::string::npos);
    // The rate is stored in thousandths: 29.97 becomes 29970.
    EXPECT_EQ(BE32(f, frat + 8), 29970u);
    EXPECT_EQ(BE32(f, nima + 8), 1u);
    EXPECT_LT(frat, Chunk(f, "DPEL"));
    EXPECT_LT(xs, nbdk);
    // The second number of NBDK is a file offset to another NBDK, as the long movie below shows.
    // With one frame there is no other, and it is 0.
    EXPECT_EQ(BE32(f, nbdk + 8), 0u);
    EXPECT_EQ(BE32(f, nbdk + 12), 0u);
    EXPECT_EQ(dbod, nbdk + 16);
    int w, h, frames = 0;
    double rate = 0;
    EXPECT_TRUE(DeepIsMovieSequence(path.c_str(), &w, &h, &frames, nullptr, &rate, nullptr));
    EXPECT_EQ(frames, 1);
    EXPECT_DOUBLE_EQ(rate, 29.97);
    cLoadRefusal opened;
    deepMovie* m = DeepOpenMovie(path.c_str(), &opened);
    ASSERT_NE(m, nullptr);
    Block out(AllocBlock(9, 7));
    EXPECT_EQ(DeepReadFrame(m, 0, out.get()), cLoadRefusal());
    EXPECT_TRUE(Same(out.get(), frame.get()));
    EXPECT_NE(DeepReadFrame(m, 2, out.get()), cLoadRefusal());
    DeepCloseMovie(m);

    // A still opened as a movie gives its image as frame 0 and refuses frame 1.
    ASSERT_EQ(SauveDeep((folder / "s.deep").c_str(), frame.get()), 0);
    EXPECT_TRUE(DeepIsMovieSequence((folder / "s.deep").c_str(), &w, &h, &frames, nullptr, nullptr, nullptr));
    EXPECT_EQ(frames, 1);
    m = DeepOpenMovie((folder / "s.deep").c_str(), &opened);
    ASSERT_NE(m, nullptr);
    // out still holds the same picture from the movie read above. Without clearing it, a read that
    // did nothing would pass the comparison.
    out->Clear();
    EXPECT_EQ(DeepReadFrame(m, 0, out.get()), cLoadRefusal());
    EXPECT_TRUE(Same(out.get(), frame.get()));
    EXPECT_NE(DeepReadFrame(m, 1, out.get()), cLoadRefusal());
    DeepCloseMovie(m);
}

TEST(DeepMovie, ASecondLocationDoesNotChangeTheFrameSize)
{
    TempFolder folder;
    std::string const path = folder / "m.deep";
    Block frame = Noise(9, 7, 5);
    ASSERT_NO_FATAL_FAILURE(WriteOneFrameMovie(path, frame.get(), 25.0));
    // A second location of 22117 x 27757 before the first frame.
    std::string f = folder.ReadFile("m.deep");
    std::size_t const nbdk = Chunk(f, "NBDK");
    ASSERT_NE(nbdk, std::string::npos);
    // The length 16 is given because the text holds zero bytes. Inserting here is possible since
    // the NBDK of a one-frame movie holds no file offset that would have to move along.
    f.insert(nbdk, std::string("DLOC\0\0\0\x08\x56\x65\x6c\x6d\0\0\0\0", 16));
    // The file has grown by 16 bytes, so the FORM size must be written again, high byte first, to
    // stay at the file size less 8.
    std::uint32_t const form = std::uint32_t(f.size() - 8);
    for (int i = 0; i < 4; ++i)
        f[std::size_t(4 + i)] = char(form >> (24 - 8 * i));
    folder.WriteFile("m.deep", f);
    int w = 0, h = 0, frames = 0;
    ASSERT_TRUE(DeepIsMovieSequence(path.c_str(), &w, &h, &frames, nullptr, nullptr, nullptr));
    EXPECT_EQ(w, 9);
    EXPECT_EQ(h, 7);
    cLoadRefusal opened;
    deepMovie* m = DeepOpenMovie(path.c_str(), &opened);
    ASSERT_NE(m, nullptr);
    DeepMovieInfo(m, &w, &h, &frames);
    EXPECT_EQ(w, 9);
    EXPECT_EQ(h, 7);
    Block out(AllocBlock(9, 7));
    EXPECT_EQ(DeepReadFrame(m, 0, out.get()), cLoadRefusal());
    EXPECT_TRUE(Same(out.get(), frame.get()));
    DeepCloseMovie(m);
}

TEST(DeepMovie, DeltasAndKeyFramesInAnyOrder)
{
    TempFolder folder;
    std::string const path = folder / "long.deep";
    // Frames of noise: over 4 MiB after three frames, so key frames come every few frames.
    int const w = 640, h = 600, count = 9;
    std::vector<Block> frames;
    for (int i = 0; i < count; ++i) {
        // Seeds repeat every three frames: neighbours differ, while frames n and n + 3 are the
        // same picture.
        frames.push_back(Noise(w, h, 100 + unsigned(i % 3)));
        // Some still parts: a copied band and a band equal to the row above.
        for (int y = 10; y < 20; ++y)
            std::memcpy(frames.back()->pixels + y * w, frames.back()->pixels + 9 * w, sizeof(Pixel) * w);
    }
    void* movie = DeepCreateMovie(path.c_str(), frames[0].get(), 25.0);
    ASSERT_NE(movie, nullptr);
    for (auto const& f : frames)
        ASSERT_GT(DeepMoviePutFrame(movie, f.get()), 0);
    ASSERT_EQ(DeepCloseWriteMovie(movie), 1);
    std::string const file = folder.ReadFile("long.deep");
    std::size_t const nbdk = Chunk(file, "NBDK");
    ASSERT_NE(nbdk, std::string::npos);
    EXPECT_GT(BE32(file, nbdk + 8), 1u);
    EXPECT_EQ(file.compare(BE32(file, nbdk + 12), 4, "NBDK"), 0);

    cLoadRefusal opened;
    deepMovie* m = DeepOpenMovie(path.c_str(), &opened);
    ASSERT_NE(m, nullptr);
    Block out(AllocBlock(w, h));
    // The order mixes steps forward, jumps ahead and jumps back, all into the same block. Each
    // frame must come out right whatever was read before it, also where a delta frame needs
    // earlier ones decoded first.
    for (int n : {7, 0, 1, 2, 1, 8, 5, 6}) {
        ASSERT_EQ(DeepReadFrame(m, n, out.get()), cLoadRefusal()) << n;
        EXPECT_TRUE(Same(out.get(), frames[std::size_t(n)].get())) << n;
    }
    DeepCloseMovie(m);
}

TEST(DeepMovie, TwentyFourBitFramesAreOpaqueAndASizeTargetCodesLossily)
{
    TempFolder folder;
    std::string const path = folder / "rgb.deep";
    int const w = 64, h = 48;
    std::vector<Block> frames;
    for (int i = 0; i < 4; ++i) {
        Block b(AllocBlock(w, h));
        // The colours fit in a byte: red ends at 63 * 4 + 3 = 255, green at 47 * 5 = 235, blue at
        // 63 + 21 = 84.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                b->pixels[y * w + x] = nPixel::Make(255, unsigned(x * 4 + i), unsigned(y * 5), unsigned((x ^ y) + 7 * i));
        frames.push_back(std::move(b));
    }
    void* movie = DeepCreateMovieEx(path.c_str(), frames[0].get(), 10.0, 24, 1.0, 0);
    ASSERT_NE(movie, nullptr);
    EXPECT_EQ(DeepMoviePutFrameEx(movie, frames[0].get(), 0), 1);
    EXPECT_GT(DeepMoviePutFrameEx(movie, frames[1].get(), 0), 0);
    // A target far below the lossless size.
    EXPECT_GT(DeepMoviePutFrameEx(movie, frames[2].get(), 10 * 400), 0);
    EXPECT_GT(DeepMoviePutFrameEx(movie, frames[3].get(), 10 * 400), 0);
    ASSERT_EQ(DeepCloseWriteMovie(movie), 1);
    cLoadRefusal opened;
    deepMovie* m = DeepOpenMovie(path.c_str(), &opened);
    ASSERT_NE(m, nullptr);
    Block out(AllocBlock(w, h));
    for (int n = 0; n < 4; ++n) {
        ASSERT_EQ(DeepReadFrame(m, n, out.get()), cLoadRefusal());
        long long diff = 0;
        for (int i = 0; i < w * h; ++i) {
            ASSERT_EQ(nPixel::Alpha(out->pixels[i]), 255u);
            diff += std::abs(int(nPixel::Red(out->pixels[i])) - int(nPixel::Red(frames[std::size_t(n)]->pixels[i])));
        }
        // Frames 0 and 1 were put with a target of 0 and must be exact. The others may differ by
        // less than 3 * 256 / 8 = 96 levels of red per pixel on average; green and blue are not
        // compared.
        if (n < 2)
            EXPECT_EQ(diff, 0) << n;
        else
            EXPECT_LT(diff, 3LL * 256 * w * h / 8) << n;
    }
    DeepCloseMovie(m);
}

// A body of rows packed one after another, decoded into blocks larger and smaller than it,
// whole, cut short and damaged; the rows are spread over the processors.
TEST(DeepStill, BodyDecodesRowsIntoPlaceAndClearsTheRest)
{
    int const w = 37, h = 61;
    Block src = Noise(w, h, 11);
    // Some long runs among the noise, and colours above alpha for the clamp.
    for (int y = 0; y < h; y += 3)
        std::fill(src->pixels + y * w, src->pixels + y * w + w - 5, nPixel::Make(200, 250, 10, 200));
    // Row 1 is not a multiple of 3, so the runs filled in above are not overwritten here. Alpha
    // climbs from 0 to 252 while green stays 255, so the clamp has work at each pixel.
    for (int x = 0; x < w; ++x) // and a row of differing pixels, most of them so
        src->pixels[w + x] = nPixel::Make(unsigned(x * 7), 255, unsigned(x * 5), 128);
    std::vector<unsigned char> body;
    std::vector<std::size_t> rowEnds;
    std::vector<signed char> packed(std::size_t(DeepPackBound(w)));
    for (int y = 0; y < h; ++y) {
        int const n = DeepPack(src->pixels + y * w, packed.data(), w);
        body.insert(body.end(), packed.begin(), packed.begin() + n);
        // rowEnds[y] is the offset just behind row y. Cutting at rowEnds[9] therefore leaves 10
        // whole rows, and at rowEnds[40] - 3 the 40 rows before row 40.
        rowEnds.push_back(body.size());
    }
    // Alpha is the low byte of a pixel. Colours above it are lowered to it, so the filled runs
    // with alpha 200 and red 250 are expected back with red 200.
    auto clamp = [](Pixel p) {
        unsigned const a = p & 0xffu;
        return nPixel::Make(a, std::min(nPixel::Red(p), a), std::min(nPixel::Green(p), a), std::min(nPixel::Blue(p), a));
    };
    struct Case {
        char const* name;
        int blockW, blockH;
        std::size_t size; // bytes of the body given
        int rowsWhole;    // rows expected decoded
    } const cases[] = {
        {"same size", w, h, body.size(), h},
        {"wider and taller block", w + 9, h + 4, body.size(), h},
        {"narrower and shorter block", w - 10, h - 20, body.size(), h - 20},
        {"cut inside row 40", w, h, rowEnds[40] - 3, 40},
        {"cut after row 9", w, h, rowEnds[9], 10},
        {"cut inside the first row", w, h, 2, 0},
    };
    for (Case const& c : cases) {
        Block out(AllocBlockFast(c.blockW, c.blockH));
        // The filler is not zero, so a pixel the unpacker failed to clear would show. A row cut
        // partway is expected to be cleared whole, and a short body still returns 1.
        std::fill(out->pixels, out->pixels + c.blockW * c.blockH, Pixel(0xdeadbeef));
        ASSERT_EQ(FastUnPackDeepBod32(body.data(), c.size, out.get(), w, h, 1, 2, 3, 0), 1) << c.name;
        for (int y = 0; y < c.blockH; ++y)
            for (int x = 0; x < c.blockW; ++x) {
                Pixel const want = y < c.rowsWhole && x < w ? clamp(src->pixels[y * w + x]) : 0;
                ASSERT_EQ(out->pixels[y * c.blockW + x], want) << c.name << " at " << x << "," << y;
            }
    }
    // Bytes in another order: alpha last.
    Block reordered(AllocBlockFast(w, h));
    // The last four numbers are the byte positions of red, green, blue and alpha. The body was
    // packed with alpha in byte 0, which is now read as red, and byte 3 becomes alpha, so many
    // colours exceed their new alpha and are clamped.
    ASSERT_EQ(FastUnPackDeepBod32(body.data(), body.size(), reordered.get(), w, h, 0, 1, 2, 3), 1);
    for (int i = 0; i < w * h; ++i) {
        auto const* u = reinterpret_cast<unsigned char const*>(src->pixels + i);
        Pixel const p = nPixel::Make(u[3], u[0], u[1], u[2]);
        ASSERT_EQ(reordered->pixels[i], clamp(p)) << i;
    }
}
