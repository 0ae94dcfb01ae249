/*
 * Checks the row operations that lay premultiplied pixels over others and that mix two runs by a
 * weight. Expected values are worked out by hand for single pixels, and the full-strength blend is
 * also compared with the mul255c table over all destination bytes. The two families round
 * differently: blending adds a rounded product to the source, while mixing shifts a signed
 * difference right by 8.
 */
#include "blend/blendpixels.h"
#include "blend/pixelmix.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using nPixel::Make;

struct OverCase {
    Pixel src, dst;
    int opacity;
    Pixel want;
};

TEST(AeroBrush, OverPixelsByOpacity)
{
    // In the first case the destination keeps 255 - 128 = 127 parts of 255: red is 100 + 200 * 127
    // / 255 = 100 + 100. At opacity 128 the source is scaled first and cut down, so alpha 255
    // becomes 127 and the destination keeps 128: blue is 50 + 50 * 128 / 255 = 50 + 25. A source
    // with alpha 0 but some colour is ignored at full strength, yet below it still adds that
    // colour: 5 * 128 / 256 = 2, so red goes from 30 to 32.
    const OverCase cases[] = {
        // full strength: products rounded up
        {Make(128, 100, 50, 0), Make(255, 200, 100, 10), 255, Make(255, 200, 100, 5)},
        {Make(128, 100, 50, 0), Make(255, 200, 100, 10), 256, Make(255, 200, 100, 5)},
        {Make(0, 10, 10, 10), Make(255, 1, 2, 3), 255, Make(255, 1, 2, 3)},   // alpha 0 keeps d
        {Make(255, 9, 8, 7), Make(255, 1, 2, 3), 255, Make(255, 9, 8, 7)},    // alpha 255 copies
        // below full strength: source scaled by op/256, rounded products
        {Make(255, 255, 0, 100), Make(255, 0, 255, 50), 128, Make(255, 127, 128, 75)},
        {Make(0, 0, 0, 0), Make(40, 30, 20, 10), 128, Make(40, 30, 20, 10)},  // zero source skipped
        {Make(0, 5, 0, 0), Make(40, 30, 20, 10), 128, Make(40, 32, 20, 10)},  // alpha 0, colour not 0
        {Make(200, 100, 100, 100), Make(40, 30, 20, 10), 0, Make(40, 30, 20, 10)},
    };
    for (const auto& c : cases) {
        Pixel d = c.dst;
        AeroBrushP(&d, &c.src, 1, c.opacity);
        EXPECT_EQ(d, c.want) << std::hex << c.src << " over " << c.dst << " at " << std::dec << c.opacity;
        Pixel e = c.dst;
        // The same operation with source and destination the other way round in the argument list.
        BlendPixels_Blend(&c.src, &e, 1, c.opacity);
        EXPECT_EQ(e, c.want);
    }
}

TEST(AeroBrush, FullStrengthMatchesProductTable)
{
    // Called first because the expected values below are read from mul255c.
    ASSERT_EQ(OpenAero(), 1);
    // every destination byte against every source alpha, in one run
    std::vector<Pixel> src, dst;
    // 255 alphas times 256 bytes give 65280 pixels in one call. Alpha 0 is left to the case table
    // above.
    for (unsigned sa = 1; sa < 256; ++sa)
        for (unsigned d = 0; d < 256; ++d) {
            src.push_back(Make(sa, sa / 2, sa, 0));
            dst.push_back(Make(d, 255 - d, d, d / 3));
        }
    std::vector<Pixel> out = dst;
    BlendPixels_Blend(src.data(), out.data(), int(out.size()));
    for (size_t i = 0; i < out.size(); ++i) {
        unsigned k = 255 - nPixel::Alpha(src[i]);
        // The table's row is what the source leaves uncovered, its column the destination byte.
        // The sum is cut to eight bits, not clamped; for alpha 128 over 255 it is 128 + 127 = 255.
        auto add = [&](unsigned s, unsigned d) { return (s + unsigned(mul255c[(k << 8) | d])) & 0xff; };
        Pixel want = Make(add(nPixel::Alpha(src[i]), nPixel::Alpha(dst[i])), add(nPixel::Red(src[i]), nPixel::Red(dst[i])),
                          add(nPixel::Green(src[i]), nPixel::Green(dst[i])), add(nPixel::Blue(src[i]), nPixel::Blue(dst[i])));
        ASSERT_EQ(out[i], want) << "index " << i;
    }
}

