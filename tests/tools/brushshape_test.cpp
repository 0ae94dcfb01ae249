#include "blend/rowisa.h"
#include "core/profile.h"
#include "raster/maskblock.h"
#include "tools/brushshape.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <random>

namespace {

constexpr double kPi = std::numbers::pi;

struct FreeDab {
    void operator()(MaskBlock* m) const { FreeMaskBlock(m); }
};
using Dab = std::unique_ptr<MaskBlock, FreeDab>;

// A curve at 1 from centre to rim.
std::unique_ptr<cProfile> Flat()
{
    auto p = std::make_unique<cProfile>(cWString(L"flat"));
    p->Point(0, cPoint2D(0, 1));
    return p;
}

int At(MaskBlock const* m, int dx, int dy) // offsets from the centre, down positive
{
    const int x = m->width / 2 + dx;
    const int y = m->height / 2 + dy;
    if (x < 0 || y < 0 || x >= m->width || y >= m->height)
        return 0;
    return m->rows[y][x];
}

int NonZero(MaskBlock const* m)
{
    int n = 0;
    for (int i = 0; i < m->width * m->height; ++i)
        n += m->samples[i] != 0;
    return n;
}

bool Same(MaskBlock const* a, MaskBlock const* b)
{
    if (a->width != b->width || a->height != b->height)
        return false;
    for (int i = 0; i < a->width * a->height; ++i)
        if (a->samples[i] != b->samples[i])
            return false;
    return true;
}

TEST(BrushShape, SmallestDabIsACross)
{
    auto flat = Flat();
    for (double r : {1.2, 0.3, -4.0}) {
        Dab d(MakeToolsShapeRatioAngleEx(flat.get(), 1.0, r, 1.0, 0.0, 1.0));
        ASSERT_TRUE(d);
        EXPECT_EQ(d->width, 5);
        EXPECT_EQ(d->height, 5);
        EXPECT_EQ(NonZero(d.get()), 5) << r;
        EXPECT_EQ(At(d.get(), 0, 0), 65535);
        // Entry 8 of a 9.6-entry table: two of its eight smoothed entries are inside.
        EXPECT_EQ(At(d.get(), 1, 0), 16383);
        EXPECT_EQ(At(d.get(), 0, -1), 16383);
    }
}

TEST(BrushShape, RimSoftenedByOnePixel)
{
    auto flat = Flat();
    Dab d(MakeToolsShapeRatioAngleEx(flat.get(), 1.0, 10, 1.0, 0.0, 1.0));
    ASSERT_TRUE(d);
    EXPECT_EQ(d->width, 21);
    for (int i = 0; i <= 9; ++i)
        EXPECT_EQ(At(d.get(), i, 0), 65535) << i;
    EXPECT_EQ(At(d.get(), 10, 0), 65535 / 8);
    EXPECT_EQ(At(d.get(), -10, 0), 65535 / 8);
    EXPECT_EQ(At(d.get(), 8, 8), 0); // outside the circle

    // Gain scales every entry; a sloped curve falls from centre to rim.
    Dab half(MakeToolsShapeRatioAngleEx(flat.get(), 0.25, 10, 1.0, 0.0, 1.0));
    EXPECT_EQ(At(half.get(), 0, 0), 16383);
    cProfile ramp(cWString(L"ramp"));
    Dab r(MakeToolsShapeRatioAngleEx(&ramp, 1.0, 10, 1.0, 0.0, 1.0));
    EXPECT_GT(At(r.get(), 0, 0), At(r.get(), 5, 0));
    EXPECT_GT(At(r.get(), 5, 0), At(r.get(), 9, 0));
}

TEST(BrushShape, UnrotatedPathAndClamps)
{
    auto flat = Flat();
    Dab plain(MakeToolsShapeRatio(flat.get(), 1.0, 8, 0.5));
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->width, 17);
    EXPECT_EQ(plain->height, 9);

    struct Case {
        double aspect, angle;
    } const same[] = {{0.5, 0.0}, {0.5, 2 * kPi}};
    for (auto c : same) {
        Dab d(MakeToolsShapeRatioAngleEx(flat.get(), 1.0, 8, c.aspect, c.angle, 1.0));
        EXPECT_TRUE(Same(d.get(), plain.get())) << c.angle;
    }
    // Aspect 1 ignores the angle.
    Dab round(MakeToolsShapeRatioAngleEx(flat.get(), 1.0, 8, 1.0, 0.0, 1.0));
    Dab turned(MakeToolsShapeRatioAngleEx(flat.get(), 1.0, 8, 1.0, 0.7, 1.0));
    EXPECT_TRUE(Same(round.get(), turned.get()));

