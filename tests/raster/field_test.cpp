#include "raster/field.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/cpuinfo.h"
#include "core/runmultiproc.h"
#include "raster/fieldjobs.h"
#include "raster/fieldrows.h"
#include "raster/rgbablock.h"
#include "raster/zoombrush.h"

using namespace nField;
using nPixel::Make;

namespace {

// A block over a buffer of exactly its size with sentinel pixels before and after it,
// so that a write outside the block shows.
struct Guarded {
    static constexpr int kGuard = 16;
    static constexpr Pixel kSentinel = 0x5a5a5a5a;
    std::vector<Pixel> buffer;
    RGBABlock block;
    Guarded(int w, int h, Pixel fill = 0)
        : buffer(static_cast<size_t>(w) * h + 2 * kGuard, kSentinel), block(w, h, buffer.data() + kGuard)
    {
        for (int i = 0; i < w * h; ++i)
            block.pixels[i] = fill;
    }
    Pixel At(int x, int y) const { return block.pixels[y * block.width + x]; }
    bool Intact() const
    {
        for (int i = 0; i < kGuard; ++i)
            if (buffer[i] != kSentinel || buffer[buffer.size() - 1 - i] != kSentinel)
                return false;
        return true;
    }
};

// Opaque pixel naming its position: red = column, green = row, blue a mix of both.
Pixel Tag(int x, int y) { return Make(255, (x * 7) & 0xff, (y * 11) & 0xff, (x * 3 + y * 5) & 0xff); }

void FillTags(RGBABlock& b)
{
    for (int y = 0; y < b.height; ++y)
        for (int x = 0; x < b.width; ++x)
            b.pixels[y * b.width + x] = Tag(x, y);
}

// Pseudo-random premultiplied pixels.
void FillNoise(RGBABlock& b, unsigned seed)
{
    unsigned s = seed;
    for (int i = 0; i < b.width * b.height; ++i) {
        s = s * 1103515245u + 12345u;
        const unsigned a = (s >> 24) | 1;
        const unsigned r = ((s >> 16) & 0xff) * a / 255, g = ((s >> 8) & 0xff) * a / 255, bl = (s & 0xff) * a / 255;
        b.pixels[i] = Make(a, r, g, bl);
    }
}

// Per-byte floor of the mean.
Pixel Half(Pixel a, Pixel b)
{
    Pixel r = 0;
    for (int s = 0; s < 32; s += 8)
        r |= (((a >> s) & 0xff) + ((b >> s) & 0xff)) / 2 << s;
    return r;
}

Pixel Grey(unsigned v) { return Make(255, v, v, v); }

std::vector<Pixel> Pixels(const RGBABlock& b) { return {b.pixels, b.pixels + b.width * b.height}; }

} // namespace

TEST(FieldRows, PairRowsFollowTheFieldTable)
{
    struct Case {
        int pos, h, j;
        float f;
        int r0, r1;
        float weight;
    } cases[] = {
        {0, 6, 2, 0.25f, 2, 3, 0.25f},
        {0, 6, 5, 0.5f, 5, 5, 0.5f},    // last row pairs with itself
        {1, 6, 3, 0.5f, 3, 5, 0.25f},   // odd j: next odd row two below
        {1, 6, 2, 0.5f, 1, 3, 0.75f},   // even j: odd rows around it
        {1, 6, 0, 0.0f, 1, 1, 0.5f},    // above the first odd row
        {1, 7, 5, 0.5f, 5, 5, 0.25f},   // lastOdd of 7 rows is 5
        {1, 7, 6, 0.0f, 5, 5, 0.5f},
        {2, 6, 4, 0.5f, 4, 4, 0.25f},   // lastEven of 6 rows is 4
        {2, 6, 3, 0.5f, 2, 4, 0.75f},
        {2, 7, 6, 0.0f, 6, 6, 0.0f},
        {1, 1, 0, 0.0f, 0, 0, 0.5f},    // one row: both rows stay inside
        {2, 1, 1, 0.0f, 0, 0, 0.5f},
        {0, 4, -3, 0.5f, 0, 0, 0.5f},   // above the block
        {1, 4, -3, 0.5f, 0, 0, 0.25f},
    };
    for (const Case& c : cases) {
        const cRowPair p = PairRows(c.pos, c.j, c.f, c.h);
        EXPECT_EQ(p.r0, c.r0) << "pos " << c.pos << " h " << c.h << " j " << c.j;
        EXPECT_EQ(p.r1, c.r1) << "pos " << c.pos << " h " << c.h << " j " << c.j;
        EXPECT_FLOAT_EQ(p.f, c.weight) << "pos " << c.pos << " h " << c.h << " j " << c.j;
    }
    const cRowPair unknown = PairRows(5, 3, 0.5f, 6, true);
    EXPECT_EQ(unknown.r0, 0);
    EXPECT_EQ(unknown.r1, 0);
    const cRowPair asFrame = PairRows(5, 3, 0.5f, 6);
    EXPECT_EQ(asFrame.r0, 3);
    EXPECT_EQ(asFrame.r1, 4);
}

