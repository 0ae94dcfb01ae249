/*
 * Checks the elliptical element that BuildMask makes, the search for the largest sample under it,
 * and the dilation built on both. BuildMask and FindMaskMax are first pinned with small hand-made
 * cases. The dilation tests then use them as a slow reference, working out each destination sample
 * by itself and comparing it with the result of DilateMask. Elements from BuildMask belong to the
 * caller, who gives them back with FreeByteBlock.
 */
#include "raster/dilatemask.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "raster/byteblock.h"
#include "raster/maskblock.h"

// An enumeration whose values are every int (fixed underlying type int): casting
// any number to it is defined.
template <typename E>
constexpr bool kHoldsEveryInt = requires(int i) { E{i}; };

namespace {

// Copies the samples into a vector so that whole masks can be compared, or kept as they were
// before a call changes them.
std::vector<std::uint16_t> Samples(const MaskBlock& m)
{
    return std::vector<std::uint16_t>(m.samples, m.samples + std::size_t(m.width) * m.height);
}

// Fills the mask with percentFull percent of full samples, random partial ones up to 30 percent,
// and zeros for the rest. With 3, about 27 percent are partial and 70 percent zero; from 30
// upwards no partial samples are left. The same seed gives the same mask.
void Noise(MaskBlock& m, unsigned seed, int percentFull)
{
    std::mt19937 rng(seed);
    for (int i = 0; i < m.width * m.height; ++i) {
        const unsigned v = rng() % 100;
        m.samples[i] = std::uint16_t(v < unsigned(percentFull) ? 65535 : v < 30 ? rng() % 65535 : 0);
    }
}

} // namespace

TEST(BuildMask, SizesAndCoverage)
{
    // A side is 2 * ceil(radius) + 1, so it is odd and has a centre cell: 2.2 gives 7 and 6.7
    // gives 15. Radii of 0 or less give a single cell.
    struct Case {
        double rx, ry;
        int w, h;
    } cases[] = {{1.5, 0.5, 5, 3}, {1.0, 1.0, 3, 3}, {3.0, 2.0, 7, 5}, {2.2, 6.7, 7, 15}, {-1.0, 0.0, 1, 1}};
    for (const Case& c : cases) {
        ByteBlock* e = BuildMask(c.rx, c.ry);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->width, c.w) << c.rx << "," << c.ry;
        EXPECT_EQ(e->height, c.h) << c.rx << "," << c.ry;
        // Below a radius of 1 the coverage is not checked, just the size.
        if (c.rx >= 1.0 && c.ry >= 1.0) {
            EXPECT_EQ(e->samples[(c.h / 2) * c.w + c.w / 2], 255) << c.rx << "," << c.ry;
            if (c.rx >= 2.0) { // the corner lies outside the ellipse
                EXPECT_EQ(e->samples[0], 0) << c.rx << "," << c.ry;
            }
            // Both mirror images hold nearly the same coverage.
            for (int y = 0; y < c.h; ++y)
                for (int x = 0; x < c.w; ++x) {
                    EXPECT_NEAR(e->samples[y * c.w + x], e->samples[y * c.w + c.w - 1 - x], 2);
                    EXPECT_NEAR(e->samples[y * c.w + x], e->samples[(c.h - 1 - y) * c.w + x], 2);
                }
        }
        FreeByteBlock(e);
    }
    // Radius 3: the middle row is full out to two cells from the centre, the
    // edge cells are partly covered.
    ByteBlock* e = BuildMask(3.0, 3.0);
    for (int x = 1; x <= 5; ++x)
        EXPECT_EQ(e->samples[3 * 7 + x], 255) << x;
    EXPECT_GT(e->samples[3 * 7], 0);
    EXPECT_LT(e->samples[3 * 7], 255);
    FreeByteBlock(e);
    // A radius too large for a block gives null, so callers must test the result.
    EXPECT_EQ(BuildMask(1e30, 1.0), nullptr);
}

TEST(FindMaskMax, ClipsTheElementToTheMask)
{
    MaskBlock m(6, 5, true);
    m.samples[0] = 100;
    m.samples[2 * 6 + 3] = 900;
    m.samples[4 * 6 + 5] = 65535;
    ByteBlock e(3, 3, true);
    // The corners stay 0. A cell of 0 must hide the sample under it, which the cases at (1, 0) and
    // (5, 4) rely on.
    e.samples[1] = e.samples[3] = e.samples[4] = e.samples[5] = e.samples[7] = 255; // a cross
    struct Case {
        int x, y, expected;
    } cases[] = {
        {-1, -1, 100},  // centre on sample (0, 0)
        {2, 1, 900},    // centre on (3, 2)
        {1, 0, 0},      // (3, 2) lies under a corner cell of 0
        {2, 2, 900},    // the top arm reaches (3, 2)
        {4, 3, 65535},  // centre on (5, 4)
        {5, 4, 0},      // only the top-left cell, of 0, lies on the mask
        {-3, 0, 0},     // wholly beside
        {0, 5, 0},      // wholly below
        {-100, -100, 0},
    };
    // The position is that of the element's top-left cell, so the centre of this 3 x 3 element
    // lies one further right and down. Cells off the mask are skipped, and with nothing left to
    // look at the result is 0.
    for (const Case& c : cases)
        EXPECT_EQ(FindMaskMax(&m, c.x, c.y, &e), c.expected) << c.x << "," << c.y;
}