    // Aspect below 0.01 is 0.01, rotated or not.
    Dab thin(MakeToolsShapeRatioAngleEx(flat.get(), 1.0, 8, 0.0001, 0.5, 1.0));
    Dab floorAspect(MakeToolsShapeRatioAngleEx(flat.get(), 1.0, 8, 0.01, 0.5, 1.0));
    EXPECT_TRUE(Same(thin.get(), floorAspect.get()));

    // Aspect above 1: the axis across the angle is the longer one.
    Dab tall(MakeToolsShapeRatioAngleEx(flat.get(), 1.0, 5, 2.0, 0.0, 1.0));
    EXPECT_EQ(tall->width, 11);
    EXPECT_EQ(tall->height, 21);

    // Pixel aspect 2: half as many rows.
    Dab squeezed(MakeToolsShapeRatioAngleEx(flat.get(), 1.0, 10, 1.0, 0.0, 2.0));
    EXPECT_EQ(squeezed->width, 21);
    EXPECT_EQ(squeezed->height, 11);
}

TEST(BrushShape, RotatedPathMatchesUnrotatedUpToTheRim)
{
    auto flat = Flat();
    Dab plain(MakeToolsShapeRatioAngleEx(flat.get(), 1.0, 12, 0.5, 0.0, 1.0));
    for (double angle : {4 * kPi, -2 * kPi}) {
        Dab turned(MakeToolsShapeRatioAngleEx(flat.get(), 1.0, 12, 0.5, angle, 1.0));
        ASSERT_TRUE(turned);
        int rim = 0;
        for (int y = -turned->height / 2; y <= turned->height / 2; ++y)
            for (int x = -turned->width / 2; x <= turned->width / 2; ++x) {
                const double inner = (x * x) / 100.0 + (y * y) / 25.0; // well inside the 12 x 6 ellipse
                if (inner < 1)
                    EXPECT_EQ(At(turned.get(), x, y), At(plain.get(), x, y)) << x << "," << y;
                else
                    rim += At(turned.get(), x, y) != At(plain.get(), x, y);
            }
        EXPECT_LT(rim, 12);
    }
}

TEST(BrushShape, VectorRowsGiveThePlainDab)
{
    // Rotated and unrotated dabs of random size, aspect, angle and pixel aspect, on a
    // curve that changes at every table entry: each vector level lays the same samples.
    struct Restore {
        nRowIsa::eLevel level = nRowIsa::Level();
        ~Restore() { (void)nRowIsa::SetLevel(level); } // the level in use before
    } restore;
    cProfile bumpy(cWString(L"bumpy"));
    bumpy.Point(0, cPoint2D(0, 1));
    bumpy.InsertPoint(0.3, 0.2);
    bumpy.InsertPoint(0.6, 0.9);
    bumpy.InsertPoint(1, 0.1);
    std::mt19937 rng(28);
    std::uniform_real_distribution<double> u(0, 1);
    for (int n = 0; n < 300; ++n) {
        const double radius = 1 + 60 * u(rng) * u(rng), aspect = n % 5 == 0 ? 1.0 : 0.05 + 2 * u(rng);
        const double angle = n % 7 == 0 ? 0.0 : 7 * u(rng), pixel = n % 3 ? 1.0 : 0.5 + u(rng);
        ASSERT_TRUE(nRowIsa::SetLevel(nRowIsa::kPlain));
        Dab plain(MakeToolsShapeRatioAngleEx(&bumpy, 0.9, radius, aspect, angle, pixel));
        ASSERT_TRUE(plain);
        for (nRowIsa::eLevel level : {nRowIsa::kSSE2, nRowIsa::kAVX2}) {
            if (!nRowIsa::SetLevel(level))
                continue;
            Dab fast(MakeToolsShapeRatioAngleEx(&bumpy, 0.9, radius, aspect, angle, pixel));
            ASSERT_TRUE(Same(plain.get(), fast.get())) << radius << ' ' << aspect << ' ' << angle << ' ' << pixel;
        }
    }
}

TEST(BrushShape, AngleTurnsCounterClockwiseOnScreen)
{
    auto flat = Flat();
    Dab d(MakeToolsShapeRatioAngleEx(flat.get(), 1.0, 10, 0.2, kPi / 4, 1.0));
    ASSERT_TRUE(d);
    EXPECT_GT(At(d.get(), 6, -6), 0); // up and right
    EXPECT_GT(At(d.get(), -6, 6), 0);
    EXPECT_EQ(At(d.get(), 6, 6), 0);
    EXPECT_EQ(d->width, d->height);

    int w = 0, h = 0;
    CalcRotBox(10, 0.0, 1.0, 0.5, &w, &h, 1.0);
    EXPECT_EQ(w, 11);
    EXPECT_EQ(h, 21);
    CalcRotBox(10, 0.0, 1.0, 0.5, &w, &h, 2.0);
    EXPECT_EQ(h, 11);
}

