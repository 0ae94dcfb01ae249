/*
 * Holds the box blurs against a slow mean computed straight from the window, for single planes,
 * for four-byte pixels and for the block calls built on them. The plane tests run once for each of
 * several processor counts, and the result must not depend on the count. Their case tables give
 * the window asked for and the one expected to take effect, since even, small or oversized windows
 * are ignored or cut down. The remaining tests fix rounding, wide sums, exact division and the
 * treatment of alpha with worked values.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <random>
#include <vector>

#include "core/cpuinfo.h"
#include "raster/boxbands.h"
#include "raster/boxblur.h"
#include "raster/cubicblur.h"
#include "raster/rgbablock.h"

namespace {

using Plane = std::vector<unsigned char>;

// The window mean straight from its definition: every sample of the n x n
// window by the border rule (zero or reflected), divided by n², truncated.
Plane Reference(Plane const& in, int w, int h, int n, bool mirror)
{
    Plane out(in.size());
    int const half = n / 2;
    // Mirrors without repeating the border sample: for size 5, index -2 reads 2 and index 5 reads
    // 3. It folds once only, so half must stay below the side, which limits a mirrored window to 2
    // * side - 1.
    auto reflect = [](int i, int size) { return i < 0 ? -i : i >= size ? 2 * (size - 1) - i : i; };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint64_t sum = 0;
            for (int dy = -half; dy <= half; ++dy)
                for (int dx = -half; dx <= half; ++dx) {
                    int sy = y + dy, sx = x + dx;
                    if (mirror) {
                        sy = reflect(sy, h);
                        sx = reflect(sx, w);
                    } else if (sy < 0 || sy >= h || sx < 0 || sx >= w) {
                        // A sample outside adds nothing, yet the divisor below stays n², so the
                        // zero border darkens the edges.
                        continue;
                    }
                    sum += in[std::size_t(sy) * std::size_t(w) + std::size_t(sx)];
                }
            out[std::size_t(y) * std::size_t(w) + std::size_t(x)] =
                static_cast<unsigned char>(sum / (std::uint64_t(n) * std::uint64_t(n)));
        }
    return out;
}

// The generator's sequence is fixed by the C++ standard, so a seed gives the same plane on every
// platform and a failure can be repeated.
Plane Noise(int w, int h, unsigned seed)
{
    std::mt19937 rng(seed);
    Plane p(std::size_t(w) * std::size_t(h));
    for (auto& v : p)
        v = static_cast<unsigned char>(rng() % 256);
    return p;
}

// Window given, window it works as (0: the plane is left unchanged).
struct cWindowCase {
    int w, h, given, effective;
};

class BoxBlurPlanes : public ::testing::TestWithParam<int> {
protected:
    // The count is process-wide, so TearDown sets it to 0 again to keep the parameter from
    // reaching later tests.
    void SetUp() override { nOS::nCPUInfo::SetFakeProcessorCount(GetParam()); }
    void TearDown() override { nOS::nCPUInfo::SetFakeProcessorCount(0); }
};

TEST_P(BoxBlurPlanes, ZeroBorderEqualsTheWindowMean)
{
    // Even windows and those below 2 change nothing. A window whose half is at most the shorter
    // side works as given: 11 on 7 x 5 has half 5. Beyond that it drops to twice the shorter side
    // less one: 15 has half 7 and works as 9. On 6 x 1 this gives 1, which leaves the plane alone.
    cWindowCase const cases[] = {
        {10, 12, 1, 0},  {10, 12, 3, 3},   {10, 12, 4, 0},  {10, 12, -3, 0}, {10, 12, 0, 0},
        {9, 7, 5, 5},    {7, 5, 15, 9},    {7, 5, 11, 11},  {5, 7, 13, 9},   {1, 6, 3, 3},
        {6, 1, 5, 0},    {3, 3, 7, 7},     {3, 3, INT_MAX, 5}, {40, 33, 21, 21}, {1, 1, 9, 0},
    };
    for (cWindowCase const& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.w << "x" << c.h << " window " << c.given);
        Plane const in = Noise(c.w, c.h, unsigned(c.w) * 31u + unsigned(c.given));
        Plane p = in;
        MegaBlur(p.data(), c.w, c.h, c.given);
        EXPECT_EQ(p, c.effective > 1 ? Reference(in, c.w, c.h, c.effective, false) : in);
    }
}

TEST_P(BoxBlurPlanes, MirroredBordersEqualTheWindowMeanInBothForms)
{
    // The limit here is 2 * shorter side - 1 at once: 11 on 9 x 5 works as 9, where the zero
    // border would keep 11. The limit applies before the even windows are dropped, so 30 on 10 x
    // 12 works as 19 while 4 does nothing.
    cWindowCase const cases[] = {
        {10, 12, 1, 0},  {10, 12, 3, 3},  {10, 12, 30, 19}, {10, 12, 4, 0}, {5, 9, 12, 9},
        {3, 3, 7, 5},    {9, 5, 11, 9},   {1, 8, 5, 0},     {8, 1, 5, 0},   {40, 33, 21, 21},
        {17, 30, 33, 33}, {6, 6, INT_MAX, 11}, {12, 12, INT_MIN, 0},
    };
    for (cWindowCase const& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.w << "x" << c.h << " window " << c.given);
        Plane const in = Noise(c.w, c.h, unsigned(c.h) * 17u + unsigned(c.given));
        Plane const want = c.effective > 1 ? Reference(in, c.w, c.h, c.effective, true) : in;
        Plane p = in;
        MegaBlurBorder(p.data(), c.w, c.h, c.given);
        EXPECT_EQ(p, want);
        // Filled with 7 so that an unwritten destination shows. Where the window has no effect,
        // this form must still copy the source.
        Plane into(in.size(), 7);
        EXPECT_TRUE(MegaBlurBorder(in.data(), into.data(), c.w, c.h, c.given));
        EXPECT_EQ(into, want);
    }
}

TEST_P(BoxBlurPlanes, RGBABlursEachByteAsItsOwnPlane)
{
    int const w = 23, h = 19;
    // Window 1 changes nothing and so checks the packing alone; 40 is even and above the limit of
    // 2 * 19 - 1 = 37 for this size.
    for (int window : {1, 3, 9, 25, 40}) {
        SCOPED_TRACE(window);
        Plane planes[4];
        std::vector<Pixel> pixels(std::size_t(w) * h);
        for (int c = 0; c < 4; ++c)
            planes[c] = Noise(w, h, unsigned(window * 4 + c));
        for (std::size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = nPixel::Make(planes[0][i], planes[1][i], planes[2][i], planes[3][i]);
        // The in-place call overwrites its pixels, so the second form needs the untouched input.
        std::vector<Pixel> const in = pixels;
        std::vector<Pixel> into(in.size(), 5u);
        MegaBlurRGBABorder(pixels.data(), w, h, window);
        EXPECT_TRUE(MegaBlurRGBABorder(in.data(), into.data(), w, h, window));
        EXPECT_EQ(into, pixels);
        for (int c = 0; c < 4; ++c) {
            MegaBlurBorder(planes[c].data(), w, h, window);
            // Plane c is byte c counted from the lowest, which is the order of the arguments of
            // Make.
            for (std::size_t i = 0; i < pixels.size(); ++i)
                ASSERT_EQ((pixels[i] >> (8 * c)) & 0xffu, planes[c][i]) << "byte " << c << " at " << i;
        }
    }
}

// With 8 processors some of the planes have fewer rows than processors, such as 3 x 3.
INSTANTIATE_TEST_SUITE_P(Threads, BoxBlurPlanes, ::testing::Values(1, 3, 8));

TEST(BoxBlur, ZeroBorderDarkensTheEdgesOfAConstantPlane)
{
    int const w = 5, h = 4;
    Plane p(w * h, 100);
    MegaBlur(p.data(), w, h, 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // A corner's window holds 4 samples of the plane, 400 / 9 = 44; a side's holds 6, 600
            // / 9 = 66; inside, all 9 count and 100 remains. Both quotients are truncated.
            int const edges = (x == 0 || x == w - 1) + (y == 0 || y == h - 1);
            EXPECT_EQ(p[std::size_t(y * w + x)], edges == 2 ? 44 : edges == 1 ? 66 : 100) << x << "," << y;
        }
}

// 4201² · 255 passes 2^32: the sums must be wider than 32 bits.
TEST(BoxBlur, WindowsPastFourThousandKeepAConstantPlane)
{
    // The smallest side for which 4201 is still a permitted mirrored window: 2 * 2101 - 1.
    int const w = 2101, h = 2101;
    Plane p(std::size_t(w) * h, 255);
    MegaBlurBorder(p.data(), w, h, 4201);
    EXPECT_EQ(p, Plane(p.size(), 255));
    std::vector<Pixel> pixels(std::size_t(w) * h, nPixel::Make(255, 200, 100, 50));
    // The block lies over the vector's own pixels, so the blur's result is read from the vector.
    RGBABlock block(w, h, pixels.data());
    // The window of this radius, 2 * radius + 1, does not fit an int; the call must cope with that
    // and still leave a constant image unchanged.
    RenderCubicBlurOnRGB(&block, INT_MAX);
    EXPECT_EQ(pixels, std::vector<Pixel>(pixels.size(), nPixel::Make(255, 200, 100, 50)));
}

// Every sum a window of n can reach, divided by n² the way the blur picks for
// that window (integer, float or wide multiply), equals the plain quotient.
TEST(BoxBlur, DivisionOfEveryWindowSumIsExact)
{
    for (std::uint64_t n : {3u, 13u, 15u, 81u, 87u, 101u, 127u, 129u, 255u}) {
        SCOPED_TRACE(n);
        std::uint64_t const d = n * n;
        // Sums run from 0 to 255 * n² inclusive, hence the one more. For n = 255 that is 16581375,
        // well within 32 bits.
        std::vector<std::uint32_t> sums(255 * d + 1);
        for (std::size_t i = 0; i < sums.size(); ++i)
            sums[i] = std::uint32_t(i);
        std::vector<unsigned char> out(sums.size());
        // The divider's type depends on the window, so the callback is generic and takes whichever
        // one is chosen.
        WithBoxDivide<std::uint32_t>(d, [&](auto divide) { divide.Row(sums.data(), out.data(), sums.size()); });
        // Wrong quotients are counted and checked once, instead of one expectation for each of up
        // to 16 million sums.
        std::size_t wrong = 0;
        for (std::size_t i = 0; i < sums.size(); ++i)
            wrong += out[i] != i / d;
        EXPECT_EQ(wrong, 0u);
    }
}

TEST(CubicBlur, RadiusZeroOrBelowLeavesTheBlock)
{
    std::vector<Pixel> pixels(30);
    // Alpha, the first argument, takes steps from 0 to 232, so a threshold applied by mistake
    // would show.
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = nPixel::Make(unsigned(i * 8), unsigned(i), 0, unsigned(i * 2));
    std::vector<Pixel> const in = pixels;
    RGBABlock block(6, 5, pixels.data());
    for (int radius : {0, -1, INT_MIN}) {
        RenderCubicBlurOnRGB(&block, radius);
        RenderCubicBlurOnAlpha(&block, radius);
        EXPECT_EQ(pixels, in) << radius;
    }
}

TEST(CubicBlur, SilhouetteThresholdsAndSoftens)
{
    // A 3 x 3 opaque white square in a transparent 5 x 5 block.
    RGBABlock square(5, 5, true);
    for (int y = 1; y <= 3; ++y)
        for (int x = 1; x <= 3; ++x)
            square.pixels[y * 5 + x] = 0xffffffffu;
    RGBABlock out(5, 5, false);
    // The form with a destination must run first: the in-place call after it overwrites the square
    // that both start from.
    RenderCubicBlurOnAlpha(&square, &out, 1);
    RenderCubicBlurOnAlpha(&square, 1);
    // Radius 1 averages alpha over 3 x 3. The square's corners get 4 * 255 / 9 = 113, the middles
    // of its sides 6 * 255 / 9 = 170 and its centre 255; these come out as 0, 86 and 255. The
    // colour bytes of the white pixels shrink along with alpha.
    Pixel const edge = nPixel::Make(86, 86, 86, 86);
    Pixel const want[5 * 5] = {
        0, 0,    0,           0,    0, //
        0, 0,    edge,        0,    0, //
        0, edge, 0xffffffffu, edge, 0, //
        0, 0,    edge,        0,    0, //
        0, 0,    0,           0,    0,
    };
    for (int i = 0; i < 25; ++i) {
        EXPECT_EQ(square.pixels[i], want[i]) << i;
        EXPECT_EQ(out.pixels[i], want[i]) << i;
    }

    // An opaque block stays as it is; a lone opaque pixel (blurred alpha 28) vanishes.
    RGBABlock opaque(4, 3, false);
    for (int i = 0; i < 12; ++i)
        opaque.pixels[i] = nPixel::Make(255, unsigned(i * 20), 7, 99);
    RGBABlock const before(opaque);
    // Unchanged also at the borders, where a zero border would have lowered the mean of alpha.
    RenderCubicBlurOnAlpha(&opaque, 2);
    EXPECT_EQ(std::vector<Pixel>(opaque.pixels, opaque.pixels + 12), std::vector<Pixel>(before.pixels, before.pixels + 12));
    RGBABlock lone(5, 5, true);
    lone.pixels[12] = 0xffffffffu;
    RenderCubicBlurOnAlpha(&lone, 1);
    EXPECT_EQ(lone.pixels[12], 0u);
}

TEST(CubicBlur, BlockFormsMatchTheWindowOfTheRadius)
{
    int const w = 13, h = 11;
    RGBABlock src(w, h, false);
    std::mt19937 rng(4);
    for (int i = 0; i < w * h; ++i)
        src.pixels[i] = rng();
    // Radius 40 asks for a window of 81, above the limit of 21 for a height of 11, so both calls
    // must cut it down alike.
    for (int radius : {1, 4, 40}) {
        std::vector<Pixel> want(src.pixels, src.pixels + w * h);
        MegaBlurRGBABorder(want.data(), w, h, 2 * radius + 1);
        RGBABlock dst(w, h, false);
        RenderCubicBlurOnRGB(&src, &dst, radius);
        EXPECT_EQ(std::vector<Pixel>(dst.pixels, dst.pixels + w * h), want) << radius;
        // A copy for each radius, since the in-place blur would otherwise alter the source of the
        // next round.
        RGBABlock inPlace(src);
        RenderCubicBlurOnRGB(&inPlace, radius);
        EXPECT_EQ(std::vector<Pixel>(inPlace.pixels, inPlace.pixels + w * h), want) << radius;
    }
    // Made without clearing, so radius 0 has to write every pixel of the destination and not
    // simply return.
    RGBABlock copy(w, h, false);
    RenderCubicBlurOnRGB(&src, &copy, 0);
    EXPECT_EQ(std::vector<Pixel>(copy.pixels, copy.pixels + w * h), std::vector<Pixel>(src.pixels, src.pixels + w * h));
}

} // namespace
