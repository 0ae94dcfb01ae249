/*
 * Checks the pixel readers against known values: bilinear, tiled, nearest, box, line and field
 * reads, over pixel and byte blocks. Small blocks are filled so that the value read tells which
 * pixels took part and with what weight. Bilinear and box reads put the centre of pixel i at i +
 * 0.5, while nearest reads cut the position to a whole index. Beyond the block, clipped reads give
 * 0, tiled reads wrap round and unclipped reads stay on the edge pixel. Line reads are held to the
 * single-point reads, except where a run of a row is copied.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "raster/byteblock.h"
#include "raster/rgbablock.h"
#include "raster/sampling.h"

using nPixel::Make;

namespace {

// Comparisons with NaN are false, so a range test that asks whether a position is outside would
// let it through.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// A block over a buffer of exactly its size (so that a sanitizer sees any overrun).
struct Exact {
    // Has to stay declared before block: members are initialised in this order, and block takes
    // the buffer's address.
    std::vector<Pixel> buffer;
    RGBABlock block;
    Exact(int w, int h) : buffer(static_cast<size_t>(w) * h), block(w, h, buffer.data()) {}
    Pixel& At(int x, int y) { return buffer[y * block.width + x]; }
};

// Red names the column and green the row. Both grow in even steps, so a mix of neighbours has a
// known value; they fit a byte up to column 12 and row 8.
Pixel Tag(int x, int y) { return Make(255, 10 + 20 * x, 10 + 30 * y, 200); }

void FillTags(Exact& b)
{
    for (int y = 0; y < b.block.height; ++y)
        for (int x = 0; x < b.block.width; ++x)
            b.At(x, y) = Tag(x, y);
}

Pixel Grey(unsigned a, unsigned v) { return Make(a, v, v, v); }

} // namespace

TEST(SubPixel, BilinearReadsAndTheirEdges)
{
    Exact b(3, 2);
    FillTags(b);
    // Four different channels make the fade visible in every one: at x = -0.4, column 0 weighs
    // 0.1, and 255, 200, 100 and 50 truncate to 25, 20, 10 and 5.
    b.At(0, 0) = Make(255, 200, 100, 50);
    struct Case {
        const char* name;
        Pixel got, want;
    } cases[] = {
        {"centre", ReadSubPixel(&b.block, 1.5, 1.5), Tag(1, 1)},
        {"centre, floats", ReadSubPixelf(&b.block, 2.5f, 0.5f), Tag(2, 0)},
        {"centre, unclipped", ReadSubPixelNoClipf(&b.block, 1.5f, 0.5f), Tag(1, 0)},
        {"between columns", ReadSubPixel(&b.block, 2.0, 0.5), Make(255, 40, 10, 200)},
        // 0.9 of a transparent neighbour and 0.1 of column 0.
        {"left fade", ReadSubPixel(&b.block, -0.4, 0.5), Make(25, 20, 10, 5)},
        {"left edge", ReadSubPixel(&b.block, -0.5, 0.5), 0},
        {"half a pixel below", ReadSubPixel(&b.block, 0.5, 2.0), Make(127, 5, 20, 100)},
        {"right edge", ReadSubPixel(&b.block, 3.5, 0.5), 0},
        {"not a number", ReadSubPixel(&b.block, kNaN, 0.5), 0},
        {"float, not a number", ReadSubPixelf(&b.block, 1.0f, std::nanf("")), 0},
        // A caller that strays past the last column reads the edge pixel.
        {"unclipped past the edge", ReadSubPixelNoClipf(&b.block, 3.5f, 1.5f), Tag(2, 1)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.want) << c.name;
}

TEST(SubPixel, TiledReadsWrap)
{
    Exact b(4, 3);
    FillTags(b);
    // x = 0 lies between column 3 (wrapped) and column 0.
    EXPECT_EQ(ReadTilePixel(&b.block, 0.0, 1.5), Make(255, (Tag(3, 1) >> 8 & 0xff) / 2 + 5, 40, 200));
    // 12.5 wraps to 0.5 over 4 columns and -1.5 to 1.5 over 3 rows, the centre of pixel (0, 1).
    EXPECT_EQ(ReadTilePixel(&b.block, 4.5 + 8, -1.5), Tag(0, 1));
    // A tiled read has no outside to answer with 0, so a NaN position lands on column 0.
    EXPECT_EQ(ReadTilePixel(&b.block, kNaN, 0.5), Tag(0, 0));

    ByteBlock bytes(3, 2, true);
    // Row 0 holds 0, 40, 80 and row 1 holds 120, 160, 200. The last read below is thus (200 + 80)
    // / 2 = 140.
    for (int i = 0; i < 6; ++i)
        bytes.samples[i] = static_cast<std::uint8_t>(40 * i);
    EXPECT_EQ(ReadTileBytePixel(&bytes, 1.5, 1.5), 160u);
    EXPECT_EQ(ReadTileBytePixel(&bytes, 3.0, 0.5), 40u);  // columns 2 and 0
    EXPECT_EQ(ReadTileBytePixel(&bytes, -0.5, 0.0), 140u); // columns 2, 0 of rows 1, 0
}

TEST(SubPixel, NearestReads)
{
    Exact b(4, 3);
    FillTags(b);
    // A clipped read must refuse -0.1 before cutting it to an index, or it would become column 0.
    // The tiled read cuts first and wraps after: -1.5 becomes -1, then column 3, where rounding
    // down would give column 2. 4.0e12 + 1 does not fit 32 bits, yet must still wrap to column 1.
    struct Case {
        const char* name;
        Pixel got, want;
    } cases[] = {
        {"inside", FastReadPixel(&b.block, 2.9, 1.2, 0, 0), Tag(2, 1)},
        {"left", FastReadPixel(&b.block, -0.1, 1.0, 0, 0), 0},
        {"below", FastReadPixel(&b.block, 1.0, 3.0, 0, 0), 0},
        {"huge", FastReadPixel(&b.block, 1e300, 1.0, 0, 0), 0},
        {"not a number", FastReadPixel(&b.block, kNaN, 1.0, 0, 0), 0},
        {"tile left", FastReadPixelTile(&b.block, -1.5, 0.0, 0, 0), Tag(3, 0)},
        {"tile far", FastReadPixelTile(&b.block, 9.0, -4.0, 0, 0), Tag(1, 2)},
        {"tile huge", FastReadPixelTile(&b.block, 4.0e12 + 1, 1.0, 0, 0), Tag(1, 1)},
        {"unclipped", FastReadPixelNoClip(&b.block, 3.5, 2.5, 0, 0), Tag(3, 2)},
        {"unclipped past the block", FastReadPixelNoClip(&b.block, 7.0, -2.0, 0, 0), Tag(3, 0)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.want) << c.name;
}

TEST(SubPixel, BoxReadsKeepColourWithinAlpha)
{
    Exact b(5, 4);
    unsigned s = 99;
    for (Pixel& p : b.buffer) {
        s = s * 1103515245u + 12345u;
        const unsigned a = s >> 24;
        // Scaling by a / 255 keeps colour at or below alpha in the source, the rule that the box
        // reads must preserve through their rounding.
        p = Make(a, ((s >> 16) & 0xff) * a / 255, ((s >> 8) & 0xff) * a / 255, (s & 0xff) * a / 255);
    }
    for (double x = -2; x < 7; x += 0.37)
        for (double y = -2; y < 6; y += 0.41)
            for (double f : {0.2, 1.0, 2.7, -3.3}) {
                const Pixel p = ReadPixels(&b.block, x, y, f, 1.5 * f);
                // Alpha is byte 0; bytes 1 to 3 are the colours held against it.
                for (int c = 1; c < 4; ++c)
                    ASSERT_LE((p >> (8 * c)) & 0xff, p & 0xff) << x << "," << y << " footprint " << f;
            }
    EXPECT_EQ(ReadPixels(&b.block, kNaN, 1.0, 1, 1), 0u);
    EXPECT_EQ(ReadPixels(&b.block, 1.0, 1.0, kNaN, 1), 0u);

    ByteBlock bytes(4, 4, true);
    for (int i = 0; i < 16; ++i)
        bytes.samples[i] = 200;
    bytes.samples[0] = 100;
    EXPECT_EQ(ReadBytePixels(&bytes, 0.5, 0.5, 1, 1), 100u);
    EXPECT_EQ(ReadBytePixels(&bytes, 0, 0, 2, 2), 25u);  // a quarter of sample (0, 0)
    // The sign is dropped and 0.5 counts as 1, so the box is 2 wide and 1 high. It covers halves
    // of four samples: (100 + 3 * 200) / 4 = 175.
    EXPECT_EQ(ReadBytePixels(&bytes, 1, 1, -2, 0.5), 175u);
    EXPECT_EQ(ReadBytePixels(&bytes, 4.6, 1, 1, 1), 0u);
}

TEST(SubPixel, LineReads)
{
    Exact b(6, 3);
    FillTags(b);
    // From x = 2.0 with step 0.999995, four points read singly give columns 2, 2, 3, 4, but the
    // copy gives 2, 3, 4, 5. Five points would need column 6 of a block 6 wide, so they are read
    // one by one.
    struct Case {
        double x, y, dx, dy;
        int n;
        bool copied;  // a near-unit step along a row copies the pixels from the first one
    } cases[] = {
        {1.2, 1.7, 1.0, 0.0, 5, true},
        {2.0, 2.5, 0.999995, 0.0, 4, true},
        {0.0, 0.0, 1.5, 1.0, 3, false},
        {-2.0, 1.0, 1.0, 0.0, 6, false},      // starts outside
        {2.0, 2.5, 0.999995, 0.0, 5, false},  // both ends inside, but a copy would leave the row
        {5.9, 0.0, -1.0, 0.9, 4, false},
    };
    for (const Case& c : cases) {
        // The fill is neither 0 nor a tag, so a point left unwritten fails the comparison.
        std::vector<Pixel> out(c.n, 0xdeadbeef);
        FastReadPixelsLine(&b.block, c.x, c.y, c.dx, c.dy, out.data(), c.n);
        double x = c.x, y = c.y;
        for (int k = 0; k < c.n; ++k, x += c.dx, y += c.dy) {
            const Pixel want = c.copied ? Tag(int(c.x) + k, int(c.y)) : FastReadPixel(&b.block, x, y, 0, 0);
            EXPECT_EQ(out[k], want) << "line from " << c.x << "," << c.y << " point " << k;
        }
    }
    std::vector<Pixel> boxes(4);
    // Steps of 1.0 and 0.5 add up without rounding, so positions computed by multiplying match the
    // line's exactly.
    ReadPixelsLine(&b.block, 0.5, 0.5, 2, 2, 1.0, 0.5, boxes.data(), 4);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(boxes[k], ReadPixels(&b.block, 0.5 + k, 0.5 + 0.5 * k, 2, 2)) << k;
}

TEST(SubPixel, FieldReads)
{
    Exact b(2, 5);
    // The rows hold 20, 60, 100, 140 and 180. Rows of one field lie 2 apart, so y = 0.5 is halfway
    // between row 1 and the odd row before it.
    for (int y = 0; y < 5; ++y)
        b.At(0, y) = b.At(1, y) = Grey(255, 40 * y + 20);
    // Odd field of an odd height: above row 1 wraps to row 3 (height - 2).
    EXPECT_EQ(FieldReadPixelTile(&b.block, 0.5, 0.5, nField::kOddField), Grey(255, (140 + 60) / 2));
    EXPECT_EQ(FieldReadPixelTile(&b.block, 0.5, 1.5, nField::kOddField), Grey(255, 60));
    // Even field: row 4, then row 0 after wrapping.
    EXPECT_EQ(FieldReadPixelTile(&b.block, 0.5, 4.5, nField::kEvenField), Grey(255, 180));
    // 5.5 wraps over the height of 5 to 0.5, the centre of row 0.
    EXPECT_EQ(FieldReadPixelTile(&b.block, 0.5, 5.5, nField::kEvenField), Grey(255, 20));
    EXPECT_EQ(FieldReadPixelTile(&b.block, 0.5, 2.5, nField::kFrame), Grey(255, 100));
    EXPECT_EQ(FieldReadPixel(&b.block, kNaN, 1.0, nField::kFrame), 0u);

    // A single row read as the odd field has no odd row: it reads the row it has.
    Exact one(2, 1);
    one.At(0, 0) = one.At(1, 0) = Grey(255, 70);
    EXPECT_EQ(FieldReadPixelTile(&one.block, 0.5, 0.5, nField::kOddField), Grey(255, 70));
    EXPECT_EQ(FieldReadPixel(&one.block, 0.5, 0.5, nField::kOddField), Grey(255, 70));
}