TEST(BrushShape, GainZeroAndRefusedSizes)
{
    auto flat = Flat();
    Dab smooth(MakeToolsShapeRatioAngleEx(flat.get(), 0.0, 6, 0.5, 0.3, 1.0));
    Dab grain(MakeGrainShapeRatioAngleEx(flat.get(), 0.0, 6, 0.5, 0.3, 2, 0, 5, 1.0));
    ASSERT_TRUE(smooth && grain);
    EXPECT_GT(smooth->width, 1);
    EXPECT_EQ(NonZero(smooth.get()), 0);
    EXPECT_EQ(NonZero(grain.get()), 0);

    // Sizes no block can hold are refused like a failed allocation.
    EXPECT_EQ(MakeToolsShapeRatioAngleEx(flat.get(), 1, 1e9, 1, 0, 1), nullptr);
    EXPECT_EQ(MakeToolsShapeRatioAngleEx(flat.get(), 1, 1e9, 0.5, 0.3, 1), nullptr);
    EXPECT_EQ(MakeGrainShapeRatioAngleEx(flat.get(), 1, 10, 1, 0, 1e12, 0, 1, 1), nullptr);
    // A broken pixel aspect is read as 1.
    Dab odd(MakeToolsShapeRatioAngleEx(flat.get(), 1, 4, 1, 0, 0.0));
    ASSERT_TRUE(odd);
    EXPECT_EQ(odd->height, 9);
}

TEST(BrushShape, GrainRepeatsForASeedAndLeavesTheGenerator)
{
    auto flat = Flat();
    Dab a(MakeGrainShapeRatioAngleEx(flat.get(), 1.0, 20, 0.7, 0.4, 2.5, 0, 42, 1.0));
    Dab b(MakeGrainShapeRatioAngleEx(flat.get(), 1.0, 20, 0.7, 0.4, 2.5, 0, 42, 1.0));
    Dab other(MakeGrainShapeRatioAngleEx(flat.get(), 1.0, 20, 0.7, 0.4, 2.5, 0, 43, 1.0));
    ASSERT_TRUE(a && b && other);
    EXPECT_TRUE(Same(a.get(), b.get()));
    EXPECT_FALSE(Same(a.get(), other.get()));
    EXPECT_GT(NonZero(a.get()), 50);
    // Cones peak at the profile value and never sum.
    int peak = 0;
    for (int i = 0; i < a->width * a->height; ++i)
        peak = std::max(peak, int(a->samples[i]));
    EXPECT_EQ(peak, 65535);

    // Gain of 1 or more leaves the profile unscaled.
    Dab loud(MakeGrainShapeRatioAngleEx(flat.get(), 5.0, 20, 0.7, 0.4, 2.5, 0, 42, 1.0));
    EXPECT_TRUE(Same(a.get(), loud.get()));

    // What follows the call depends on the generator before it, not on the seed.
    std::srand(1);
    Dab(MakeGrainShapeRatioAngleEx(flat.get(), 1.0, 8, 1, 0, 2, 0, 9, 1.0));
    const int after1 = std::rand();
    std::srand(2);
    Dab(MakeGrainShapeRatioAngleEx(flat.get(), 1.0, 8, 1, 0, 2, 0, 9, 1.0));
    const int after2 = std::rand();
    std::srand(9);
    const int seeded = std::rand();
    EXPECT_NE(after1, after2);
    EXPECT_NE(after1, seeded);
}

TEST(BrushShape, GrainEdgeSizes)
{
    auto flat = Flat();
    struct Case {
        double radius, grain, pixelAspect;
    } const cases[] = {
        {4, 10, 1.0},  // grains wider than the brush gather at the centre
        {10, 4, 0.5},  // rows of a grain reach past the block: skipped
        {10, 0, 1.0},  // no grain at all, and the loop still ends
        {10, 3, 3.0},
    };
    for (auto c : cases) {
        Dab d(MakeGrainShapeRatioAngleEx(flat.get(), 1.0, c.radius, 1.0, 0.3, c.grain, 0, 3, c.pixelAspect));
        ASSERT_TRUE(d) << c.radius << " " << c.grain;
        // The rotated box widened by a grain on each side and one pixel.
        int w = 0, h = 0;
        CalcRotBox(c.radius, std::cos(0.3), std::sin(0.3), 1.0, &w, &h, c.pixelAspect);
        const int ge = int(std::ceil(c.grain));
        EXPECT_EQ(d->width, w + 2 * ge + 1);
        EXPECT_EQ(d->height, h + std::max(2 * ge, int(std::ceil(ge / c.pixelAspect))) + 1);
        if (c.grain > c.radius) {
            EXPECT_GT(At(d.get(), 0, 0), 0);
        }
        if (c.grain == 0) {
            EXPECT_EQ(NonZero(d.get()), 0);
        }
    }
}

} // namespace
