// The grid warp's triangle fills: the AVX2 bilinear fill, its queue drawn
// by the AVX2 or the AVX-512 drain, draws every pixel as the plain one does,
// on triangles of all sizes, inside, across and outside the source's edges,
// on narrow sources and on each field.
#include "core/cpuinfo.h"
#include "filterstack/filters/warps/gridrow.h"
#include "raster/rgbablock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

namespace nGridRowTest {

struct cPoint {
    double x, y;
};

// The planes of the destination triangle a, b, c and its source triangle.
nGridWarp::cTriangleRows Planes(cPoint A, cPoint B, cPoint C, cPoint sa, cPoint sb, cPoint sc)
{
    double const inv = 1.0 / (A.x * B.y + B.x * C.y + C.x * A.y - B.x * A.y - C.x * B.y - A.x * C.y);
    return {(B.y - C.y) * inv, (C.x - B.x) * inv, (B.x * C.y - C.x * B.y) * inv,
            (C.y - A.y) * inv, (A.x - C.x) * inv, (C.x * A.y - A.x * C.y) * inv,
            sc.x, sc.y, sa.x - sc.x, sa.y - sc.y, sb.x - sc.x, sb.y - sc.y};
}

void FillNoise(RGBABlock& b, std::mt19937& random)
{
    for (int i = 0; i < b.width * b.height; ++i) {
        Pixel p = random();
        // Some transparent pixels, whose samples fade or vanish.
        if (random() % 5 == 0)
            p &= 0xffffff00u;
        b.pixels[i] = p;
    }
}

TEST(GridRow, TheFastFillsDrawAsThePlainOne)
{
    nGridWarp::tFillTriangle const fast = nGridWarp::FillBilinearAVX2();
    if (!fast || !nOS::nCPUInfo::HasAVX2())
        GTEST_SKIP() << "no AVX2 here";
    struct {
        int sw, sh;    // source size
        double size;   // triangle extent
        double shift;  // source offset from the destination
        double scale;  // source scale
    } const cases[] = {
        {64, 48, 40, 0, 1},      // the identity: whole-pixel samples
        {64, 48, 40, 0.37, 1},   // a sub-pixel shift
        {64, 48, 6, 3.2, 0.7},   // small triangles, short rows
        {64, 48, 90, 0, 1.3},    // larger than the block: clipped columns and rows
        {64, 48, 40, -20, 1.5},  // reads across the left and upper edges
        {64, 48, 40, 45, 1},     // reads across the right and lower edges, and beyond
        {2, 2, 30, 0, 0.05},     // the smallest source the fast samples use
        {1, 9, 30, 0, 0.2},      // one column: every sample through the plain reader
        {9, 1, 30, 0, 0.2},      // one row
        {3, 200, 2, 0, 5},       // a sliver of a source, a tiny triangle
    };
    // The AVX-512 drain, where there is one, draws a queue the fill keeps.
    nGridWarp::tFinishFills const wide = nGridWarp::FinishFillsAVX512();
    auto queue = std::make_unique<nGridWarp::cFillQueue>();
    queue->drain = wide;
    std::mt19937 random(11);
    std::uniform_real_distribution<double> unit(0, 1);
    int drawn = 0;
    for (auto const& c : cases)
        for (int trial = 0; trial < 40; ++trial) {
            RGBABlock src(c.sw, c.sh, false), plain(70, 50, false);
            FillNoise(src, random);
            FillNoise(plain, random);
            std::vector<Pixel> const before(plain.pixels, plain.pixels + 70 * 50);
            RGBABlock avx2(70, 50, false), avx512(70, 50, false);
            std::copy(before.begin(), before.end(), avx2.pixels);
            std::copy(before.begin(), before.end(), avx512.pixels);
            cPoint p[3], s[3];
            for (int k = 0; k < 3; ++k) {
                p[k] = {unit(random) * 70 + (unit(random) - 0.5) * c.size, unit(random) * 50 + (unit(random) - 0.5) * c.size};
                // Some corners exactly on pixel centres and rows: axis-aligned edges.
                if (trial % 4 == 0)
                    p[k] = {std::floor(p[k].x) + 0.5 * (k & 1), std::floor(p[k].y)};
                s[k] = {p[k].x * c.scale + c.shift, p[k].y * c.scale + c.shift};
            }
            auto const t = Planes(p[0], p[1], p[2], s[0], s[1], s[2]);
            auto const field = nField::eFieldPosition(trial % 3);
            int const x0 = std::clamp(int(std::min({p[0].x, p[1].x, p[2].x})), 0, 69);
            int const x1 = std::clamp(int(std::max({p[0].x, p[1].x, p[2].x})), 0, 69);
            int const y0 = std::clamp(int(std::min({p[0].y, p[1].y, p[2].y})), 0, 49);
            int const y1 = std::clamp(int(std::max({p[0].y, p[1].y, p[2].y})), 0, 49);
            nGridWarp::FillBilinear(t, &src, &plain, x0, y0, x1, y1, field, nullptr);
            fast(t, &src, &avx2, x0, y0, x1, y1, field, nullptr);
            if (wide) {
                fast(t, &src, &avx512, x0, y0, x1, y1, field, queue.get());
                wide(*queue);
            } else {
                std::copy(avx2.pixels, avx2.pixels + 70 * 50, avx512.pixels);
            }
            int differ = 0, differWide = 0;
            for (int i = 0; i < 70 * 50; ++i) {
                differ += plain.pixels[i] != avx2.pixels[i];
                differWide += plain.pixels[i] != avx512.pixels[i];
                drawn += plain.pixels[i] != before[std::size_t(i)];
            }
            ASSERT_EQ(differ, 0) << "source " << c.sw << " x " << c.sh << ", size " << c.size << ", trial " << trial;
            ASSERT_EQ(differWide, 0) << "AVX-512 drain: source " << c.sw << " x " << c.sh << ", size " << c.size
                                     << ", trial " << trial;
        }
    EXPECT_GT(drawn, 50000) << "the triangles draw";
}

TEST(GridRow, TrianglesSharingAQueueKeepTheirOrder)
{
    // Overlapping triangles, each mapping the source differently: where they
    // overlap the later one must win, as when each is drawn at once.
    nGridWarp::tFillTriangle const fast = nGridWarp::FillBilinearAVX2();
    nGridWarp::tFinishFills const finish = nGridWarp::FinishFillsAVX2();
    if (!fast || !finish || !nOS::nCPUInfo::HasAVX2())
        GTEST_SKIP() << "no AVX2 here";
    // The queue drawn by the AVX2 drain, then by the AVX-512 one where there is one.
    for (nGridWarp::tFinishFills const drain : {nGridWarp::tFinishFills(nullptr), nGridWarp::FinishFillsAVX512()}) {
        std::mt19937 random(23);
        std::uniform_real_distribution<double> unit(0, 1);
        RGBABlock src(80, 60, false), plain(80, 60, false), queued(80, 60, false);
        FillNoise(src, random);
        FillNoise(plain, random);
        std::copy(plain.pixels, plain.pixels + 80 * 60, queued.pixels);
        auto queue = std::make_unique<nGridWarp::cFillQueue>();
        queue->drain = drain;
        for (int n = 0; n < 300; ++n) {
            cPoint p[3], s[3];
            double const size = n % 3 ? 12 : 60; // many small ones, enough to fill the queue, and some large
            cPoint const centre{unit(random) * 80, unit(random) * 60};
            for (int k = 0; k < 3; ++k) {
                p[k] = {centre.x + (unit(random) - 0.5) * size, centre.y + (unit(random) - 0.5) * size};
                s[k] = {p[k].x + unit(random) * 9 - 3, p[k].y + unit(random) * 9 - 3};
            }
            auto const t = Planes(p[0], p[1], p[2], s[0], s[1], s[2]);
            int const x0 = std::clamp(int(std::min({p[0].x, p[1].x, p[2].x})), 0, 79);
            int const x1 = std::clamp(int(std::max({p[0].x, p[1].x, p[2].x})), 0, 79);
            int const y0 = std::clamp(int(std::min({p[0].y, p[1].y, p[2].y})), 0, 59);
            int const y1 = std::clamp(int(std::max({p[0].y, p[1].y, p[2].y})), 0, 59);
            nGridWarp::FillBilinear(t, &src, &plain, x0, y0, x1, y1, nField::kFrame, nullptr);
            fast(t, &src, &queued, x0, y0, x1, y1, nField::kFrame, queue.get());
        }
        (drain ? drain : finish)(*queue);
        EXPECT_EQ(queue->count, 0);
        int differ = 0;
        for (int i = 0; i < 80 * 60; ++i)
            differ += plain.pixels[i] != queued.pixels[i];
        EXPECT_EQ(differ, 0) << (drain ? "AVX-512 drain" : "AVX2 drain");
    }
}

} // namespace nGridRowTest
