#include "raster/polyfill.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <new>
#include <vector>

#include "blend/toolcontext.h"
#include "raster/maskblock.h"
#include "raster/shape.h"

namespace {

struct ShapeDeleter {
    void operator()(FShape* s) const { DeleteFShape(s); }
};
using ShapePtr = std::unique_ptr<FShape, ShapeDeleter>;

ShapePtr Polygon(const std::vector<std::pair<double, double>>& pts)
{
    ShapePtr s(NewFShape(cWString(L"fill")));
    for (auto [x, y] : pts)
        FShapeAddSimplePoint(s.get(), x, y);
    return s;
}

ShapePtr Rect(double x0, double y0, double x1, double y1)
{
    return Polygon({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
}

// A context of w x h with its own mask, every sample set to `fill`.
struct Context {
    MaskBlock mask;
    ToolContext ctx;
    Context(int w, int h, std::uint16_t fill) : mask(w, h, false)
    {
        ctx.Width = w;
        ctx.Height = h;
        ctx.StrokeMask = &mask;
        // The whole buffer: image, spare row and margin.
        std::fill(mask.samples, mask.samples + w * (h + 1) + 32, fill);
    }
    std::uint16_t At(int x, int y) const { return mask.samples[y * mask.width + x]; }
    std::vector<std::uint16_t> Samples() const
    {
        return std::vector<std::uint16_t>(mask.samples, mask.samples + mask.width * mask.height);
    }
};

} // namespace

TEST(PolyFillMask, ShapesWithNothingToFillReturnZero)
{
    ShapePtr empty = Polygon({});
    ShapePtr outside[] = {Rect(-10, 5, -0.5, 8), Rect(5, -10, 8, -0.5), Rect(20, 5, 30, 8), Rect(5, 20, 8, 30)};
    Context c(20, 20, 777);
    EXPECT_EQ(PolyFillMaskMode16(&c.ctx, empty.get(), 1, 0), 0);
    for (ShapePtr& s : outside)
        for (int mode : {0, 1, 2})
            EXPECT_EQ(PolyFillMaskMode16(&c.ctx, s.get(), 1, mode), 0);
    EXPECT_EQ(c.Samples(), std::vector<std::uint16_t>(400, 777));

    ShapePtr square = Rect(2, 2, 5, 5);
    EXPECT_EQ(PolyFillMaskMode16(nullptr, square.get(), 1, 0), 0);
    ToolContext noMask;
    noMask.Width = noMask.Height = 20;
    EXPECT_EQ(PolyFillMaskMode16(&noMask, square.get(), 1, 0), 0);
}

TEST(PolyFillMask, SquareWithAndWithoutAntialiasing)
{
    ShapePtr square = Rect(10, 10, 20, 20);
    for (int antialias : {1, 0}) {
        Context c(30, 30, 5);
        EXPECT_EQ(PolyFillMask16(&c.ctx, square.get(), antialias), 1);
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 30; ++x) {
                std::uint16_t expected = 5;
                if (x >= 10 && x < 20 && y >= 10 && y < 20)
                    expected = 65535;
                else if (x >= 10 && x < 20 && y == 20)
                    expected = antialias ? 2047 : 65535; // coverage 1/32
                ASSERT_EQ(c.At(x, y), expected) << "antialias " << antialias << " at " << x << "," << y;
            }
    }
}

TEST(PolyFillMask, AddAndSubtract)
{
    // Column 10 of rows 10..11 covered by half.
    ShapePtr half = Rect(10, 10, 10.5, 12);
    struct Case {
        int mode, antialias;
        std::uint16_t before, after;
    } cases[] = {
        {1, 1, 45000, 65535}, // 45000 + 32767, clamped
        {1, 1, 1000, 33767},
        {2, 1, 12000, 0},     // 12000 - 32767, clamped
        {2, 1, 40000, 7233},
        {0, 1, 40000, 32767},
        {1, 0, 1000, 65535},
        {2, 0, 40000, 0},
        {3, 1, 40000, 40000}, // no such mode: nothing written
    };
    for (const Case& k : cases) {
        Context c(16, 16, k.before);
        EXPECT_EQ(PolyFillMaskMode16(&c.ctx, half.get(), k.antialias, k.mode), 1);
        EXPECT_EQ(c.At(10, 10), k.after) << "mode " << k.mode << " aa " << k.antialias << " from " << k.before;
        EXPECT_EQ(c.At(10, 11), k.after);
        EXPECT_EQ(c.At(11, 10), k.before) << "coverage 0 keeps the sample";
        EXPECT_EQ(c.At(10, 13), k.before);
    }
}

TEST(PolyFillMask, ShapePartlyOutsideFillsOnlyInside)
{
    ShapePtr s = Rect(-5, -5, 5, 5);
    Context c(12, 12, 0);
    // The mask is narrower than its block: samples past the context stay.
    c.ctx.Width = 8;
    c.ctx.Height = 8;
    ShapePtr wide = Rect(6, 6, 40, 40);
    EXPECT_EQ(PolyFillMask16(&c.ctx, s.get(), 1), 1);
    EXPECT_EQ(PolyFillMask16(&c.ctx, wide.get(), 0), 1);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) {
            std::uint16_t expected = 0;
            if (x < 5 && y < 5)
                expected = 65535;
            else if (x < 5 && y == 5)
                expected = 2047;
            if (x >= 6 && y >= 6 && x < 8 && y < 8)
                expected = 65535;
            ASSERT_EQ(c.At(x, y), expected) << x << "," << y;
        }