TEST(FieldFit, KeepsDisplayedProportions)
{
    struct Case {
        int w1, h1;
        double a1;
        int w2, h2;
        double a2;
        int w, h;
    } cases[] = {
        {720, 576, 1.0, 1920, 1080, 1.0, 1350, 1080},     // touches on the height
        {1920, 1080, 1.0, 720, 576, 1.0, 720, 405},       // touches on the width
        {720, 576, 1.0666666666666667, 1920, 1080, 1.0, 1265, 1080},
        {720, 480, 1.0, 720, 480, 0.9, 648, 480},         // same frame, narrower pixels
        {0, 576, 1.0, 1920, 1080, 1.0, 0, 0},
        {720, 576, 0.0, 1920, 1080, 1.0, 0, 0},
    };
    for (const Case& c : cases) {
        int w = -1, h = -1;
        Fit(c.w1, c.h1, c.a1, c.w2, c.h2, c.a2, w, h);
        EXPECT_EQ(w, c.w) << c.w1 << "x" << c.h1 << " in " << c.w2 << "x" << c.h2;
        EXPECT_EQ(h, c.h) << c.w1 << "x" << c.h1 << " in " << c.w2 << "x" << c.h2;
    }
}

TEST(FieldCopy, RebuildsTheRowsAFieldLacks)
{
    // Odd field of 4 rows: rows 1, 3 kept; row 0 = row 1; row 2 = mean of rows 1 and 3.
    RGBABlock odd(3, 4, false);
    FillTags(odd);
    Guarded out4(3, 4);
    Copy(&odd, kOddField, &out4.block, kFrame);
    for (int x = 0; x < 3; ++x) {
        EXPECT_EQ(out4.At(x, 0), Tag(x, 1));
        EXPECT_EQ(out4.At(x, 1), Tag(x, 1));
        EXPECT_EQ(out4.At(x, 2), Half(Tag(x, 1), Tag(x, 3)));
        EXPECT_EQ(out4.At(x, 3), Tag(x, 3));
    }
    // Even field of 5 rows: rows 0, 2, 4 kept; rows 1 and 3 rebuilt.
    RGBABlock even(3, 5, false);
    FillTags(even);
    Guarded out5(3, 5);
    Copy(&even, kEvenField, &out5.block, kFrame);
    for (int x = 0; x < 3; ++x) {
        EXPECT_EQ(out5.At(x, 0), Tag(x, 0));
        EXPECT_EQ(out5.At(x, 1), Half(Tag(x, 0), Tag(x, 2)));
        EXPECT_EQ(out5.At(x, 2), Tag(x, 2));
        EXPECT_EQ(out5.At(x, 3), Half(Tag(x, 2), Tag(x, 4)));
        EXPECT_EQ(out5.At(x, 4), Tag(x, 4));
    }
    // A one-row odd field has no odd row: its only row is read, nothing outside it.
    Guarded one(2, 1);
    one.block.pixels[0] = Grey(9);
    one.block.pixels[1] = Grey(10);
    Guarded out1(2, 1);
    Copy(&one.block, kOddField, &out1.block, kFrame);
    EXPECT_EQ(out1.At(0, 0), Grey(9));
    EXPECT_EQ(out1.At(1, 0), Grey(10));
    EXPECT_TRUE(out1.Intact());

    // Whole frames copy; blocks of different sizes copy their common part only.
    RGBABlock big(5, 4, false);
    FillTags(big);
    Guarded small(3, 2, Grey(1));
    Copy(&big, kFrame, &small.block, kFrame);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(small.At(x, y), Tag(x, y));
    EXPECT_TRUE(small.Intact());
}

