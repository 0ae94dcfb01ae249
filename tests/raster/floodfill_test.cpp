/*
 * Checks Flood, which fills the 4-connected area of equal source samples around a seed into a
 * destination mask and returns the bounding rectangle of that area. Small drawn masks pin down
 * shapes, seeds that cannot start a fill, and destination samples that are already nonzero. Random
 * masks are then compared with Component, a plain search that serves as the independent answer. A
 * last large mask checks extent and sample count where very many runs are pending at once.
 */
#include "raster/floodfill.h"

#include <gtest/gtest.h>

#include <deque>
#include <random>

#include "maskart.h"
#include "raster/maskblock.h"

using nMaskArt::Draw;
using nMaskArt::Read;

namespace {

// The 4-connected component of the seed, breadth first.
std::vector<std::uint8_t> Component(const MaskBlock& src, int sx, int sy)
{
    // The seed must lie inside src, because it is read here without a bounds check.
    const int w = src.width, h = src.height;
    std::vector<std::uint8_t> in(std::size_t(w) * h, 0);
    const std::uint16_t v = src.samples[sy * w + sx];
    std::deque<std::pair<int, int>> todo{{sx, sy}};
    // Samples are marked when queued, not when taken out, so none enters the queue twice even if
    // several neighbours reach it.
    in[sy * w + sx] = 1;
    while (!todo.empty()) {
        auto [x, y] = todo.front();
        todo.pop_front();
        const int nx[4] = {x - 1, x + 1, x, x}, ny[4] = {y, y, y - 1, y + 1};
        for (int i = 0; i < 4; ++i)
            if (nx[i] >= 0 && ny[i] >= 0 && nx[i] < w && ny[i] < h && !in[ny[i] * w + nx[i]] &&
                src.samples[ny[i] * w + nx[i]] == v) {
                in[ny[i] * w + nx[i]] = 1;
                todo.push_back({nx[i], ny[i]});
            }
    }
    return in;
}

// src and filled are drawn one string per row, and all rows of a case must be as long as the
// first, which sets the width.
struct Case {
    const char* name;
    std::vector<std::string> src;
    int x, y;
    std::vector<std::string> filled;
    FloodRect rect;
};

} // namespace

TEST(Flood, FillsTheConnectedAreaOfTheSeed)
{
    const Case cases[] = {
        {"uniform", {"....", "....", "...."}, 2, 1, {"####", "####", "####"}, {0, 0, 4, 3}},
        {"corners do not join",
         {"##..", "##..", "..##", "..##"}, 0, 0,
         {"##..", "##..", "....", "...."}, {0, 0, 2, 2}},
        {"u entered at one arm",
         {"..#..#", "..#..#", "..#..#", ".....#", "######"}, 0, 0,
         {"##.##.", "##.##.", "##.##.", "#####.", "......"}, {0, 0, 5, 4}},
        {"spiral winding back under the seed row",
         {"#########", "#.......#", "#.#####.#", "#.#...#.#", "#.#.#.#.#", "#...#...#", "#########"}, 5, 3,
         {".........", ".#######.", ".#.....#.", ".#.###.#.", ".#.#.#.#.", ".###.###.", "........."},
         {1, 1, 7, 5}},
        {"the other value",
         {"#.#", "###", "..#"}, 1, 1, {"#.#", "###", "..#"}, {0, 0, 3, 3}},
    };
    for (const Case& c : cases) {
        const int w = int(c.src[0].size()), h = int(c.src.size());
        // dst starts at zero because Flood takes nonzero samples there as already filled.
        MaskBlock src(w, h, false), dst(w, h, true);
        Draw(src, c.src);
        const FloodRect r = Flood(&src, &dst, c.x, c.y);
        EXPECT_EQ(Read(dst), c.filled) << c.name;
        EXPECT_EQ(r.x, c.rect.x) << c.name;
        EXPECT_EQ(r.y, c.rect.y) << c.name;
        EXPECT_EQ(r.width, c.rect.width) << c.name;
        EXPECT_EQ(r.height, c.rect.height) << c.name;
    }
}