TEST(AeroBrush, RectAdvancesByGapsAndSkipsEmptyRows)
{
    const Pixel o = Make(255, 1, 2, 3), z = Make(10, 10, 10, 10);
    // 2 x 2 source inside a 3-wide buffer onto a 4-wide destination
    Pixel src[6] = {o, o, 0, o, o, 0};
    Pixel dst[8] = {z, z, z, z, z, z, z, z};
    // The last two arguments are the pixels to skip after each row, destination first: 4 - 2 = 2
    // and 3 - 2 = 1.
    AeroBrushRect(dst, src, 2, 2, 255, 2, 1);
    const Pixel want[8] = {o, o, z, z, o, o, z, z};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(dst[i], want[i]) << i;

    Pixel untouched[4] = {z, z, z, z};
    // A width or a height of 0 writes nothing, even with gaps given.
    AeroBrushRect(untouched, src, 0, 3, 255, 1, 1);
    AeroBrushRect(untouched, src, 2, 0, 255, 0, 0);
    for (Pixel p : untouched)
        EXPECT_EQ(p, z);
}

TEST(BlendPixelsMix, ThreeRunsPerByte)
{
    struct Case {
        Pixel a, b;
        int t;
        Pixel want;
    };
    // Each byte is b + ((a - b) * t >> 8), and the shift rounds down for negative differences too.
    // From 20 towards 10 at 100: -1000 >> 8 is -4, giving 16. A weight of 0 gives b exactly and
    // 256 gives a.
    const Case cases[] = {
        {Make(255, 255, 255, 255), 0, 128, Make(127, 127, 127, 127)},
        {0, Make(255, 255, 255, 255), 128, Make(127, 127, 127, 127)}, // arithmetic shift of a negative
        {Make(10, 0, 0, 0), Make(20, 0, 0, 0), 100, Make(16, 0, 0, 0)},
        {Make(1, 2, 3, 4), Make(9, 8, 7, 6), 0, Make(9, 8, 7, 6)},
        {Make(1, 2, 3, 4), Make(9, 8, 7, 6), 256, Make(1, 2, 3, 4)},
    };
    for (const auto& c : cases) {
        Pixel out = 0xdeadbeef;
        BlendPixels_Mix(&c.a, &c.b, &out, 1, c.t);
        EXPECT_EQ(out, c.want) << c.t;
    }
    // out may be one of the inputs
    Pixel a[2] = {Make(200, 0, 100, 50), Make(0, 0, 0, 0)};
    Pixel b[2] = {Make(100, 200, 0, 50), Make(255, 255, 255, 255)};
    // Writing over b works because each pixel is read before it is stored. The first alpha is 100
    // + (100 * 64 >> 8) = 125; the second pixel is 255 + (-255 * 64 >> 8) = 255 - 64 = 191.
    BlendPixels_Mix(a, b, b, 2, 64);
    EXPECT_EQ(b[0], Make(125, 150, 25, 50));
    EXPECT_EQ(b[1], Make(191, 191, 191, 191));
}

TEST(BlendPixelsMix, TwoRunsCopyAboveTwoFiftyFour)
{
    const Pixel s[3] = {Make(255, 255, 255, 255), Make(0, 0, 0, 0), Make(7, 6, 5, 4)};
    Pixel d[3] = {0, Make(255, 255, 255, 255), 0};
    // At 254 the result still falls short of the source: 255 * 254 >> 8 is 253, and going down
    // from 255 leaves 1. From 255 on the run is copied, so full strength is exact.
    BlendPixels_Mix(s, d, 3, 254);
    EXPECT_EQ(d[0], Make(253, 253, 253, 253));
    EXPECT_EQ(d[1], Make(1, 1, 1, 1));
    BlendPixels_Mix(s, d, 3, 255);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(d[i], s[i]);
    Pixel keep = 42;
    // Counts of zero and below do nothing, both in the copying and in the mixing branch.
    BlendPixels_Mix(s, &keep, 0, 255);
    BlendPixels_Mix(s, &keep, -1, 128);
    EXPECT_EQ(keep, 42u);
}

} // namespace