TEST(FieldCopy, RectangleIsClippedToBothBlocks)
{
    RGBABlock src(6, 5, false);
    FillTags(src);
    struct Case {
        int sx, sy, dx, dy, w, h;
    } cases[] = {
        {0, 0, 0, 0, 6, 5},     {1, 1, 2, 2, 3, 2},   {-2, 0, 0, 0, 4, 3}, {0, -3, 1, 1, 3, 5},
        {4, 3, 0, 0, 5, 5},     {0, 0, -2, -1, 6, 5}, {0, 0, 3, 2, 6, 5},  {6, 0, 0, 0, 2, 2},
        {0, 0, 7, 0, 2, 2},     {-6, 0, 0, 0, 6, 2},  {1, 1, 1, 1, 0, 3},  {-1, -1, -1, -1, 9, 9},
    };
    for (const Case& c : cases) {
        Guarded dst(7, 4, Grey(3));
        Copy(&src, kFrame, c.sx, c.sy, &dst.block, kFrame, c.dx, c.dy, c.w, c.h);
        EXPECT_TRUE(dst.Intact());
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 7; ++x) {
                const int sx = x - c.dx + c.sx, sy = y - c.dy + c.sy;
                const bool inRect = x >= c.dx && x < c.dx + c.w && y >= c.dy && y < c.dy + c.h;
                const bool inSrc = sx >= 0 && sx < 6 && sy >= 0 && sy < 5;
                const Pixel want = inRect && inSrc ? Tag(sx, sy) : Grey(3);
                ASSERT_EQ(dst.At(x, y), want) << "case " << c.sx << "," << c.sy << " -> " << c.dx << "," << c.dy
                                              << " " << c.w << "x" << c.h << " at " << x << "," << y;
            }
    }
    // A rectangle from an odd field rebuilds even source rows from column sx.
    Guarded dst(2, 2);
    Copy(&src, kOddField, 3, 2, &dst.block, kFrame, 0, 0, 2, 2);
    EXPECT_EQ(dst.At(0, 0), Half(Tag(3, 1), Tag(3, 3)));
    EXPECT_EQ(dst.At(1, 1), Tag(4, 3));
}

TEST(FieldMix, MixesByWeightAndRebuildsMissingRows)
{
    RGBABlock src(2, 3, false);
    src.Fill(Grey(200));
    src.pixels[2] = Grey(100);  // row 1
    src.pixels[3] = Grey(100);
    Guarded dst(2, 3, Grey(100));
    Mix(&src, kFrame, &dst.block, kFrame, 128);
    EXPECT_EQ(dst.At(0, 0), Make(255, 150, 150, 150));
    EXPECT_EQ(dst.At(1, 1), Grey(100));
    // Even field: row 1 is the mean of rows 0 and 2 (200) before mixing at 64.
    Guarded dst2(2, 3, Grey(100));
    Mix(&src, kEvenField, &dst2.block, kFrame, 64);
    EXPECT_EQ(dst2.At(0, 1), Make(255, 125, 125, 125));
    EXPECT_EQ(dst2.At(1, 0), Make(255, 125, 125, 125));
    EXPECT_TRUE(dst2.Intact());
}

// Every transfer written to one field leaves the other field's rows as they were, and
// writes nothing outside the destination.
TEST(FieldWrites, OnlyTheDestinationFieldChanges)
{
    RGBABlock src(9, 7, false);
    FillNoise(src, 7);
    using Op = std::function<void(RGBABlock*, eFieldPosition)>;
    const std::vector<std::pair<std::string, Op>> ops = {
        {"Copy", [&](RGBABlock* d, eFieldPosition p) { Copy(&src, kFrame, d, p); }},
        {"CopyRect", [&](RGBABlock* d, eFieldPosition p) { Copy(&src, kOddField, 1, 1, d, p, 0, 0, 6, 6); }},
        {"Mix", [&](RGBABlock* d, eFieldPosition p) { Mix(&src, kEvenField, d, p, 100); }},
        {"Blit", [&](RGBABlock* d, eFieldPosition p) { Blit(&src, kFrame, d, p, -2, -1, 12, 10, 0); }},
        {"BlitHalfTurn", [&](RGBABlock* d, eFieldPosition p) { Blit(&src, kOddField, d, p, 1, 0, 8, 9, 1); }},
        {"BlitSub", [&](RGBABlock* d, eFieldPosition p) { Blit(&src, 1.5f, 0.5f, 5, 4, kFrame, d, p, 0, 0, 9, 9); }},
        {"Blend", [&](RGBABlock* d, eFieldPosition p) { Blend(&src, kEvenField, d, p, 0, 0, 9, 9, 200, 0); }},
        {"Rotate", [&](RGBABlock* d, eFieldPosition p) { Rotate(&src, kFrame, d, p, 0, 0, 9, 9, 1); }},
        {"RotateAndBlend", [&](RGBABlock* d, eFieldPosition p) { RotateAndBlend(&src, kFrame, d, p, 0, 0, 9, 9, 255, -1); }},
        {"BlitTrilinear", [&](RGBABlock* d, eFieldPosition p) { BlitTrilinear(&src, kFrame, d, p, 0, 0, 5, 8, 0); }},
        {"BlitTrilinearTall", [&](RGBABlock* d, eFieldPosition p) { BlitTrilinear(&src, kFrame, d, p, 0, 0, 4, 9, 0); }},
        {"BlendTrilinear", [&](RGBABlock* d, eFieldPosition p) { BlendTrilinear(&src, kFrame, d, p, 0, 0, 4, 4, 255, 0); }},
    };
    for (const auto& [name, op] : ops) {
        for (eFieldPosition pos : {kOddField, kEvenField}) {
            Guarded dst(9, 9, Grey(77));
            op(&dst.block, pos);
            EXPECT_TRUE(dst.Intact()) << name;
            bool changedOwn = false;
            for (int y = 0; y < 9; ++y) {
                const bool own = pos == kOddField ? (y & 1) : !(y & 1);
                for (int x = 0; x < 9; ++x) {
                    if (!own)
                        ASSERT_EQ(dst.At(x, y), Grey(77)) << name << " pos " << pos << " row " << y;
                    else if (dst.At(x, y) != Grey(77))
                        changedOwn = true;
                }
            }
            EXPECT_TRUE(changedOwn) << name << " pos " << pos << " wrote nothing";
        }
    }
}