TEST(Flood, SeedsOutsideOrAlreadyFilled)
{
    MaskBlock src(5, 4, true), dst(5, 4, true);
    // The seed {5, 0} would index sample 5, the start of row 1, so a check on the combined index
    // alone would let it through.
    for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {5, 0}, {0, 4}, {1 << 30, 2}}) {
        const FloodRect r = Flood(&src, &dst, x, y);
        // The OR is 0 only when all four fields are 0.
        EXPECT_EQ(r.x | r.y | r.width | r.height, 0) << x << "," << y;
    }
    EXPECT_EQ(Read(dst), std::vector<std::string>(4, "....."));
    // Any nonzero value counts as filled, not just 65535: the seed yields a 1x1 rectangle and the
    // 30000 stays.
    dst.samples[2 * 5 + 3] = 30000;
    const FloodRect r = Flood(&src, &dst, 3, 2);
    EXPECT_EQ(r.x, 3);
    EXPECT_EQ(r.y, 2);
    EXPECT_EQ(r.width, 1);
    EXPECT_EQ(r.height, 1);
    EXPECT_EQ(Read(dst), (std::vector<std::string>{".....", ".....", "...+.", "....."}));
    // A source smaller than the destination: the fill keeps to the source.
    MaskBlock small(3, 2, true), big(5, 4, true);
    const FloodRect s = Flood(&small, &big, 1, 1);
    EXPECT_EQ(s.width, 3);
    EXPECT_EQ(s.height, 2);
    EXPECT_EQ(Read(big), (std::vector<std::string>{"###..", "###..", ".....", "....."}));
    // Column 4 is inside big but outside small, which is 3 wide, so nothing is filled.
    EXPECT_EQ(Flood(&small, &big, 4, 1).width, 0);
}

TEST(Flood, MarkedSamplesStartNoRunButRowsPassOverThem)
{
    MaskBlock src(5, 3, true), dst(5, 3, true);
    Draw(dst, {".....", "..+..", "+++++"});
    Flood(&src, &dst, 0, 1);
    // Row 1 is filled over the marked sample; row 2, wholly marked, is not entered.
    EXPECT_EQ(Read(dst), (std::vector<std::string>{"#####", "#####", "+++++"}));
}

TEST(Flood, MatchesTheConnectedComponentOnNoise)
{
    std::mt19937 rng(1234);
    for (int round = 0; round < 12; ++round) {
        const int w = 40 + round * 7, h = 30 + round * 5;
        MaskBlock src(w, h, false);
        // Three values, so that runs end on both sides and the walls wind.
        for (int i = 0; i < w * h; ++i)
            src.samples[i] = std::uint16_t(rng() % 100 < 58 ? 0 : rng() % 2 ? 65535 : 7);
        // All four seeds share one source, but each gets a fresh dst, as earlier fills would block
        // later ones.
        for (int seed = 0; seed < 4; ++seed) {
            const int x = int(rng() % w), y = int(rng() % h);
            MaskBlock dst(w, h, true);
            const FloodRect r = Flood(&src, &dst, x, y);
            const std::vector<std::uint8_t> in = Component(src, x, y);
            // These start values are beyond either end, so the first filled sample replaces them;
            // the seed itself guarantees there is one.
            int minX = w, minY = h, maxX = -1, maxY = -1;
            for (int yy = 0; yy < h; ++yy)
                for (int xx = 0; xx < w; ++xx) {
                    const bool filled = dst.samples[yy * w + xx] == 65535;
                    // ASSERT ends the test at the first wrong sample instead of reporting
                    // thousands.
                    ASSERT_EQ(filled, in[yy * w + xx] != 0) << round << " seed " << x << "," << y << " at " << xx
                                                              << "," << yy;
                    ASSERT_TRUE(dst.samples[yy * w + xx] == 0 || filled);
                    if (filled) {
                        minX = std::min(minX, xx);
                        maxX = std::max(maxX, xx);
                        minY = std::min(minY, yy);
                        maxY = std::max(maxY, yy);
                    }
                }
            EXPECT_EQ(r.x, minX);
            EXPECT_EQ(r.y, minY);
            // Both bounds are inclusive, hence the + 1.
            EXPECT_EQ(r.width, maxX - minX + 1);
            EXPECT_EQ(r.height, maxY - minY + 1);
        }
    }
}

TEST(Flood, DeepStacksOfRuns)
{
    // A comb of 1-pixel teeth: every tooth is a run pushed at once, thousands deep.
    const int w = 4001, h = 50;
    MaskBlock src(w, h, true), dst(w, h, true);
    // Row 0 stays clear and joins the teeth, which are the even columns below it. As w is odd, the
    // first and last columns are both teeth.
    for (int y = 1; y < h; ++y)
        for (int x = 1; x < w; x += 2)
            src.samples[y * w + x] = 65535;
    const FloodRect r = Flood(&src, &dst, 0, 0);
    EXPECT_EQ(r.width, w);
    EXPECT_EQ(r.height, h);
    int filled = 0;
    for (int i = 0; i < w * h; ++i)
        filled += dst.samples[i] == 65535;
    // The full top row plus 2001 teeth of 49 samples: 4001 + 2001 * 49 = 102050.
    EXPECT_EQ(filled, w + (w / 2 + 1) * (h - 1));
}
