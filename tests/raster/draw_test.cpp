/*
 * Checks the drawing routines that work straight on blocks: fills, lines, circles, inversion,
 * copies, backdrops and video frames. A typical test starts from a cleared or evenly filled block,
 * makes one call and collects the positions that hold the new colour, so a stray pixel fails as
 * surely as a lacking one. Blended results are compared with values worked out by hand, and the
 * larger fills with the same work done by another path. The video tests go through the colour
 * conversion routines to get their expected pixels.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "raster/byteblock.h"
#include "raster/colourspace.h"
#include "raster/draw.h"
#include "raster/maskblock.h"
#include "raster/pivideo.h"
#include "raster/rgbablock.h"

namespace {

using nPixel::Make;

// Pixels are written as plain words here: alpha is the low byte, then red, green and blue upwards.
constexpr Pixel kRed = 0x0000ffffu; // opaque red
constexpr Pixel kMark = 0x01010101u;
constexpr Pixel kBlack = 0x000000ffu;
constexpr Pixel kWhite = 0xffffffffu;

// Returns a reference, so tests can set pixels through it. The position is not checked and must
// lie inside the block.
Pixel& At(RGBABlock& b, int x, int y) { return b.pixels[y * b.width + x]; }

// The set of pixels that hold value.
std::set<std::pair<int, int>> Where(RGBABlock& b, Pixel value)
{
    // An ordered set compares equal whatever the order of drawing, and an empty one stands for no
    // hit at all.
    std::set<std::pair<int, int>> s;
    for (int y = 0; y < b.height; ++y)
        for (int x = 0; x < b.width; ++x)
            if (At(b, x, y) == value)
                s.insert({x, y});
    return s;
}

// Both corners belong to the box, as they do for the fill calls. The corners must be given in
// ascending order, or the box is empty.
std::set<std::pair<int, int>> Box(int x1, int y1, int x2, int y2)
{
    std::set<std::pair<int, int>> s;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
            s.insert({x, y});
    return s;
}

// A block whose pixels are all distinct valid premultiplied values.
void Pattern(RGBABlock& b)
{
    for (int y = 0; y < b.height; ++y)
        for (int x = 0; x < b.width; ++x) {
            // The colours are fractions of alpha, so none exceeds it and the value is valid as
            // premultiplied. The mask makes alpha wrap round within a byte.
            unsigned a = (x * 37 + y * 11) & 0xff;
            At(b, x, y) = Make(a, a * 3 / 4, a / 2, a / 5);
        }
}

TEST(RectFill, CornersInEitherOrderAndClipped)
{
    struct Case {
        int x1, y1, x2, y2;
        std::set<std::pair<int, int>> expect;
    } cases[] = {
        {2, 2, 5, 5, Box(2, 2, 5, 5)},
        {5, 5, 2, 2, Box(2, 2, 5, 5)},
        {5, 2, 2, 5, Box(2, 2, 5, 5)},
        {-3, 6, 1, 12, Box(0, 6, 1, 7)},
        {9, -1, 20, 0, {}},
        {-5, -5, -1, -1, {}},
        {8, 8, 12, 12, {}},
    };
    // The rectangle includes both corners and is cut to the block: rows 6 to 12 become 6 and 7 on
    // eight rows. A rectangle wholly outside changes nothing.
    for (const Case& c : cases) {
        RGBABlock b(8, 8, true);
        HRectBlock(&b, c.x1, c.y1, c.x2, c.y2, kRed);
        EXPECT_EQ(Where(b, kRed), c.expect) << c.x1 << "," << c.y1 << "," << c.x2 << "," << c.y2;
    }

    MaskBlock m(4, 3, true);
    // Both pairs of corners are reversed and the top lies above the mask, so columns 1 to 3 are
    // filled over the full height.
    HRectMaskBlock(&m, 3, 2, 1, -4, 700);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(m.samples[y * 4 + x], (x >= 1 && y <= 2) ? 700 : 0);
}

TEST(RectFill, ClipRectangleIsInclusive)
{
    RGBABlock b(12, 12, true);
    // The last four numbers name the first and last column and row that may be painted, so 9
    // itself is still filled.
    HRectClipBlock(&b, -4, -4, 20, 20, kRed, 0, 0, 9, 9);
    EXPECT_EQ(Where(b, kRed), Box(0, 0, 9, 9));

    // Reversed corners reaching outside the clip are ordered before the cut.
    RGBABlock r(12, 12, true);
    HRectClipBlock(&r, 20, 3, 5, 4, kRed, 0, 0, 9, 9);
    EXPECT_EQ(Where(r, kRed), Box(5, 3, 9, 4));
}

TEST(RectFill, AlphaBytesOnly)
{
    RGBABlock b(4, 4, true);
    b.Fill(0x44332211u);
    // The colour bytes 0x443322 must stay as they are; just the low byte changes.
    HRectBlockAlpha(&b, 1, 1, 2, 3, 0x99);
    EXPECT_EQ(At(b, 1, 1), 0x44332299u);
    EXPECT_EQ(At(b, 2, 3), 0x44332299u);
    EXPECT_EQ(At(b, 3, 1), 0x44332211u);
    EXPECT_EQ(At(b, 1, 0), 0x44332211u);
    HFillBlockAlpha(&b, 0x05);
    EXPECT_EQ(Where(b, 0x44332205u).size(), 16u);
}

TEST(RectFill, BehindKnownValuesAndTableMatchesDirect)
{
    RGBABlock b(3, 1, true);
    At(b, 0, 0) = 0;
    At(b, 1, 0) = Make(255, 10, 20, 30);
    At(b, 2, 0) = Make(128, 64, 0, 0);
    // The new colour shows through where the old pixel is not opaque. For alpha 128 white adds 255
    // * 127 / 255 = 127 to each channel: red 64 becomes 191 and alpha 255.
    HRectBlockBehind(&b, 0, 0, 2, 0, kWhite);
    EXPECT_EQ(At(b, 0, 0), kWhite);
    EXPECT_EQ(At(b, 1, 0), Make(255, 10, 20, 30));
    EXPECT_EQ(At(b, 2, 0), Make(255, 191, 127, 127));

    // 17 x 16 goes through the table; 16 x 16 and 1 x 16 pixel by pixel.
    const Pixel colour = Make(200, 150, 100, 50);
    // The path depends on the area: 17 * 16 = 272 pixels use the table, 256 and fewer do not. The
    // second block is filled in two parts to stay below that limit, and both must agree pixel for
    // pixel.
    RGBABlock table(17, 16, false), direct(17, 16, false);
    Pattern(table);
    Pattern(direct);
    HRectBlockBehind(&table, 0, 0, 16, 15, colour);
    HRectBlockBehind(&direct, 0, 0, 15, 15, colour);
    HRectBlockBehind(&direct, 16, 0, 16, 15, colour);
    for (int i = 0; i < 17 * 16; ++i)
        ASSERT_EQ(table.pixels[i], direct.pixels[i]) << i;
    RGBABlock before(17, 16, false);
    Pattern(before);
    int changed = 0;
    for (int i = 0; i < 17 * 16; ++i)
        changed += table.pixels[i] != before.pixels[i];
    // Two blocks left untouched would also be equal, so the fill must be seen to have changed most
    // of the 272 pixels.
    EXPECT_GT(changed, 200);
}

TEST(RectFill, BlendOver)
{
    RGBABlock b(2, 2, false);
    b.Fill(kWhite);
    HRectBlockBlend(&b, 0, 0, 1, 1, 0x40302000u); // alpha 0: nothing, whatever the colour bytes
    EXPECT_EQ(Where(b, kWhite).size(), 4u);
    // The source is premultiplied: red is 128 + 127 = 255, while green and blue keep 127 of the
    // white below. The rectangle is one column wide, so column 1 stays white.
    HRectBlockBlend(&b, 0, 0, 0, 1, Make(128, 128, 0, 0));
    EXPECT_EQ(At(b, 0, 0), Make(255, 255, 127, 127));
    EXPECT_EQ(At(b, 1, 0), kWhite);
    HRectBlockBlend(&b, 1, 1, 1, 1, kRed);
    EXPECT_EQ(At(b, 1, 1), kRed);
}

// Both end points are drawn, with one pixel per step along the longer axis. From (0, 0) to (3, 1)
// the height is rounded at each column: 0.33 stays in row 0, 0.67 goes to row 1.
TEST(DrawLine, WalkAndBlend)
{
    struct Case {
        int x1, y1, x2, y2;
        std::set<std::pair<int, int>> expect;
    } cases[] = {
        {0, 0, 3, 1, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
        {0, 0, 1, 3, {{0, 0}, {0, 1}, {1, 2}, {1, 3}}},
        {3, 3, 0, 3, Box(0, 3, 3, 3)},
        {2, 2, 2, 2, {{2, 2}}},
        {4, 0, 0, 4, {{4, 0}, {3, 1}, {2, 2}, {1, 3}, {0, 4}}},
    };
    for (const Case& c : cases) {
        RGBABlock b(5, 5, true);
        HDrawBlock(&b, c.x1, c.y1, c.x2, c.y2, kRed);
        EXPECT_EQ(Where(b, kRed), c.expect) << c.x1 << "," << c.y1 << "," << c.x2 << "," << c.y2;
    }

    RGBABlock b(3, 1, true);
    At(b, 1, 0) = kWhite;
    At(b, 2, 0) = Make(0, 0, 0, 0) | 0x00000100u; // not the zero word: blended, alpha 0 included
    const Pixel half = Make(128, 128, 0, 0);
    // The zero word simply takes the colour. The third pixel has alpha 0 but a red of 1, which is
    // blended in: 128 + 127 / 255 still rounds to 128.
    HDrawBlockBlend(&b, 0, 0, 2, 0, half);
    EXPECT_EQ(At(b, 0, 0), half);
    EXPECT_EQ(At(b, 1, 0), Make(255, 255, 127, 127));
    EXPECT_EQ(At(b, 2, 0), Make(128, 128, 0, 0));
}

TEST(Circle, OutlineAndDisc)
{
    RGBABlock b(9, 9, true);
    // A negative radius draws nothing, while radius 0 is the centre pixel alone.
    HCircleBlock(&b, 4, 4, -1, kRed);
    EXPECT_TRUE(Where(b, kRed).empty());
    HCircleBlock(&b, 4, 4, 0, kRed);
    EXPECT_EQ(Where(b, kRed), (std::set<std::pair<int, int>>{{4, 4}}));

    RGBABlock o(9, 9, true);
    HCircleBlock(&o, 4, 4, 2, kRed);
    // Radius 2 gives three pixels on each side and no corners: (3, 3) is not part of the ring.
    const std::set<std::pair<int, int>> ring = {{2, 3}, {2, 4}, {2, 5}, {6, 3}, {6, 4}, {6, 5}, {3, 2}, {4, 2},
                                                {5, 2}, {3, 6}, {4, 6}, {5, 6}};
    EXPECT_EQ(Where(o, kRed), ring);
    RGBABlock corner(3, 3, true);
    HCircleBlock(&corner, 0, 0, 2, kRed); // only the points inside the block
    EXPECT_EQ(Where(corner, kRed), (std::set<std::pair<int, int>>{{0, 2}, {1, 2}, {2, 0}, {2, 1}}));

    RGBABlock d(9, 9, true);
    HCircleFillBlock(&d, 4, 4, 2, kRed);
    // The disc fills the same outline: five columns in the three middle rows, three columns in the
    // top and bottom rows.
    std::set<std::pair<int, int>> disc = Box(2, 3, 6, 5);
    for (auto p : Box(3, 2, 5, 2))
        disc.insert(p);
    for (auto p : Box(3, 6, 5, 6))
        disc.insert(p);
    EXPECT_EQ(Where(d, kRed), disc);

    RGBABlock one(3, 3, true);
    // The centre is on the left edge, so the left arm is cut off and four pixels remain.
    HCircleFillBlock(&one, 0, 1, 1, kRed);
    EXPECT_EQ(Where(one, kRed), (std::set<std::pair<int, int>>{{0, 0}, {0, 1}, {0, 2}, {1, 1}}));

    RGBABlock edge(6, 9, true);
    // Index 54 is the first pixel behind the nine rows of six. It is cleared here so that a span
    // running past the right edge or the last row can be noticed.
    edge.pixels[6 * 9] = 0;
    HCircleFillBlock(&edge, 5, 4, 3, kRed);
    EXPECT_EQ(At(edge, 5, 4), kRed);
    EXPECT_EQ(At(edge, 2, 4), kRed);
    EXPECT_EQ(At(edge, 1, 4), 0u);
    EXPECT_EQ(edge.pixels[6 * 9], 0u); // the spare row is not reached
}

TEST(Invert, NotAndSelect)
{
    // Both orders of the corners must invert the same three pixels. Each colour becomes alpha
    // minus colour, 200 - 10 = 190, which keeps the pixel validly premultiplied; alpha itself
    // stays.
    for (auto [x1, x2] : {std::pair{1, 3}, std::pair{3, 1}}) {
        RGBABlock b(5, 2, false);
        b.Fill(Make(200, 10, 20, 200));
        HNotBlock(&b, x1, 0, x2, 0);
        EXPECT_EQ(Where(b, Make(200, 190, 180, 0)), Box(1, 0, 3, 0));
    }
    // Reversed corners reaching outside are ordered before the cut.
    RGBABlock r(5, 2, false);
    r.Fill(Make(200, 10, 20, 200));
    HNotBlock(&r, 9, 1, 3, 1);
    EXPECT_EQ(Where(r, Make(200, 190, 180, 0)), Box(3, 1, 4, 1));

    RGBABlock s(2, 1, false);
    At(s, 0, 0) = Make(255, 128, 128, 128);
    At(s, 1, 0) = Make(255, 127, 128, 128);
    // These two pixels sit on the border between the outcomes: grey 128 turns black, and one step
    // less in red turns white.
    HSelectBlock(&s, 0, 0, 1, 0);
    EXPECT_EQ(At(s, 0, 0), kBlack);
    EXPECT_EQ(At(s, 1, 0), kWhite);
}

// The source serves as a stencil: where its pixel is zero the destination stays, elsewhere it
// turns black or white depending on its own brightness. Green 200 gives black, green 100 white.
TEST(Invert, ClipNotFollowsTheSourceShape)
{
    RGBABlock src(4, 4, true), dst(4, 4, false);
    dst.Fill(Make(255, 0, 200, 0));
    At(src, 3, 3) = kRed;
    At(src, 0, 0) = kRed;
    At(dst, 0, 0) = Make(255, 0, 100, 0);
    HClipNotBlock(&src, 0, 0, &dst, 0, 0, 4, 4);
    EXPECT_EQ(At(dst, 3, 3), kBlack);
    EXPECT_EQ(At(dst, 0, 0), kWhite);
    // Two of the sixteen pixels were under the stencil.
    EXPECT_EQ(Where(dst, Make(255, 0, 200, 0)).size(), 14u);

    // Shifted off the top-left, and a source smaller than the rectangle.
    RGBABlock small(2, 2, false), big(6, 6, false);
    small.Fill(kRed);
    big.Fill(0);
    // At offset -1 just source pixel (1, 1) lands inside, on (0, 0). The size of 6 x 6 must be cut
    // to the 2 x 2 source, or pixels beyond it would be read.
    HClipNotBlock(&small, 0, 0, &big, -1, -1, 6, 6);
    EXPECT_EQ(Where(big, kWhite), (std::set<std::pair<int, int>>{{0, 0}}));
}

TEST(BlockCopy, ClippedCopies)
{
    RGBABlock src(6, 6, false);
    // Starting at 1 gives each source pixel a value of its own and keeps 0 free to mean not
    // written.
    for (int i = 0; i < 36; ++i)
        src.pixels[i] = Pixel(i + 1);

    RGBABlock dst(6, 6, true);
    // A start beyond the right or lower edge is reported as -1; a copy that was merely cut returns
    // 0.
    EXPECT_EQ(HClipBlockBlock(&src, 0, 0, &dst, 6, 0, 2, 2), -1);
    EXPECT_EQ(HClipBlockBlock(&src, 0, 0, &dst, 0, 6, 2, 2), -1);
    // Three of the five columns fall off the left side, so the source start moves along with them
    // and columns 3 and 4 arrive at 0 and 1.
    EXPECT_EQ(HClipBlockBlock(&src, 0, 0, &dst, -3, 1, 5, 1), 0);
    EXPECT_EQ(At(dst, 0, 1), At(src, 3, 0));
    EXPECT_EQ(At(dst, 1, 1), At(src, 4, 0));
    EXPECT_EQ(At(dst, 2, 1), 0u);
    // The source side is cut to the source too.
    RGBABlock small(2, 2, false), wide(6, 6, true);
    small.Fill(kRed);
    EXPECT_EQ(HClipBlockBlock(&small, 1, 0, &wide, 0, 0, 6, 6), 0);
    EXPECT_EQ(Where(wide, kRed), Box(0, 0, 0, 1));

    RGBABlock a(12, 12, true), big(12, 12, false);
    big.Fill(kRed);
    // Here the far edge of the clip is not included: 10 ends at column 9, unlike in
    // HRectClipBlock.
    HClipRectBlock(&big, 0, 0, &a, -2, -2, 20, 20, 0, 0, 10, 10);
    EXPECT_EQ(Where(a, kRed), Box(0, 0, 9, 9));

    RGBABlock c(6, 6, true);
    // The source start is two columns off the left and two rows from the bottom. The copy thus
    // begins at destination column 2 and ends after row 1, and what has no source keeps its old
    // value.
    HCopyClipBlock(&src, -2, 4, &c, 0, 0, 6, 6);
    EXPECT_EQ(At(c, 2, 0), At(src, 0, 4));
    EXPECT_EQ(At(c, 5, 1), At(src, 3, 5));
    EXPECT_EQ(At(c, 1, 0), 0u);
    EXPECT_EQ(At(c, 2, 2), 0u);
    RGBABlock none(6, 6, true);
    // A source rectangle wholly to the left or right of the block copies nothing.
    HCopyClipBlock(&src, -6, 0, &none, 0, 0, 6, 6);
    HCopyClipBlock(&src, 6, 0, &none, 0, 0, 6, 6);
    EXPECT_EQ(Where(none, 0).size(), 36u);

    RGBABlock plain(3, 3, true);
    // A copy that lies inside both blocks; no cutting is asked for here.
    HCopyBlock(&src, 1, 1, &plain, 1, 0, 2, 2);
    EXPECT_EQ(At(plain, 1, 0), At(src, 1, 1));
    EXPECT_EQ(At(plain, 2, 1), At(src, 2, 2));
    EXPECT_EQ(At(plain, 0, 0), 0u);
}

TEST(BlockCopy, BlendedCopy)
{
    RGBABlock src(3, 1, false), dst(4, 2, false);
    At(src, 0, 0) = 0;
    At(src, 1, 0) = kRed;
    At(src, 2, 0) = Make(128, 128, 0, 0);
    dst.Fill(kWhite);
    // Columns 2 and 3 are all that fits, so the half red pixel is dropped. A zero source pixel
    // leaves the white, an opaque one replaces it.
    HClipBlendBlock(&src, 0, 0, &dst, 2, 1, 3, 1);
    EXPECT_EQ(At(dst, 2, 1), kWhite);
    EXPECT_EQ(At(dst, 3, 1), kRed);
    // Shifted left by one, the copy starts with the second source pixel, and the half red one now
    // blends over white.
    HClipBlendBlock(&src, 0, 0, &dst, -1, 0, 3, 1);
    EXPECT_EQ(At(dst, 0, 0), kRed);
    EXPECT_EQ(At(dst, 1, 0), Make(255, 255, 127, 127));
    EXPECT_EQ(At(dst, 2, 0), kWhite);
}

TEST(MaskCopy, WidensBytes)
{
    ByteBlock bytes(3, 2, true), other(3, 2, true);
    bytes.samples[0] = 255;
    bytes.samples[1] = 1;
    bytes.samples[4] = 7;
    MaskBlock mask(3, 2, true);
    // Multiplying by 257 stretches a byte over 16 bits with both ends exact: 0 stays 0 and 255
    // becomes 65535.
    HCopyByteBlockToMaskBlock(&bytes, 0, 0, &mask, 0, 0, 3, 2);
    EXPECT_EQ(mask.samples[0], 65535);
    EXPECT_EQ(mask.samples[1], 257);
    EXPECT_EQ(mask.samples[4], 7 * 257);
    HCopyByteBlockToByteBlock(&bytes, 1, 1, &other, 0, 0, 2, 1);
    EXPECT_EQ(other.samples[0], 7);
    EXPECT_EQ(other.samples[3], 0);

    RGBABlock rgba(2, 1, false);
    rgba.pixels[0] = Make(128, 1, 2, 3);
    rgba.pixels[1] = kRed;
    MaskBlock m2(3, 1, true);
    // The mask takes the alpha of the pixels; their colours play no part. Sample 0 lies left of
    // the target column and stays 0.
    HCopyRGBABlockToMaskBlock(&rgba, 0, 0, &m2, 1, 0, 2, 1);
    EXPECT_EQ(m2.samples[0], 0);
    EXPECT_EQ(m2.samples[1], 128 * 257);
    EXPECT_EQ(m2.samples[2], 65535);
}

TEST(Backdrop, CheckerboardBehind)
{
    const Pixel c1 = Make(255, 200, 200, 200), c2 = Make(255, 100, 100, 100);
    RGBABlock b(8, 8, true);
    // This pixel lies in the diagonal cell, which has the first colour. The backdrop adds 200 *
    // 127 / 255 = 99.6, rounded to 100, so red becomes 228.
    At(b, 5, 5) = Make(128, 128, 0, 0);
    At(b, 6, 6) = kRed;
    FillCheckboardBehind(&b, c1, c2, 4);
    EXPECT_EQ(At(b, 0, 0), c1);
    EXPECT_EQ(At(b, 3, 3), c1);
    EXPECT_EQ(At(b, 4, 0), c2);
    EXPECT_EQ(At(b, 0, 4), c2);
    EXPECT_EQ(At(b, 4, 4), c1);
    EXPECT_EQ(At(b, 5, 5), Make(255, 228, 100, 100));
    EXPECT_EQ(At(b, 6, 6), kRed);

    // New colours rebuild the tables.
    RGBABlock again(2, 1, true);
    // Same routine with other colours and a cell of one pixel: results worked out for the first
    // pair must not be used again.
    FillCheckboardBehind(&again, kRed, kWhite, 1);
    EXPECT_EQ(At(again, 0, 0), kRed);
    EXPECT_EQ(At(again, 1, 0), kWhite);
}

TEST(Backdrop, HorizontalGradient)
{
    const Pixel c1 = Make(255, 0, 255, 10), c2 = Make(0, 255, 0, 200);
    RGBABlock b(256, 2, false);
    // The ramp starts on the left with the second colour and stops one step short of the first.
    // Alpha ends at 254, while falling channels are floored down to their end value.
    HDegrad(&b, c1, c2);
    EXPECT_EQ(At(b, 0, 0), c2);
    // colour2 + floor((colour1 - colour2) * 255 / 256) per byte
    EXPECT_EQ(At(b, 255, 0), Make(254, 0, 254, 10));
    // Halfway, red is 255 + floor(-127.5) = 127 and alpha floor(127.5) = 127, so rising and
    // falling channels meet.
    EXPECT_EQ(At(b, 128, 0), Make(127, 127, 127, 105));
    for (int x = 0; x < 256; ++x)
        ASSERT_EQ(At(b, x, 1), At(b, x, 0));
}

TEST(VideoCopy, ProgressiveFormatsAndSizes)
{
    // Format 0: rows of pixels, limited to the smaller width and height.
    std::vector<Pixel> frame(5 * 3);
    for (int i = 0; i < 15; ++i)
        frame[i] = Pixel(100 + i);
    VideoBlock v{};
    v.width = 5;
    v.height = 3;
    // The row length is in bytes, and the frame is wider than the block. Pixel (3, 1) must
    // therefore be entry 5 + 3 = 8, value 108.
    v.rowBytes = 5 * 4;
    v.frame = reinterpret_cast<std::uint8_t*>(frame.data());
    RGBABlock b(4, 2, false);
    b.Fill(kMark);
    CopyVideoBlock(&b, &v);
    EXPECT_EQ(At(b, 0, 0), 100u);
    EXPECT_EQ(At(b, 3, 1), 108u);

    // Format 1 (with an alpha row as its chroma row) and format 2 (YUYV) give the same pixels.
    const Pixel rgba[4] = {kRed, kWhite, Make(255, 20, 40, 60), Make(255, 200, 100, 0)};
    std::uint8_t yuv[8], yuyv[8], alpha[4] = {255, 128, 0, 255};
    RGBAToYUV(rgba, yuv, 4);
    // The encoder writes chroma first; swapping each pair of bytes gives the luma-first order of
    // format 2.
    Swap_YUYV(yuyv, yuv, 4);
    RGBABlock p1(4, 1, false), p2(4, 1, false);
    VideoBlock y1{};
    y1.width = 4;
    y1.height = 1;
    y1.pixelFormat = 1;
    y1.frame = yuv;
    y1.alpha = alpha;
    CopyVideoBlock(&p1, &y1);
    // The copy keeps the alpha pointer, so the two frames differ just in byte order and format
    // number.
    VideoBlock y2 = y1;
    y2.pixelFormat = 2;
    y2.frame = yuyv;
    CopyVideoBlock(&p2, &y2);
    Pixel expect[4];
    YUVToRGBA(yuv, alpha, expect, 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(p1.pixels[i], expect[i]);
        EXPECT_EQ(p2.pixels[i], expect[i]);
    }
    // Comparing with YUVToRGBA alone would not show whether the alpha row had any effect; 128
    // does.
    EXPECT_EQ(nPixel::Alpha(p1.pixels[1]), 128u);

    VideoBlock unknown = v;
    // An unknown format must leave the block as it was.
    unknown.pixelFormat = 7;
    RGBABlock u(2, 2, false);
    u.Fill(kMark);
    CopyVideoBlock(&u, &unknown);
    EXPECT_EQ(Where(u, kMark).size(), 4u);
}

TEST(VideoCopy, FieldsInterleave)
{
    // The tens digit names the field and the units digit its row, so the expected lists can be
    // read directly.
    std::vector<Pixel> f1 = {11, 12, 13}, f2 = {21, 22, 23};
    VideoBlock v{};
    v.width = 1;
    v.height = 3;
    v.fieldMode = 1; // one field per buffer: the frame is twice as high
    v.rowBytes = 4;
    v.field1 = reinterpret_cast<std::uint8_t*>(f1.data());
    v.field2 = reinterpret_cast<std::uint8_t*>(f2.data());
    struct Case {
        int interlace;
        // The dominant field supplies row 0 and the other one row 1, and so on in turn. The block
        // has five rows for a frame of six, so the last row of the other field is left out.
        std::vector<Pixel> rows;
    } cases[] = {{2, {21, 11, 22, 12, 23}}, {1, {11, 21, 12, 22, 13}}};
    for (const Case& c : cases) {
        v.dominance = c.interlace;
        RGBABlock b(1, 5, false);
        CopyVideoBlock(&b, &v);
        for (int y = 0; y < 5; ++y)
            EXPECT_EQ(b.pixels[y], c.rows[y]) << c.interlace << " row " << y;
    }
    // A missing field leaves its rows.
    v.dominance = 2;
    // With field 2 dominant its rows are 0 and 2. They keep the marker, while field 1 still fills
    // rows 1 and 3.
    v.field2 = nullptr;
    RGBABlock b(1, 4, false);
    b.Fill(kMark);
    CopyVideoBlock(&b, &v);
    EXPECT_EQ(b.pixels[0], kMark);
    EXPECT_EQ(b.pixels[1], 11u);
    EXPECT_EQ(b.pixels[2], kMark);
    EXPECT_EQ(b.pixels[3], 12u);
}

} // namespace