TEST(FieldBlit, WholeBlockCopiesOrDoesNothing)
{
    RGBABlock src(5, 4, false);
    FillNoise(src, 3);
    Guarded dst(5, 4);
    Blit(&src, kFrame, &dst.block, kFrame);
    EXPECT_EQ(Pixels(dst.block), Pixels(src));
    const std::vector<Pixel> before = Pixels(src);
    Blit(&src, kFrame, &src, kFrame);
    Blit(&src, kOddField, &src, kFrame);
    EXPECT_EQ(Pixels(src), before);
}

TEST(FieldBlit, InterpolatesRowsAndColumns)
{
    // 2 rows into 3: step 0.5, row 1 is the truncated mean of rows 0 and 1.
    RGBABlock src(2, 2, false);
    src.pixels[0] = Make(10, 10, 20, 30);
    src.pixels[1] = Make(10, 10, 20, 30);
    src.pixels[2] = Make(21, 21, 41, 61);
    src.pixels[3] = Make(21, 21, 41, 61);
    Guarded dst(2, 3);
    Blit(&src, kFrame, &dst.block, kFrame, 0, 0, 2, 3, 0);
    EXPECT_EQ(dst.At(0, 0), Make(10, 10, 20, 30));
    EXPECT_EQ(dst.At(1, 1), Make(15, 15, 30, 45));
    EXPECT_EQ(dst.At(0, 2), Make(21, 21, 41, 61));

    // Columns: 3 pixels into 5, step 0.5; the right edge reads the last column only.
    RGBABlock row(3, 1, false);
    row.pixels[0] = Grey(0);
    row.pixels[1] = Grey(100);
    row.pixels[2] = Grey(200);
    Guarded line(5, 1);
    Blit(&row, kFrame, &line.block, kFrame, 0, 0, 5, 1, 0);
    const unsigned want[5] = {0, 50, 100, 150, 200};
    for (int x = 0; x < 5; ++x)
        EXPECT_EQ(line.At(x, 0), Make(255, want[x], want[x], want[x])) << x;
    EXPECT_TRUE(line.Intact());

    // A sub-rectangle of whole pixels at unit steps takes those pixels; half steps between.
    RGBABlock tags(5, 4, false);
    FillTags(tags);
    Guarded part(2, 2);
    Blit(&tags, 1.0f, 2.0f, 2.0f, 2.0f, kFrame, &part.block, kFrame, 0, 0, 2, 2);
    EXPECT_EQ(part.At(0, 0), Tag(1, 2));
    EXPECT_EQ(part.At(1, 1), Tag(2, 3));
    Guarded half(3, 1);
    Blit(&row, 0.5f, 0.0f, 2.0f, 1.0f, kFrame, &half.block, kFrame, 0, 0, 3, 1);
    EXPECT_EQ(half.At(0, 0), Grey(50));
    EXPECT_EQ(half.At(1, 0), Grey(100));
    EXPECT_EQ(half.At(2, 0), Grey(150));
}

TEST(FieldBlit, NegativeXDropsColumns)
{
    RGBABlock src(4, 1, false);
    for (int x = 0; x < 4; ++x)
        src.pixels[x] = Grey(40 * x);
    // w = 7 gives step 0.5; dropping 3 columns starts 1.5 into the source.
    Guarded dst(6, 1, Grey(1));
    Blit(&src, kFrame, &dst.block, kFrame, -3, 0, 7, 1, 0);
    const unsigned want[6] = {60, 80, 100, 120, 1, 1};
    for (int x = 0; x < 6; ++x)
        EXPECT_EQ(dst.At(x, 0), Grey(want[x])) << x;
    Guarded none(6, 1, Grey(1));
    Blit(&src, kFrame, &none.block, kFrame, -5, 0, 5, 1, 0);
    for (int x = 0; x < 6; ++x)
        EXPECT_EQ(none.At(x, 0), Grey(1));
}

