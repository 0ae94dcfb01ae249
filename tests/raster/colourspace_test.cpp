/*
 * Checks the conversions between packed pixels and Cb Y Cr Y bytes, and the scaling of colours by
 * alpha and back. Four bytes carry two pixels, while the counts passed are in pixels. Fixed
 * colours pin the exact bytes first; the round trip then feeds the encoder's output to the
 * decoder, and guard values past the end show where a call stops. The last test compares long runs
 * with scalar formulas written out beside it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "raster/colourspace.h"

namespace {

using nPixel::Make;

TEST(ColourSpace, EncodesKnownColoursExactly)
{
    struct Case {
        Pixel p;
        unsigned char cb, y, cr;
    } cases[] = {
        {Make(255, 255, 255, 255), 128, 235, 128},
        {Make(255, 0, 0, 0), 128, 16, 128},
        {Make(255, 255, 0, 0), 90, 81, 240},
        {Make(255, 0, 255, 0), 54, 144, 34},
        {Make(255, 0, 0, 255), 240, 41, 110},
    };
    // Both pixels of the pair are equal, so the shared chroma is that of the colour itself and the
    // two luma bytes must agree.
    for (const Case& c : cases) {
        const Pixel pair[2] = {c.p, c.p};
        unsigned char yuv[4] = {};
        slow_encode_bgra_ycbcr8(yuv, pair, 2);
        EXPECT_EQ(yuv[0], c.cb);
        EXPECT_EQ(yuv[1], c.y);
        EXPECT_EQ(yuv[2], c.cr);
        EXPECT_EQ(yuv[3], c.y);

        // Alpha sits in the low byte of a Pixel, so the mask swaps in 77 without touching the
        // colour. The 444 form gives a pixel four bytes of its own, with alpha where the second
        // luma would be.
        const Pixel one = (c.p & ~Pixel(0xff)) | 77;
        unsigned char q[4] = {};
        RGBAToYUV444(&one, q, 1);
        EXPECT_EQ(q[0], c.cb);
        EXPECT_EQ(q[1], c.y);
        EXPECT_EQ(q[2], c.cr);
        EXPECT_EQ(q[3], 77);
    }
}

TEST(ColourSpace, DecodesAndClamps)
{
    struct Case {
        unsigned char cb, y, cr;
        Pixel p;
    } cases[] = {
        {128, 235, 128, Make(255, 255, 255, 255)},
        {128, 16, 128, Make(255, 0, 0, 0)},
        {128, 0, 128, Make(255, 0, 0, 0)},
        {128, 255, 128, Make(255, 255, 255, 255)},
        {90, 81, 240, Make(255, 254, 0, 0)},
    };
    // Luma 0 and 255 lie outside the range 16 to 235 and must clamp to black and white, not wrap.
    // Red comes back as 254 because its three bytes were already rounded.
    for (const Case& c : cases) {
        const unsigned char yuv[4] = {c.cb, c.y, c.cr, c.y};
        Pixel out[2] = {1, 1};
        slow_decode_ycbcr8_bgra(out, yuv, 2);
        EXPECT_EQ(out[0], c.p) << int(c.y);
        EXPECT_EQ(out[1], c.p) << int(c.y);
    }
}

TEST(ColourSpace, GreysSurviveARoundTripWithinOneStep)
{
    // Luma has 220 levels for 256 greys, so some neighbours share a level and an exact round trip
    // is impossible. The null alpha pointer must give opaque pixels.
    for (unsigned g = 0; g < 256; ++g) {
        const Pixel in[2] = {Make(255, g, g, g), Make(255, g, g, g)};
        unsigned char yuv[4];
        Pixel out[2];
        RGBAToYUV(in, yuv, 2);
        YUVToRGBA(yuv, nullptr, out, 2);
        for (Pixel p : out) {
            EXPECT_LE(std::abs(int(nPixel::Red(p)) - int(g)), 1) << g;
            EXPECT_LE(std::abs(int(nPixel::Blue(p)) - int(g)), 1) << g;
            EXPECT_EQ(nPixel::Alpha(p), 255u);
        }
    }
}

TEST(ColourSpace, PairsShareTheChromaOfTheirFirstPixel)
{
    const Pixel in[2] = {Make(255, 255, 0, 0), Make(255, 0, 0, 255)};
    unsigned char yuv[4];
    RGBAToYUV(in, yuv, 2);
    // Bytes 0 and 2 are the chroma of red alone; blue adds just its luma, 41. Averaging the two
    // pixels would give 165 and 175 instead.
    EXPECT_EQ(yuv[0], 90);
    EXPECT_EQ(yuv[2], 240);
    EXPECT_EQ(yuv[3], 41);
    Pixel out[2];
    YUVToRGBA(yuv, nullptr, out, 2);
    // Same chroma: both decode with red well above blue.
    EXPECT_GT(nPixel::Red(out[1]), nPixel::Blue(out[1]));
}

TEST(ColourSpace, OddCountsLeaveTheLastPixel)
{
    // Five pixels hold two whole pairs: eight colour bytes and four alpha bytes. The 0xee behind
    // them must survive.
    std::vector<Pixel> in(5, Make(200, 10, 20, 30));
    std::vector<unsigned char> yuv(12, 0xee), alpha(6, 0xee);
    RGBAToYUV(in.data(), yuv.data(), alpha.data(), 5);
    EXPECT_NE(yuv[7], 0xee);
    EXPECT_EQ(yuv[8], 0xee);
    EXPECT_EQ(alpha[3], 200);
    EXPECT_EQ(alpha[4], 0xee);

    // A count of 1 holds no pair, so decoding without an alpha row must leave the pixel alone.
    unsigned char one[4] = {1, 2, 3, 4};
    RGBAToYUV(in.data(), one, 1);
    Pixel untouched = 0x12345678;
    YUVToRGBA(one, nullptr, &untouched, 1);
    EXPECT_EQ(untouched, 0x12345678u);

    // With an alpha row the odd pixel still gets its alpha and is premultiplied.
    const unsigned char yuvWhite[4] = {128, 235, 128, 235};
    const unsigned char a[3] = {255, 128, 128};
    // The third pixel has no partner: it keeps its own white, scaled by alpha 128. With t = 255 *
    // 128 + 128 = 32768, (t + 128) >> 8 gives 128.
    Pixel out[3] = {0, 0, Make(255, 255, 255, 255)};
    YUVToRGBA(yuvWhite, a, out, 3);
    EXPECT_EQ(out[0], Make(255, 255, 255, 255));
    EXPECT_EQ(out[1], Make(128, 128, 128, 128));
    EXPECT_EQ(out[2], Make(128, 128, 128, 128));
}

TEST(ColourSpace, SwapYUYV)
{
    unsigned char buf[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    // The count is in pixels of two bytes, so 4 swaps eight bytes and the ninth stays.
    Swap_YUYV(buf, 4);
    const unsigned char swapped[9] = {2, 1, 4, 3, 6, 5, 8, 7, 9};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(buf[i], swapped[i]);
    unsigned char back[9] = {0};
    Swap_YUYV(back, buf, 4);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(back[i], i + 1);
    // A lone pixel is not swapped: the first byte would turn back to 1.
    Swap_YUYV(buf, 1);
    EXPECT_EQ(buf[0], 2);
}

TEST(ColourSpace, PremultiplyAndUnmultiply)
{
    struct Case {
        Pixel in, pre;
    } pre[] = {
        {Make(128, 255, 0, 1), Make(128, 128, 0, 1)},
        {Make(0, 255, 200, 100), 0},
        {Make(255, 10, 20, 30), Make(255, 10, 20, 30)},
        {Make(1, 255, 128, 127), Make(1, 1, 1, 0)},
    };
    // The row with alpha 1 shows the rounding: 128 gives t = 256 and a result of 1, 127 gives t =
    // 255 and a result of 0.
    for (const Case& c : pre) {
        Pixel out;
        PremultiplyRGBA(&c.in, &out, 1);
        EXPECT_EQ(out, c.pre);
    }
    struct Case2 {
        Pixel in, straight;
    } un[] = {
        {Make(128, 128, 64, 1), Make(128, 255, 127, 1)},
        {Make(0, 9, 9, 9), 0},
        {Make(255, 1, 2, 3), Make(255, 1, 2, 3)},
        {Make(100, 200, 0, 0), Make(100, 255, 0, 0)}, // colour above alpha stays within 8 bits
    };
    for (const Case2& c : un) {
        Pixel p = c.in;
        // Source and destination are the same pixel here. The division truncates: 64 * 255 / 128
        // is 127.5 and becomes 127.
        UnmultiplyRGBA(&p, &p, 1);
        EXPECT_EQ(p, c.straight);
    }
}


// Every colour byte under every alpha, in runs of several pixels, against the
// scalar rules: colour × 255 / alpha (at most 255), and (t + (t >> 8)) >> 8 with
// t = colour × alpha + 128; alpha 0 gives 0, alpha 255 a copy.
TEST(ColourSpace, PremultiplyAndUnmultiplyFollowTheScalarRulesExactly)
{
    std::vector<Pixel> run;
    // Green runs backwards, and since 7 is odd, c * 7 & 0xff also visits each byte value once. So
    // each channel meets all 256 values under each alpha.
    for (unsigned a = 0; a < 256; ++a)
        for (unsigned c = 0; c < 256; ++c)
            run.push_back(Make(a, c, 255 - c, (c * 7) & 0xff));
    std::vector<Pixel> pre(run.size()), un(run.size());
    PremultiplyRGBA(run.data(), pre.data(), int(run.size()));
    UnmultiplyRGBA(run.data(), un.data(), int(run.size()));
    auto premultiply = [](unsigned c, unsigned a) {
        unsigned const t = c * a + 128;
        return (t + (t >> 8)) >> 8;
    };
    auto unmultiply = [](unsigned c, unsigned a) { return std::min(255u, c * 255 / a); };
    // Mismatches are counted, so a broken conversion reports one number and not thousands of
    // failures.
    size_t bad = 0;
    for (size_t i = 0; i < run.size(); ++i) {
        Pixel const p = run[i];
        unsigned const a = nPixel::Alpha(p);
        unsigned const r = nPixel::Red(p), g = nPixel::Green(p), b = nPixel::Blue(p);
        Pixel const wantPre = a == 0 ? 0 : a == 255 ? p : Make(a, premultiply(r, a), premultiply(g, a), premultiply(b, a));
        // Alpha 0 is sorted out before the lambda runs, since unmultiply divides by it.
        Pixel const wantUn = a == 0 ? 0 : a == 255 ? p : Make(a, unmultiply(r, a), unmultiply(g, a), unmultiply(b, a));
        bad += pre[i] != wantPre;
        bad += un[i] != wantUn;
    }
    EXPECT_EQ(bad, 0u);
    // In place gives the same.
    std::vector<Pixel> inPlace = run;
    UnmultiplyRGBA(inPlace.data(), inPlace.data(), int(inPlace.size()));
    EXPECT_EQ(inPlace, un);
}

} // namespace
