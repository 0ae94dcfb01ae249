// Fill outlines cut to the page: only what lies near the page is kept, in one
// small block, and it fills what the whole outline fills.
#include "penfixture.h"

#include "raster/blockbudget.h"
#include "raster/polyfill.h"
#include "raster/shape.h"
#include "tools/brushes/airbrush.h"
#include "tools/trace.h"

#include "tests/support/sanitizerslowdown.h"

#include <chrono>
#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr double kFarPlace = 16777216; // the farthest place a trace takes

double SecondsSince(std::chrono::steady_clock::time_point from)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

using TraceFill = PenTest;

// The fill outline cut to the page grown by the fill's margin fills the very
// pixels the whole outline fills, spans its box, and keeps few points.
TEST_F(TraceFill, AFillOutlineCutToThePageFillsWhatTheWholeOneFills)
{
    Use(GetAirbrush16Tool());
    struct Case {
        double cx, cy, rx, ry, angle;
    };
    std::vector<Case> cases = {
        {50, 40, 30, 20, 0.4},         // within the page: kept whole
        {-300, 40, 330, 200, 0.1},     // over the left edge
        {50, -4000, 200, 4030.5, 0},   // a sliver over the top
        {50, 40, 5000, 3000, 1.1},     // holds the whole page
        {130, 100, 45, 33, -0.6},      // over a corner
        {5050, 40, 5000, 5000, 0},     // tangent to the left edge, beyond the fine radius
        {-10, -10, 60, 9000, 2.3},     // long and thin, across a corner
        {20, 40, 60, 50, 0},           // over three edges, starting on the page
    };
    // And some at random through a point of the page, of every size.
    std::mt19937 rng(135);
    std::uniform_real_distribution<double> unit(0, 1);
    for (int i = 0; i < 40; ++i) {
        const double rx = std::pow(10, 1 + 3.5 * unit(rng)), ry = rx * (0.05 + 1.5 * unit(rng));
        const double angle = 2 * M_PI * unit(rng), t = 2 * M_PI * unit(rng);
        const double qx = W * unit(rng), qy = H * unit(rng);
        const double X = std::cos(t) * rx, Y = std::sin(t) * ry, ca = std::cos(angle), sa = std::sin(angle);
        cases.push_back({qx - (ca * X + sa * Y), qy - (ca * Y - sa * X), rx, ry, angle});
    }
    for (Case const& c : cases) {
        const std::string what = std::to_string(c.cx) + " " + std::to_string(c.cy) + " " + std::to_string(c.rx);
        std::unique_ptr<FShape, void (*)(FShape*)> whole(NewFShape(cWString()), DeleteFShape),
            cut(NewFShape(cWString()), DeleteFShape);
        TraceEllipse16Fill(whole.get(), c.cx, c.cy, c.rx, c.ry, c.angle, 0, PageArea(nullptr, 0));
        TraceEllipse16Fill(cut.get(), c.cx, c.cy, c.rx, c.ry, c.angle, 0, PageArea(&ctx, kTraceFillMargin));
        ASSERT_NE(whole->First(), nullptr) << what;
        double w[4], k[4];
        ASSERT_EQ(FShapeCalcBox(whole.get(), &w[0], &w[1], &w[2], &w[3]), 1) << what;
        ASSERT_EQ(FShapeCalcBox(cut.get(), &k[0], &k[1], &k[2], &k[3]), 1) << what;
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(k[i], w[i]) << what << " " << i;
        std::vector<std::uint16_t> filled[2];
        for (int i = 0; i < 2; ++i) {
            std::memset(mask.samples, 0, sizeof(std::uint16_t) * W * H);
            ASSERT_EQ(PolyFillMask16(&ctx, (i ? cut : whole).get(), 1), 1) << what;
            filled[i].assign(mask.samples, mask.samples + W * H);
        }
        EXPECT_TRUE(filled[0] == filled[1]) << what;
        EXPECT_NE(filled[0], std::vector<std::uint16_t>(std::size_t(W * H), 0)) << what;
        long points = 0;
        for (const FPoint* p = cut->First(); p; p = FShape::Next(p))
            ++points;
        EXPECT_LE(points, 2000) << what;
    }
}

// The far fills of a script (the page's centre under a circle of radius 2^24,
// circles and ellipses far off): each ends at once and holds a few points in
// one small block.
TEST_F(TraceFill, AFarFillOutlineEndsAtOnceInLittleMemory)
{
    Use(GetAirbrush16Tool());
    struct Case {
        double cx, cy, rx, ry;
        bool covers;
    } const cases[] = {
        {50, 40, kFarPlace, kFarPlace, true},
        {-kFarPlace, -kFarPlace, kFarPlace, kFarPlace, false},
        {kFarPlace - 0.5, kFarPlace - 0.5, kFarPlace - 0.5, kFarPlace - 0.5, false},
        {50, kFarPlace - 100, kFarPlace, kFarPlace - 80, true},
    };
    for (Case const& c : cases) {
        ResetPeakBlockBytes();
        const std::uint64_t before = LiveBlockBytes();
        const auto from = std::chrono::steady_clock::now();
        std::unique_ptr<FShape, void (*)(FShape*)> shape(NewFShape(cWString()), DeleteFShape);
        TraceEllipse16Fill(shape.get(), c.cx, c.cy, c.rx, c.ry, 0, 0, PageArea(&ctx, kTraceFillMargin));
        EXPECT_LT(SecondsSince(from), 0.5 * kSanitizerSlowdown) << c.cx;
        EXPECT_LT(PeakBlockBytes() - before, std::uint64_t(16) << 20) << c.cx;
        long points = 0;
        for (const FPoint* p = shape->First(); p; p = FShape::Next(p))
            ++points;
        EXPECT_LE(points, 64) << c.cx;
        std::memset(mask.samples, 0, sizeof(std::uint16_t) * W * H);
        PolyFillMask16(&ctx, shape.get(), 1);
        EXPECT_EQ(mask.rows[0][0] == 65535 && mask.rows[H - 1][W - 1] == 65535, c.covers) << c.cx;
    }
}

} // namespace