TEST(FieldBlit, TurnsMirrorsAndRotatesExactly)
{
    RGBABlock src(4, 3, false);
    FillTags(src);
    const int W = 4, H = 3;
    struct Case {
        const char* name;
        std::function<void(RGBABlock*)> op;
        int dw, dh;
        std::function<Pixel(int, int)> want;
    } cases[] = {
        {"Blit half turn", [&](RGBABlock* d) { Blit(&src, kFrame, d, kFrame, 0, 0, W, H, 1); }, W, H,
         [&](int x, int y) { return Tag(W - 1 - x, H - 1 - y); }},
        {"Blend half turn", [&](RGBABlock* d) { Blend(&src, kFrame, d, kFrame, 0, 0, W, H, 255, 1); }, W, H,
         [&](int x, int y) { return Tag(W - 1 - x, H - 1 - y); }},
        {"Blend mirror", [&](RGBABlock* d) { Blend(&src, kFrame, d, kFrame, 0, 0, W, H, 255, -1); }, W, H,
         [&](int x, int y) { return Tag(W - 1 - x, y); }},
        {"Rotate transpose", [&](RGBABlock* d) { Rotate(&src, kFrame, d, kFrame, 0, 0, H, W, 0); }, H, W,
         [&](int x, int y) { return Tag(y, x); }},
        {"Rotate right column on top", [&](RGBABlock* d) { Rotate(&src, kFrame, d, kFrame, 0, 0, H, W, 1); }, H, W,
         [&](int x, int y) { return Tag(W - 1 - y, x); }},
        {"Rotate left column upwards", [&](RGBABlock* d) { Rotate(&src, kFrame, d, kFrame, 0, 0, H, W, -1); }, H,
         W, [&](int x, int y) { return Tag(y, H - 1 - x); }},
        {"RotateAndBlend", [&](RGBABlock* d) { RotateAndBlend(&src, kFrame, d, kFrame, 0, 0, H, W, 255, 1); }, H,
         W, [&](int x, int y) { return Tag(W - 1 - y, x); }},
    };
    for (const Case& c : cases) {
        Guarded dst(c.dw, c.dh);
        c.op(&dst.block);
        EXPECT_TRUE(dst.Intact()) << c.name;
        for (int y = 0; y < c.dh; ++y)
            for (int x = 0; x < c.dw; ++x)
                ASSERT_EQ(dst.At(x, y), c.want(x, y)) << c.name << " at " << x << "," << y;
    }
}

// Clipping a rectangle against the destination changes which pixels are written, never
// what a written pixel shows, also when rows are written right to left.
TEST(FieldBlit, ClippingKeepsEveryVisiblePixel)
{
    // 9 x 7 source into 17 x 13: steps of exactly 0.5.
    RGBABlock src(9, 7, false);
    FillNoise(src, 11);
    using Op = std::function<void(RGBABlock*, int x)>;
    const std::vector<std::pair<std::string, Op>> ops = {
        {"Blit", [&](RGBABlock* d, int x) { Blit(&src, kFrame, d, kFrame, x, 0, 17, 13, 0); }},
        {"Blit half turn", [&](RGBABlock* d, int x) { Blit(&src, kFrame, d, kFrame, x, 0, 17, 13, 1); }},
        {"Blend", [&](RGBABlock* d, int x) { Blend(&src, kOddField, d, kFrame, x, 0, 17, 13, 255, 0); }},
        {"Blend half turn", [&](RGBABlock* d, int x) { Blend(&src, kFrame, d, kFrame, x, 0, 17, 13, 255, 1); }},
        {"Blend mirror", [&](RGBABlock* d, int x) { Blend(&src, kFrame, d, kFrame, x, 0, 17, 13, 255, -1); }},
        {"Rotate", [&](RGBABlock* d, int x) { Rotate(&src, kFrame, d, kFrame, x, 0, 13, 17, 1); }},
        {"Rotate reversed", [&](RGBABlock* d, int x) { Rotate(&src, kFrame, d, kFrame, x, 0, 13, 17, -1); }},
        {"RotateAndBlend reversed",
         [&](RGBABlock* d, int x) { RotateAndBlend(&src, kFrame, d, kFrame, x, 0, 13, 17, 255, -1); }},
    };
    for (const auto& [name, op] : ops) {
        Guarded full(17, 17);
        op(&full.block, 0);
        for (int shift : {-3, 4}) {
            Guarded part(10, 17);
            op(&part.block, shift);
            EXPECT_TRUE(part.Intact()) << name;
            for (int y = 0; y < 17; ++y)
                for (int x = 0; x < 10; ++x) {
                    const int fx = x - shift;
                    if (fx < 0 || fx >= 17)
                        continue;
                    ASSERT_EQ(part.At(x, y), full.At(fx, y)) << name << " shift " << shift << " at " << x << "," << y;
                }
        }
    }
}