TEST(DilateMask, MatchesTheElementSearchInEveryMode)
{
    const struct {
        double rx, ry;
    } radii[] = {{1.5, 0.5}, {3.0, 2.0}, {2.5, 4.5}, {6.0, 6.0}, {11.0, 7.5}};
    for (const auto& r : radii)
        for (int mode = 0; mode <= 5; ++mode) {
            const int W = 33, H = 27;
            MaskBlock src(W, H, false), dst(W, H, false);
            Noise(src, unsigned(mode * 17 + int(r.rx * 4)), 3);
            // The destination gets its own noise because modes 1 to 4 combine the new value with
            // what is already there.
            Noise(dst, 5, 20);
            std::vector<std::uint16_t> expected = Samples(dst);
            DilateMask(&src, &dst, r.rx, r.ry, eDilateMode(mode));

            // DilateMask must raise a radius below 1 to 1 when the other one is larger. The pair
            // 1.5, 0.5 therefore works with a 5 x 3 element built for 1.5, 1.0.
            ByteBlock* e = BuildMask(std::max(r.rx, 1.0), std::max(r.ry, 1.0));
            const int hx = e->width / 2, hy = e->height / 2;
            for (int y = 0; y < H; ++y)
                for (int x = 0; x < W; ++x) {
                    // Stepping back by half the element puts its centre on (x, y).
                    const int D = FindMaskMax(&src, x - hx, y - hy, e);
                    std::uint16_t& d = expected[y * W + x];
                    switch (mode) {
                    case 0: d = std::uint16_t(D); break;
                    // The sum is taken in int, where 65535 + 65535 fits, and is limited before it
                    // is narrowed to 16 bits.
                    case 1: d = std::uint16_t(std::min(65535, d + D)); break;
                    case 2: d = std::uint16_t(std::max(0, d - D)); break;
                    case 3: d = std::uint16_t(std::max<int>(d, D)); break;
                    case 4: d = std::uint16_t(std::min<int>(d, D)); break;
                    case 5: {
                        std::uint32_t best = 0;
                        for (int j = 0; j < e->height; ++j)
                            for (int i = 0; i < e->width; ++i) {
                                const int sx = x - hx + i, sy = y - hy + j;
                                const std::uint32_t c = e->samples[j * e->width + i];
                                // In the weighted mode cells of 16 or less are ignored, as are
                                // those that fall outside the source.
                                if (sx < 0 || sy < 0 || sx >= W || sy >= H || c <= 16)
                                    continue;
                                best = std::max(best, src.samples[sy * W + sx] * c);
                            }
                        // Dividing after the search keeps the precision until the end. The largest
                        // product, 65535 * 255 = 16711425, fits in 32 bits.
                        d = std::uint16_t(best / 255);
                        break;
                    }
                    }
                }
            FreeByteBlock(e);
            ASSERT_EQ(Samples(dst), expected) << "r " << r.rx << "," << r.ry << " mode " << mode;
        }
}

TEST(DilateMask, DiscsCopiesAndOddModes)
{
    const int W = 21, H = 17;
    MaskBlock src(W, H, true), dst(W, H, false);
    // One full sample in the middle, far enough from the borders that the whole 9 x 7 element
    // shows up in the result.
    src.samples[8 * W + 10] = 65535;
    // Mode 0: a single full sample becomes the element's non-zero cells.
    DilateMask(&src, &dst, 4.0, 3.0, kDilateReplace);
    ByteBlock* e = BuildMask(4.0, 3.0);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            // Turns the question round: which cell lies over (10, 8) when the centre (4, 3) is on
            // (x, y)? At x = 14 it is cell 0, at x = 6 cell 8.
            const int i = 4 - (x - 10), j = 3 - (y - 8);
            const bool inside = i >= 0 && j >= 0 && i < e->width && j < e->height && e->samples[j * e->width + i];
            ASSERT_EQ(dst.samples[y * W + x], inside ? 65535 : 0) << x << "," << y;
        }
    // Mode 5: the disc carries the element's coverage, cells of 16 or less giving nothing.
    DilateMask(&src, &dst, 4.0, 3.0, kDilateWeighted);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const int i = 4 - (x - 10), j = 3 - (y - 8);
            const int c = (i >= 0 && j >= 0 && i < e->width && j < e->height) ? e->samples[j * e->width + i] : 0;
            // 65535 * c / 255 is exactly 257 * c, so no rounding enters here.
            ASSERT_EQ(dst.samples[y * W + x], c > 16 ? 257 * c : 0) << x << "," << y;
        }
    FreeByteBlock(e);
    // Radii of 1 or less copy whatever the mode; unknown modes leave dst.
    src.samples[0] = 1234;
    // Subtract is chosen because it would give something other than a plain copy if the mode were
    // obeyed.
    DilateMask(&src, &dst, 1.0, 0.5, kDilateSubtract);
    EXPECT_EQ(Samples(dst), Samples(src));
    dst.clear(&dst, 77);
    DilateMask(&src, &dst, 3.0, 3.0, eDilateMode(9));
    // The cast of 9 above is defined because the enumeration can hold any int.
    EXPECT_TRUE(kHoldsEveryInt<eDilateMode>);
    EXPECT_EQ(Samples(dst), std::vector<std::uint16_t>(W * H, 77));
    // One mask as both source and destination dilates from the original.
    MaskBlock same(W, H, true), other(W, H, true);
    for (MaskBlock* m : {&same, &other})
        m->samples[8 * W + 10] = m->samples[8 * W + 12] = 65535;
    // If rows already written were read again as source, the discs would grow further than in the
    // separate run below.
    DilateMask(&same, &same, 3.0, 3.0, kDilateReplace);
    MaskBlock expected(W, H, false);
    DilateMask(&other, &expected, 3.0, 3.0, kDilateReplace);
    EXPECT_EQ(Samples(same), Samples(expected));
}
