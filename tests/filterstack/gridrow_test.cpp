// The grid warp's triangle fills: the AVX2 and AVX-512 bilinear fills, at
// once or through a queue drawn by either drain, draw every pixel as the
// plain one does, on triangles of all sizes, inside, across and outside the
// source's edges, on narrow sources and on each field.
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

// The fast fills there are here, each drawing at once or into a queue with
// the AVX2 drain or the AVX-512 one.
struct cFastFill {
    char const* name;
    nGridWarp::tFillTriangle fill;
    bool queued;
    nGridWarp::tFinishFills drain; // null: the AVX2 drain
};

std::vector<cFastFill> FastFills()
{
    std::vector<cFastFill> fills;
    if (!nOS::nCPUInfo::HasAVX2() || !nGridWarp::FillBilinearAVX2())
        return fills;
    fills.push_back({"AVX2", nGridWarp::FillBilinearAVX2(), false, nullptr});
    fills.push_back({"AVX2 queued", nGridWarp::FillBilinearAVX2(), true, nullptr});
    if (nGridWarp::FinishFillsAVX512())
        fills.push_back({"AVX2 queued, AVX-512 drain", nGridWarp::FillBilinearAVX2(), true,
                         nGridWarp::FinishFillsAVX512()});
    if (nGridWarp::FillBilinearAVX512()) {
        fills.push_back({"AVX-512", nGridWarp::FillBilinearAVX512(), false, nullptr});
        fills.push_back({"AVX-512 queued", nGridWarp::FillBilinearAVX512(), true, nGridWarp::FinishFillsAVX512()});
    }
    return fills;
}

// Draws what a queue holds with its own drain.
void DrawQueue(nGridWarp::cFillQueue& queue)
{
    (queue.drain ? queue.drain : nGridWarp::FinishFillsAVX2())(queue);
}

TEST(GridRow, TheFastFillsDrawAsThePlainOne)
{
    std::vector<cFastFill> const fills = FastFills();
    if (fills.empty())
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
    auto queue = std::make_unique<nGridWarp::cFillQueue>();
    std::mt19937 random(11);
    std::uniform_real_distribution<double> unit(0, 1);
    int drawn = 0;
    for (auto const& c : cases)
        for (int trial = 0; trial < 40; ++trial) {
            RGBABlock src(c.sw, c.sh, false), plain(70, 50, false);
            FillNoise(src, random);
            FillNoise(plain, random);
            std::vector<Pixel> const before(plain.pixels, plain.pixels + 70 * 50);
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
            for (int i = 0; i < 70 * 50; ++i)
                drawn += plain.pixels[i] != before[std::size_t(i)];
            for (cFastFill const& f : fills) {
                RGBABlock fast(70, 50, false);
                std::copy(before.begin(), before.end(), fast.pixels);
                queue->drain = f.drain;
                f.fill(t, &src, &fast, x0, y0, x1, y1, field, f.queued ? queue.get() : nullptr);
                if (f.queued)
                    DrawQueue(*queue);
                int differ = 0;
                for (int i = 0; i < 70 * 50; ++i)
                    differ += plain.pixels[i] != fast.pixels[i];
                ASSERT_EQ(differ, 0) << f.name << ": source " << c.sw << " x " << c.sh << ", size " << c.size
                                     << ", trial " << trial;
            }
        }
    EXPECT_GT(drawn, 50000) << "the triangles draw";
}

TEST(GridRow, TrianglesSharingAQueueKeepTheirOrder)
{
    // Overlapping triangles, each mapping the source differently: where they
    // overlap the later one must win, as when each is drawn at once.
    std::vector<cFastFill> const fills = FastFills();
    if (fills.empty())
        GTEST_SKIP() << "no AVX2 here";
    for (cFastFill const& f : fills) {
        if (!f.queued)
            continue;
        std::mt19937 random(23);
        std::uniform_real_distribution<double> unit(0, 1);
        RGBABlock src(80, 60, false), plain(80, 60, false), queued(80, 60, false);
        FillNoise(src, random);
        FillNoise(plain, random);
        std::copy(plain.pixels, plain.pixels + 80 * 60, queued.pixels);
        auto queue = std::make_unique<nGridWarp::cFillQueue>();
        queue->drain = f.drain;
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
            f.fill(t, &src, &queued, x0, y0, x1, y1, nField::kFrame, queue.get());
        }
        DrawQueue(*queue);
        EXPECT_EQ(queue->count, 0) << f.name;
        int differ = 0;
        for (int i = 0; i < 80 * 60; ++i)
            differ += plain.pixels[i] != queued.pixels[i];
        EXPECT_EQ(differ, 0) << f.name;
    }
}

} // namespace nGridRowTest