TEST(FieldBlit, TinySourcesStayInsideTheirPixels)
{
    // A one-row odd field and a one-pixel frame read only the pixels they have.
    Guarded one(1, 1, Grey(90));
    struct Case {
        const char* name;
        std::function<void(RGBABlock*)> op;
    } cases[] = {
        {"Blit", [&](RGBABlock* d) { Blit(&one.block, kOddField, d, kFrame, 0, 0, 5, 4, 0); }},
        {"Blit half turn", [&](RGBABlock* d) { Blit(&one.block, kOddField, d, kFrame, 0, 0, 5, 4, 1); }},
        {"Blend", [&](RGBABlock* d) { Blend(&one.block, kOddField, d, kFrame, 0, 0, 5, 4, 255, 0); }},
        {"Rotate", [&](RGBABlock* d) { Rotate(&one.block, kOddField, d, kFrame, 0, 0, 5, 4, 1); }},
        {"BlitTrilinear", [&](RGBABlock* d) { BlitTrilinear(&one.block, kOddField, d, kFrame, 0, 0, 5, 4, 0); }},
        {"BlendTrilinear", [&](RGBABlock* d) { BlendTrilinear(&one.block, kEvenField, d, kFrame, 0, 0, 5, 4, 255, 0); }},
        {"Sub-rectangle beyond the source",
         [&](RGBABlock* d) { Blit(&one.block, -3.0f, -2.0f, 9.0f, 9.0f, kFrame, d, kFrame, 0, 0, 5, 4); }},
    };
    for (const Case& c : cases) {
        Guarded dst(5, 4);
        c.op(&dst.block);
        EXPECT_TRUE(dst.Intact()) << c.name;
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 5; ++x)
                ASSERT_EQ(dst.At(x, y), Grey(90)) << c.name << " at " << x << "," << y;
    }
}

TEST(FieldShrink, HalvingAveragesSquares)
{
    RGBABlock src(4, 4, false);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            src.pixels[y * 4 + x] = Grey(20 * x + 60 * y);
    Guarded dst(2, 2);
    BlitTrilinear(&src, kFrame, &dst.block, kFrame);
    // Mean of the 2 x 2 square at (2m, 2n): 20 * (2m + 0.5) + 60 * (2n + 0.5).
    for (int n = 0; n < 2; ++n)
        for (int m = 0; m < 2; ++m) {
            const unsigned v = 20 * (2 * m) + 10 + 60 * (2 * n) + 30;
            EXPECT_EQ(dst.At(m, n), Grey(v)) << m << "," << n;
        }
    // BlendTrilinear at full opacity over transparent gives the same.
    Guarded blended(2, 2);
    BlendTrilinear(&src, kFrame, &blended.block, kFrame, 0, 0, 2, 2, 255, 0);
    EXPECT_EQ(Pixels(blended.block), Pixels(dst.block));
}

// A shrink asked to stop leaves the rows it had not made; never asked, it is the
// shrink without a stop. Counted on one thread, which takes the rows in order.
TEST(FieldShrink, AStopLeavesTheRowsNotYetMade)
{
    RGBABlock src(64, 64, false);
    FillNoise(src, 9);
    Guarded whole(8, 8), never(8, 8), stopped(8, 8);
    BlitTrilinear(&src, kFrame, &whole.block, kFrame);
    EXPECT_TRUE(Zoombrush(&src, &never.block, [] { return false; }));
    EXPECT_EQ(Pixels(never.block), Pixels(whole.block));

    static int asked;
    asked = 0;
    cBlitTrilinear job(&src, kFrame, &stopped.block, kFrame, 0, 0, 8, 8, [] { return ++asked > 3; });
    job.Run(0, 7);
    EXPECT_TRUE(stopped.Intact());
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            ASSERT_EQ(stopped.At(x, y), y < 3 ? whole.At(x, y) : Pixel(0)) << x << "," << y;
    EXPECT_FALSE(Zoombrush(&src, &stopped.block, [] { return true; }));
}

namespace {

// A stop that answers true from its ask number sgAsks + 1 on.
int sgAsked = 0, sgAsks = 0;
bool (*const kStop)() = [] { return ++sgAsked > sgAsks; };

} // namespace