    // A context larger than its mask writes only the mask.
    Context small(6, 6, 0);
    small.ctx.Width = 100;
    small.ctx.Height = 100;
    EXPECT_EQ(PolyFillMask16(&small.ctx, wide.get(), 1), 0) << "wholly right of the mask";
    ShapePtr big = Rect(2, 2, 90, 90);
    EXPECT_EQ(PolyFillMask16(&small.ctx, big.get(), 1), 1);
    EXPECT_EQ(small.At(5, 5), 65535);
    EXPECT_EQ(small.At(1, 5), 0);
    // Spare row and margin of the mask's buffer stay as they were.
    for (int i = 36; i < 36 + 6 + 32; ++i)
        EXPECT_EQ(small.mask.samples[i], 0) << i;
}

TEST(PolyFillMask, FailedRowBufferReportsFailure)
{
    ShapePtr square = Rect(2, 2, 6, 6);
    Context c(10, 10, 9);
    double* (*const allocate)(int) = gPolyFillRowAlloc;
    gPolyFillRowAlloc = [](int) -> double* { return nullptr; };
    const int result = PolyFillMaskMode16(&c.ctx, square.get(), 1, 0);
    gPolyFillRowAlloc = allocate;
    EXPECT_EQ(result, 0);
    EXPECT_EQ(c.Samples(), std::vector<std::uint16_t>(100, 9));
}

TEST(PolyFillMask, LargeShapeMatchesItsCoverage)
{
    // Big enough to be filled in bands on several threads.
    const int size = 700;
    std::vector<std::pair<double, double>> circle;
    for (int i = 0; i < 360; ++i) {
        const double a = i * M_PI / 180;
        circle.push_back({350.3 + 340 * std::cos(a), 349.7 + 340 * std::sin(a)});
    }
    ShapePtr s = Polygon(circle);
    Context c(size, size, 0);
    ASSERT_EQ(PolyFillMask16(&c.ctx, s.get(), 1), 1);

    PolyFill* f = PFNewPolyFill(size, 0);
    f->addShape(f, s.get());
    std::vector<double> row(size);
    for (int y = 0; y < size; ++y) {
        if (!f->scanLine(f, y, 0, size, row.data()))
            std::fill(row.begin(), row.end(), 0.0);
        for (int x = 0; x < size; ++x)
            ASSERT_EQ(c.At(x, y), static_cast<std::uint16_t>(row[x] * 65535)) << x << "," << y;
    }
    f->free(f);
}

TEST(PolyFill, FillerOperations)
{
    PolyFill* f = PFNewPolyFill(20, 0);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->height, 20);
    EXPECT_EQ(f->polygon.SubRows(), 32);
    double row[20];

    // A path fed segment by segment fills as the whole shape does.
    f->addLine(f, 2, 2, 12, 2, 1);
    f->addLine(f, 12, 2, 12, 9, 0);
    f->addLine(f, 12, 9, 2, 9, 2);
    PolyFill* g = PFNewPolyFill(20, 0);
    ShapePtr tri = Polygon({{2, 2}, {12, 2}, {12, 9}, {2, 9}});
    g->addShape(g, tri.get());
    double other[20];
    for (int y = 0; y < 20; ++y) {
        const bool a = f->scanLine(f, y, 0, 20, row);
        ASSERT_EQ(a, g->scanLine(g, y, 0, 20, other)) << y;
        if (a) {
            EXPECT_EQ(std::vector<double>(row, row + 20), std::vector<double>(other, other + 20)) << y;
        }
    }

    // Unknown modes and empty shapes add nothing.
    f->clear(f);
    f->addLine(f, 0, 0, 10, 10, 5);
    f->addLine(f, 10, 10, 0, 10, -1);
    ShapePtr empty = Polygon({});
    f->addShape(f, empty.get());
    for (int y = 0; y < 20; ++y)
        EXPECT_FALSE(f->scanLine(f, y, 0, 20, row)) << y;

    f->free(f);
    g->free(g);
    PolyFill::Free(nullptr);
    FreePolyFill();
}
