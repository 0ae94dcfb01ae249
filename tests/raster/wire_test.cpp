#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "raster/rgbablock.h"
#include "raster/wire.h"

namespace {

// Everything the span callback was handed.
struct Spans {
    std::map<std::pair<int, int>, int> cover; // (x, y) -> coverage
    std::vector<int> rows;                    // row of each call, in order
    int minX = 1 << 30, maxX = -(1 << 30);

    long Sum() const
    {
        long s = 0;
        for (const auto& [p, c] : cover)
            s += c;
        return s;
    }
    int At(int x, int y) const
    {
        auto it = cover.find({x, y});
        return it == cover.end() ? 0 : it->second;
    }
    std::map<std::pair<int, int>, int> Within(int x0, int x1) const
    {
        std::map<std::pair<int, int>, int> m;
        for (const auto& [p, c] : cover)
            if (p.first >= x0 && p.first <= x1 && c != 0)
                m[p] = c;
        return m;
    }
};

Spans* gSpans = nullptr;

void Collect(int x, int y, int count, unsigned char* coverage, void* user)
{
    Spans* s = user ? static_cast<Spans*>(user) : gSpans;
    s->rows.push_back(y);
    s->minX = std::min(s->minX, x);
    s->maxX = std::max(s->maxX, x + count - 1);
    for (int i = 0; i < count; ++i)
        s->cover[{x + i, y}] = coverage[i];
}

TEST(Seg, BandsAddAndSaturate)
{
    unsigned char row[4] = {0, 0, 0, 0};
    seg(row, 65536, 0, 0, 65536, 65536);
    EXPECT_EQ(row[0], 255);
    EXPECT_EQ(row[1], 0);
    seg(row, 65536, 65536, 0, 0, 65536); // any order
    EXPECT_EQ(row[0], 255);
    seg(row, -65536, 0, 0, 65536, 65536);
    EXPECT_EQ(row[0], 0);
    seg(row, -200000, 0, 0, 65536, 65536); // below -65536: one row removed, no wrap
    EXPECT_EQ(row[0], 0);

    // Half a pixel high over two pixels, and a ramp over two pixels.
    unsigned char half[3] = {0, 0, 0};
    seg(half, 32768, 0, 0, 131072, 131072);
    EXPECT_EQ(half[0], 127);
    EXPECT_EQ(half[1], 127);
    EXPECT_EQ(half[2], 0);
    unsigned char ramp[3] = {0, 0, 0};
    seg(ramp, 65536, 0, 131072, 131072, 131072);
    EXPECT_EQ(ramp[0], 63);
    EXPECT_EQ(ramp[1], 191);

    // Nothing for a band of no width.
    unsigned char none[2] = {7, 7};
    seg(none, 65536, 65536, 65536, 65536, 65536);
    EXPECT_EQ(none[0], 7);
    EXPECT_EQ(none[1], 7);
}

TEST(Wire, DiscIsRoundAndEachRowComesOnce)
{
    Spans s;
    unsigned char buffer[64];
    wire(nullptr, 10.5, 10.5, 3, 10.5, 10.5, 3, Collect, buffer, &s);
    // Rows from the largest y down, each once.
    ASSERT_EQ(s.rows, (std::vector<int>{13, 12, 11, 10, 9, 8, 7}));
    EXPECT_NEAR(double(s.Sum()), M_PI * 9 * 255, 0.05 * M_PI * 9 * 255);
    for (int y = 7; y <= 13; ++y)
        for (int d = 0; d <= 3; ++d) {
            // The rising and falling sums round differently by at most one step.
            EXPECT_NEAR(s.At(10 - d, y), s.At(10 + d, y), 1) << d << "," << y;
            EXPECT_EQ(s.At(10 + d, y), s.At(10 + d, 20 - y)) << d << "," << y;
        }
    EXPECT_EQ(s.At(10, 10), 255);
    EXPECT_EQ(s.At(6, 10), 0);
}

TEST(Wire, StraightStartRoundEnd)
{
    Spans s;
    unsigned char buffer[64];
    wire(nullptr, 5.0, 10.0, 3, 25.0, 10.0, 3, Collect, buffer, &s);
    // Between the ends every column holds six full rows.
    for (int x = 5; x <= 24; ++x) {
        int column = 0;
        for (int y = 0; y < 20; ++y)
            column += s.At(x, y);
        EXPECT_EQ(column, 6 * 255) << x;
    }
    for (int y = 0; y < 20; ++y)
        EXPECT_EQ(s.At(4, y), 0) << y; // nothing before the straight start
    EXPECT_GT(s.At(27, 10), 0);        // the round end reaches past the end point
    EXPECT_EQ(s.At(28, 10), 0);

    // A block drops rows wholly beside it but cuts nothing.
    Spans cut;
    RGBABlock b(8, 8, false);
    wire(&b, 5.0, 10.0, 3, 25.0, 10.0, 3, Collect, buffer, &cut);
    EXPECT_EQ(cut.cover, s.cover);
    Spans beside;
    wire(&b, 20.0, 3.0, 2, 30.0, 3.0, 2, Collect, buffer, &beside);
    EXPECT_TRUE(beside.rows.empty());
}

TEST(Wire, TaperedDiagonalCoversItsArea)
{
    // Straight start at P1, tangents, half disc beyond P2: roughly trapezoid + half disc.
    Spans s;
    unsigned char buffer[64];
    const double r1 = 1, r2 = 3, len = std::hypot(12.0, 9.0);
    wire(nullptr, 4.25, 3.5, r1, 16.25, 12.5, r2, Collect, buffer, &s);
    const double area = len * (r1 + r2) + M_PI * r2 * r2 / 2;
    EXPECT_NEAR(double(s.Sum()), area * 255, 0.08 * area * 255);
    for (int v : s.rows)
        EXPECT_EQ(std::count(s.rows.begin(), s.rows.end(), v), 1);
    EXPECT_EQ(s.At(16, 12), 255);
    EXPECT_EQ(s.At(0, 0), 0);
}

TEST(Wire16, SmallRadiiAndOwnBufferCutToTheBlock)
{
    Spans small, minimum;
    RGBABlock b(40, 40, false);
    Wire16(&b, 20.5, 20.5, 0.3, 20.5, 20.5, 0.3, Collect, nullptr, &small);
    Wire16(&b, 20.5, 20.5, 0.6, 20.5, 20.5, 0.6, Collect, nullptr, &minimum);
    EXPECT_FALSE(small.cover.empty());
    EXPECT_EQ(small.cover, minimum.cover);

    // A wire far wider than the block and its buffer: spans stay within the
    // block and hold the same coverage as an unlimited run.
    RGBABlock narrow(10, 60, false);
    Spans own, full;
    Wire16(&narrow, 5.0, 30.0, 40, 5.0, 30.0, 40, Collect, nullptr, &own);
    std::vector<unsigned char> big(200);
    Wire16(&narrow, 5.0, 30.0, 40, 5.0, 30.0, 40, Collect, big.data(), &full);
    EXPECT_GE(own.minX, 0);
    EXPECT_LE(own.maxX, 9);
    EXPECT_LT(full.minX, 0);
    EXPECT_EQ(own.Within(0, 9), full.Within(0, 9));
    EXPECT_FALSE(own.cover.empty());

    Spans nothing;
    Wire16(nullptr, 5, 5, 2, 9, 9, 2, Collect, nullptr, &nothing);
    EXPECT_TRUE(nothing.rows.empty());
}

TEST(FastWire, ThinningAndDots)
{
    RGBABlock b(64, 64, false);
    auto fix = [](double v) { return long(v * 65536); };
    const std::pair<int, int> where[] = {{10, 30}, {40, 30}};
    (void)where;

    // -255 keeps the radii: the same as Wire16 with them.
    Spans keep, ref;
    gSpans = &keep;
    FastWire(Collect, &b, fix(10.5), fix(30.5), int(fix(40.5)), int(fix(30.5)), 4, 4, -255, -255, 0, 0);
    Wire16(&b, 10.5, 30.5, 4, 40.5, 30.5, 4, Collect, nullptr, &ref);
    EXPECT_EQ(keep.cover, ref.cover);

    // 255 thins both to 0.6.
    Spans thin, thinRef;
    gSpans = &thin;
    FastWire(Collect, &b, fix(10.5), fix(30.5), int(fix(40.5)), int(fix(30.5)), 4, 4, 255, 255, 0, 0);
    Wire16(&b, 10.5, 30.5, 0.6, 40.5, 30.5, 0.6, Collect, nullptr, &thinRef);
    EXPECT_EQ(thin.cover, thinRef.cover);

    // 0 keeps when both are positive; a radius of 0 counts as 0.6.
    Spans half;
    gSpans = &half;
    FastWire(Collect, &b, fix(10.5), fix(30.5), int(fix(40.5)), int(fix(30.5)), 4, 0, 0, 0, 0, 0);
    EXPECT_GT(half.At(10, 27), 0);
    EXPECT_EQ(half.At(40, 28), 0);

    // startDot rounds the start; end points in one pixel give one disc.
    Spans dot, plain;
    gSpans = &dot;
    FastWire(Collect, &b, fix(10.5), fix(30.5), int(fix(40.5)), int(fix(30.5)), 4, 4, 0, 0, 1, 0);
    gSpans = &plain;
    FastWire(Collect, &b, fix(10.5), fix(30.5), int(fix(40.5)), int(fix(30.5)), 4, 4, 0, 0, 0, 0);
    EXPECT_GT(dot.At(7, 30), 0);
    EXPECT_EQ(plain.At(7, 30), 0);

    Spans same, disc;
    gSpans = &same;
    FastWire(Collect, &b, fix(20.2), fix(20.3), int(fix(20.9)), int(fix(20.7)), 3, 9, 0, 0, 0, 0);
    Wire16(&b, 20.2, 20.3, 3, 20.2, 20.3, 3, Collect, nullptr, &disc);
    EXPECT_EQ(same.cover, disc.cover);

    // Spans are cut to the block.
    Spans edge;
    gSpans = &edge;
    RGBABlock small(8, 8, false);
    FastWire(Collect, &small, fix(-20), fix(4), int(fix(30)), int(fix(4)), 6, 6, 0, 0, 1, 0);
    EXPECT_GE(edge.minX, 0);
    EXPECT_LE(edge.maxX, 7);
    EXPECT_EQ(edge.At(3, 4), 255);
    gSpans = nullptr;
}

} // namespace