// Every resample that may stand between a loaded picture and its place, asked to
// stop, leaves the rows it had not made; never asked, it is the resample without a
// stop. Counted on one thread, which takes the rows in order.

TEST(FieldStop, EveryStretchAndTurnLeavesTheRowsNotYetMade)
{
    RGBABlock src(16, 12, false), tall(4, 600, false);
    FillNoise(src, 3);
    FillNoise(tall, 5);
    // Each into the whole destination.
    using Op = std::function<void(RGBABlock*, bool (*)())>;
    auto stretch = [&src](int halfTurn) -> Op {
        return [&src, halfTurn](RGBABlock* d, bool (*s)()) {
            BlitTrilinear(&src, kFrame, d, kFrame, 0, 0, d->width, d->height, halfTurn, s);
        };
    };
    auto turn = [&src](int direction) -> Op {
        return [&src, direction](RGBABlock* d, bool (*s)()) {
            Rotate(&src, kFrame, d, kFrame, 0, 0, d->width, d->height, direction, s);
        };
    };
    // Laid over the destination (transparent) at full opacity.
    auto blend = [&src](int halfTurn) -> Op {
        return [&src, halfTurn](RGBABlock* d, bool (*s)()) {
            BlendTrilinear(&src, kFrame, d, kFrame, 0, 0, d->width, d->height, 255, halfTurn, s);
        };
    };
    auto turnOver = [&src](int direction) -> Op {
        return [&src, direction](RGBABlock* d, bool (*s)()) {
            RotateAndBlend(&src, kFrame, d, kFrame, 0, 0, d->width, d->height, 255, direction, s);
        };
    };
    struct Case {
        const char* name;
        int w, h;
        Op op;
        int asks = 3;  // answered false before the stop
        int made = 3;  // rows made by then
    } const cases[] = {
        {"taller", 16, 24, stretch(0)},
        {"taller, narrower", 12, 24, stretch(0)},
        {"larger", 24, 20, stretch(0)},
        {"same size", 16, 12, stretch(0)},
        {"smaller", 8, 6, stretch(0)},
        {"half turn", 8, 6, stretch(1)},
        {"quarter turn", 6, 8, turn(1)},
        {"quarter turn back", 24, 32, turn(-1)},
        {"blend, larger", 24, 20, blend(0)},
        {"blend, taller, narrower", 12, 24, blend(0)},
        {"blend, smaller", 8, 6, blend(0)},
        {"blend, half turn", 8, 6, blend(1)},
        {"quarter turn and blend", 6, 8, turnOver(1)},
        // A row of a large shrink is also asked every 256 source rows.
        {"blend, 600 rows into 2", 4, 2,
         [&](RGBABlock* d, bool (*s)()) { BlendTrilinear(&tall, kFrame, d, kFrame, 0, 0, 4, 2, 255, 0, s); }, 2, 1},
        // A copy is asked once every 256 rows.
        {"zoom, same size", 4, 600, [&](RGBABlock* d, bool (*s)()) { EXPECT_EQ(Zoombrush(&tall, d, s), s != kStop); },
         1, 256},
    };
    for (const Case& c : cases) {
        Guarded whole(c.w, c.h), never(c.w, c.h), stopped(c.w, c.h);
        c.op(&whole.block, nullptr);
        c.op(&never.block, [] { return false; });
        EXPECT_EQ(Pixels(never.block), Pixels(whole.block)) << c.name;
        sgAsked = 0;
        sgAsks = c.asks;
        c.op(&stopped.block, kStop);
        EXPECT_TRUE(stopped.Intact()) << c.name;
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                ASSERT_NE(whole.At(x, y), Pixel(0)) << c.name;
                ASSERT_EQ(stopped.At(x, y), y < c.made ? whole.At(x, y) : Pixel(0)) << c.name << " " << x << "," << y;
            }
    }
}

TEST(FieldShrink, RowAboveAnOddFieldCountsAsTransparent)
{
    // Odd field of 4 rows into 2 rows: the first destination row covers the missing row
    // -1 (weight 0.5) and row 1 (weight 1), so row 1 comes in at trunc(256 / 1.5) = 170.
    RGBABlock src(4, 4, false);
    src.Fill(Grey(255));
    Guarded dst(4, 2);
    BlitTrilinear(&src, kOddField, &dst.block, kFrame, 0, 0, 4, 2, 0);
    const unsigned v = (255 * 170) >> 8;
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(dst.At(x, 0), Make(v, v, v, v)) << x;
}

