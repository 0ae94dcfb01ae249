#include "raster/floodmask.h"

#include <gtest/gtest.h>

#include <random>

#include "maskart.h"
#include "raster/maskblock.h"

using nMaskArt::Draw;
using nMaskArt::Read;

namespace {

std::vector<std::uint16_t> Samples(const MaskBlock& m)
{
    return std::vector<std::uint16_t>(m.samples, m.samples + std::size_t(m.width) * m.height);
}

// The operation as the rule states it, one sample at a time with the working
// mark 1, then the marks settled. erode: value 0, and samples of 0 are skipped.
void Reference(std::vector<std::uint16_t>& m, int W, int H, double k, int rx, int ry, int x, int y, int w, int h,
               int value)
{
    for (int r = y; r < y + h; ++r)
        for (int c = x; c < x + w; ++c) {
            std::uint16_t& s = m[r * W + c];
            if (s == value)
                continue;
            bool found = false;
            for (int j = -ry; j <= ry && !found; ++j)
                for (int i = -rx; i <= rx && !found && r + j >= 0 && r + j < H; ++i) {
                    if (!(double(i) * i + k * (double(j) * j) <= double(rx) * ry))
                        continue;
                    const int cc = c + i, rr = r + j;
                    if (cc >= 0 && rr >= 0 && cc < W && rr < H && m[rr * W + cc] == value)
                        found = true;
                }
            if (found)
                s = 1;
        }
    for (int r = y; r < y + h; ++r)
        for (int c = x; c < x + w; ++c)
            if (m[r * W + c] == 1)
                m[r * W + c] = std::uint16_t(value);
}

} // namespace

TEST(FloodMask, GrowingAndShrinkingMatchTheRule)
{
    struct Case {
        double k;
        int rx, ry, x, y, w, h, value;
    } cases[] = {
        {1.0, 2, 2, 0, 0, 48, 40, 65535},   {1.0, 3, 3, 5, 7, 30, 20, 65535}, {1.0, 4, 4, 0, 0, 48, 40, 0},
        {1.0, 1, 3, 10, 0, 38, 40, 65535},  {0.5, 3, 2, 0, 3, 48, 30, 65535}, {2.5, 5, 5, 7, 7, 20, 20, 0},
        {1.0, 0, 0, 0, 0, 48, 40, 65535},   {1.0, 60, 1, 0, 0, 48, 40, 65535}, // element wider than the mask
        {-0.5, 2, 4, 0, 0, 48, 40, 65535},
    };
    std::mt19937 rng(99);
    for (const Case& c : cases)
        for (int erode = 0; erode < 2; ++erode) {
            const int W = 48, H = 40;
            MaskBlock m(W, H, false);
            // Sparse blobs, plus stray samples of other values and marks of 1.
            for (int i = 0; i < W * H; ++i) {
                const unsigned v = rng() % 100;
                m.samples[i] = std::uint16_t(v < 12 ? 65535 : v < 14 ? 500 : v == 14 ? 1 : 0);
            }
            std::vector<std::uint16_t> expected = Samples(m);
            if (erode) {
                for (auto& s : expected)
                    s = s == 0 ? 65535 : s == 65535 ? 0 : s;
                std::copy(expected.begin(), expected.end(), m.samples);
                ErodeFloodMask(&m, c.k, c.rx, c.ry, c.x, c.y, c.w, c.h);
                Reference(expected, W, H, c.k, c.rx, c.ry, c.x, c.y, c.w, c.h, 0);
            } else {
                DilateFloodMask(&m, c.k, c.rx, c.ry, c.x, c.y, c.w, c.h, c.value);
                Reference(expected, W, H, c.k, c.rx, c.ry, c.x, c.y, c.w, c.h, c.value);
            }
            ASSERT_EQ(Samples(m), expected) << "k " << c.k << " r " << c.rx << "," << c.ry << " rect " << c.x << ","
                                            << c.y << " " << c.w << "x" << c.h << (erode ? " erode" : " dilate");
        }
}

TEST(FloodMask, ElementsWiderThan255)
{
    // Half-widths beyond 255 take wider distances; a gap stays between the two discs.
    for (int rx : {256, 300}) {
        const int W = 700, H = 3;
        MaskBlock m(W, H, true);
        m.samples[1 * W + 20] = 65535;
        m.samples[0 * W + 650] = 65535;
        std::vector<std::uint16_t> expected = Samples(m);
        DilateFloodMask(&m, 1.0, rx, 300, 0, 0, W, H, 65535);
        Reference(expected, W, H, 1.0, rx, 300, 0, 0, W, H, 65535);
        EXPECT_EQ(Samples(m), expected) << rx;
        EXPECT_EQ(m.samples[W + 335], 0);
    }
}

TEST(FloodMask, DiscsAtTheMaskEdge)
{
    MaskBlock m(9, 7, true);
    Draw(m, {"#........", ".........", ".........", ".........", ".........", ".........", "........."});
    // Grows by a disc of radius 2 and does not wrap to the other side.
    DilateFloodMask(&m, 1.0, 2, 2, 0, 0, 9, 7, 65535);
    EXPECT_EQ(Read(m), (std::vector<std::string>{"###......", "##.......", "#........", ".........", ".........",
                                                  ".........", "........."}));
    // Shrinking a full mask: the outside never erodes the edge.
    m.clear(&m, 65535);
    m.samples[3 * 9 + 4] = 0;
    ErodeFloodMask(&m, 1.0, 1, 1, 0, 0, 9, 7);
    EXPECT_EQ(Read(m), (std::vector<std::string>{"#########", "#########", "####.####", "###...###", "####.####",
                                                  "#########", "#########"}));
    // Both radii negative shrink; only one negative does nothing; radius 0 changes nothing.
    m.clear(&m, 65535);
    m.samples[3 * 9 + 4] = 0;
    const std::vector<std::uint16_t> before = Samples(m);
    DilateFloodMask(&m, 1.0, -1, 2, 0, 0, 9, 7, 65535);
    DilateFloodMask(&m, 1.0, 0, 0, 0, 0, 9, 7, 0);
    EXPECT_EQ(Samples(m), before);
    DilateFloodMask(&m, 1.0, -1, -1, 0, 0, 9, 7, 65535);
    EXPECT_EQ(Read(m)[3], "###...###");
}

TEST(FloodMask, WritesOnlyInsideTheClippedRectangle)
{
    MaskBlock m(12, 10, true);
    m.samples[5 * 12 + 6] = 65535;
    m.samples[0] = 1; // a mark outside the rectangle stays
    DilateFloodMask(&m, 1.0, 3, 3, 5, 4, 100, 100, 65535);
    const std::vector<std::string> art = Read(m);
    EXPECT_EQ(art[0], "1...........");
    EXPECT_EQ(art[3], "............"); // above the rectangle
    EXPECT_EQ(art[4], ".....####...");
    EXPECT_EQ(art[5], ".....#####.."); // columns 3 and 4 are outside
    EXPECT_EQ(art[8], "......#.....");
    EXPECT_EQ(art[9], "............");
    // Rectangles wholly outside write nothing.
    const std::vector<std::uint16_t> before = Samples(m);
    DilateFloodMask(&m, 1.0, 3, 3, -50, -50, 20, 20, 65535);
    ErodeFloodMask(&m, 1.0, 3, 3, 12, 0, 5, 5);
    EXPECT_EQ(Samples(m), before);
}