TEST(FieldShrink, HandsOverToBlitAndBlendWhereNothingShrinks)
{
    RGBABlock src(7, 5, false);
    FillNoise(src, 5);
    struct Case {
        int w, h;
    } sizes[] = {{7, 5}, {12, 9}, {7, 9}, {13, 5}};
    for (const Case& s : sizes) {
        Guarded a(14, 10), b(14, 10);
        BlitTrilinear(&src, kFrame, &a.block, kFrame, 1, 1, s.w, s.h, 0);
        Blit(&src, kFrame, &b.block, kFrame, 1, 1, s.w, s.h, 0);
        if (!(s.w == 7 && s.h > 5)) {  // taller but not wider averages columns
            EXPECT_EQ(Pixels(a.block), Pixels(b.block)) << s.w << "x" << s.h;
        }
        Guarded c(14, 10, Grey(30)), d(14, 10, Grey(30));
        BlendTrilinear(&src, kOddField, &c.block, kFrame, -1, 1, s.w, s.h, 180, 0);
        Blend(&src, kOddField, &d.block, kFrame, -1, 1, s.w, s.h, 180, 0);
        EXPECT_EQ(Pixels(c.block), Pixels(d.block)) << s.w << "x" << s.h;
    }
}

TEST(FieldShrink, TallerNarrowerInterpolatesRowsAndAveragesColumns)
{
    // 4 x 2 into 2 x 3: columns averaged in pairs, rows interpolated.
    RGBABlock src(4, 2, false);
    for (int x = 0; x < 4; ++x) {
        src.pixels[x] = Grey(40);
        src.pixels[4 + x] = Grey(200);
    }
    Guarded dst(2, 3);
    BlitTrilinear(&src, kFrame, &dst.block, kFrame, 0, 0, 2, 3, 0);
    // step y = 1 / 1.99999; row k at (k + 0.5) * step: f = 0.25, 0.75 and past the last row.
    const unsigned top = 200 + (((40 - 200) * (256 - 64)) >> 8);
    const unsigned mid = 200 + (((40 - 200) * (256 - 192)) >> 8);
    for (int x = 0; x < 2; ++x) {
        EXPECT_EQ(dst.At(x, 0), Grey(top));
        EXPECT_EQ(dst.At(x, 1), Grey(mid));
        EXPECT_EQ(dst.At(x, 2), Grey(200));
    }
}

// Row bands give the same pixels whether they run on one processor or on all.
TEST(FieldParallel, ResultsDoNotDependOnTheProcessorCount)
{
    RGBABlock src(301, 211, false);
    FillNoise(src, 21);
    using Op = std::function<void(RGBABlock*)>;
    const std::vector<std::pair<std::string, Op>> ops = {
        {"Copy", [&](RGBABlock* d) { Copy(&src, kOddField, d, kFrame); }},
        {"Mix", [&](RGBABlock* d) { Mix(&src, kEvenField, d, kFrame, 77); }},
        {"Blit", [&](RGBABlock* d) { Blit(&src, kOddField, d, kFrame, -5, 3, 420, 300, 0); }},
        {"BlitHalfTurn", [&](RGBABlock* d) { Blit(&src, kFrame, d, kFrame, 0, 0, 400, 300, 1); }},
        {"Blend", [&](RGBABlock* d) { Blend(&src, kEvenField, d, kFrame, 0, -4, 390, 300, 200, -1); }},
        {"Rotate", [&](RGBABlock* d) { Rotate(&src, kFrame, d, kFrame, 0, 0, 400, 300, 1); }},
        {"BlitTrilinear", [&](RGBABlock* d) { BlitTrilinear(&src, kFrame, d, kOddField, 0, 0, 150, 100, 0); }},
        {"BlitTrilinearTall", [&](RGBABlock* d) { BlitTrilinear(&src, kFrame, d, kFrame, 0, 0, 150, 300, 0); }},
        {"BlendTrilinear", [&](RGBABlock* d) { BlendTrilinear(&src, kOddField, d, kFrame, 3, 0, 120, 90, 230, 0); }},
        {"BlendTrilinearGrow", [&](RGBABlock* d) { BlendTrilinear(&src, kFrame, d, kFrame, 0, 0, 200, 300, 230, 0); }},
    };
    for (const auto& [name, op] : ops) {
        SetRunMultiProcProcessorCount(1);
        nOS::nCPUInfo::SetFakeProcessorCount(1);
        RGBABlock one(400, 300, false);
        FillNoise(one, 4);
        op(&one);
        SetRunMultiProcProcessorCount(0);
        nOS::nCPUInfo::SetFakeProcessorCount(8);
        RGBABlock many(400, 300, false);
        FillNoise(many, 4);
        op(&many);
        nOS::nCPUInfo::SetFakeProcessorCount(0);
        EXPECT_EQ(Pixels(one), Pixels(many)) << name;
    }
}
