/*
 * Checks the painting of a coloured border around a mask, over or behind the pixels of a block.
 * Reference works out each pixel on its own: it takes the largest mask value under an elliptical
 * element centred there, then blends the colour by that coverage. The first test compares whole
 * random blocks with it for 16-bit masks in both modes and for byte masks behind; the second pins
 * single pixels to numbers worked out by hand. Equality is exact, so the truncation in each
 * formula counts as part of the rule.
 */
#include "raster/maskborder.h"

#include <gtest/gtest.h>

#include <random>

#include "raster/byteblock.h"
#include "raster/maskblock.h"
#include "raster/rgbablock.h"

using nPixel::Make;

namespace {

std::vector<Pixel> Pixels(const RGBABlock& b)
{
    return std::vector<Pixel>(b.pixels, b.pixels + std::size_t(b.width) * b.height);
}

// Bytes count from the low end of the pixel; byte 0 is alpha.
std::uint8_t Ch(Pixel p, int i)
{
    return std::uint8_t(p >> (8 * i));
}

Pixel FromBytes(const std::uint8_t c[4])
{
    return Pixel(c[0]) | Pixel(c[1]) << 8 | Pixel(c[2]) << 16 | Pixel(c[3]) << 24;
}

// The border rules written out per pixel, with the element as a block of cells.
template <typename S>
std::vector<Pixel> Reference(std::vector<Pixel> px, int bw, int bh, const S* mask, int mw, int mh, Pixel colour,
                             double k, int rx, int ry, int kind) // 0 over, 1 behind, 2 byte behind
{
    const unsigned full = kind == 2 ? 255 : 65535;
    for (int y = 0; y < bh; ++y)
        for (int x = 0; x < bw; ++x) {
            Pixel& p = px[y * bw + x];
            const unsigned a = Ch(p, 0);
            // Behind an opaque pixel nothing can show, so it is left alone whatever the coverage.
            if (kind != 0 && a == 255)
                continue;
            unsigned M = 0;
            // A cell belongs to the element when i * i + k * j * j is at most rx * rx. With k = 1
            // and both radii 1 the corners give 2 and drop out, leaving a cross. Cells that fall
            // outside the mask add no coverage.
            for (int j = -ry; j <= ry; ++j)
                for (int i = -rx; i <= rx; ++i)
                    if (double(i) * i + k * (double(j) * j) <= double(rx) * rx) {
                        const int mx = x + i, my = y + j;
                        if (mx >= 0 && my >= 0 && mx < mw && my < mh)
                            M = std::max<unsigned>(M, mask[my * mw + mx]);
                    }
            if (M == 0)
                continue;
            std::uint8_t d[4], c[4];
            for (int i = 0; i < 4; ++i) {
                d[i] = Ch(p, i);
                c[i] = Ch(colour, i);
            }
            if (kind == 0 && M == full) {
                p = colour;
                continue;
            }
            // Behind, full coverage replaces the pixel outright just where it is fully
            // transparent; a partly transparent one is blended below.
            if (kind != 0 && M == full && a == 0) {
                p = colour;
                continue;
            }
            // Each kind has its own formula and its own truncation, so they can't be merged
            // without changing results. For a byte mask behind alpha 100, with M = 128 and a
            // colour channel of 200, the addition is 155 * 128 / 65025 * 200 = 61.02, so 61.
            for (int i = 0; i < 4; ++i) {
                if (kind == 0 && a > 0)
                    d[i] = std::uint8_t(d[i] + int(float(int(c[i]) - int(d[i])) * (float(M) * 1.5259022e-5f)));
                else if (kind < 2 && a == 0)
                    d[i] = std::uint8_t(float(c[i]) * (float(M) / 65535.0));
                else if (kind == 1)
                    d[i] = std::uint8_t(d[i] + int(float(c[i]) * (float(M * (255 - a)) * 5.98393e-8f)));
                else if (a == 0)
                    d[i] = std::uint8_t(div255(c[i] * M));
                else
                    d[i] = std::uint8_t(d[i] + int(double((255 - a) * M) / 65025.0 * c[i]));
            }
            p = FromBytes(d);
        }
    return px;
}

void RandomPixels(RGBABlock& b, std::mt19937& rng)
{
    for (int i = 0; i < b.width * b.height; ++i) {
        const unsigned v = rng() % 4;
        const unsigned a = v == 0 ? 0 : v == 1 ? 255 : rng() % 256;
        // Colour channels never exceed alpha. This keeps the behind sums within a byte: a channel
        // is at most a, and at most 255 - a is added to it.
        b.pixels[i] = Make(a, rng() % (a + 1), rng() % (a + 1), rng() % (a + 1));
    }
}

} // namespace

TEST(MaskBorder, MatchesThePixelRules)
{
    // The radii bound the cells tried, while k and rx decide the shape. With k = 0.25 and rx = 1
    // the ellipse ends at two rows, although ry is 4. Radius 40 on a 12 by 9 block lets each pixel
    // see the whole mask.
    struct Case {
        int bw, bh, mw, mh;
        double k;
        int rx, ry;
    } cases[] = {
        {30, 20, 30, 20, 1.0, 2, 2},  {31, 14, 31, 14, 1.0, 3, 3}, {25, 15, 25, 15, 4.0, 4, 2},
        {40, 22, 20, 10, 1.0, 3, 1},  // mask smaller than the block
        {20, 16, 33, 30, 0.25, 1, 4}, {18, 17, 18, 17, 1.0, 0, 0}, {12, 9, 12, 9, 1.0, 40, 40},
    };
    std::mt19937 rng(2024);
    const Pixel colour = Make(230, 20, 200, 120);
    for (const Case& c : cases)
        for (int kind = 0; kind < 3; ++kind) {
            RGBABlock b(c.bw, c.bh, false);
            RandomPixels(b, rng);
            // Copied first, because the call changes the block in place and the reference needs
            // the old pixels.
            const std::vector<Pixel> before = Pixels(b);
            std::vector<Pixel> expected;
            if (kind < 2) {
                MaskBlock m(c.mw, c.mh, false);
                for (int i = 0; i < c.mw * c.mh; ++i) {
                    // Most samples are 0, so uncovered, partly covered and fully covered pixels
                    // can all occur.
                    const unsigned v = rng() % 100;
                    m.samples[i] = std::uint16_t(v < 4 ? 65535 : v < 10 ? rng() % 65535 : 0);
                }
                DilateMask2Block(&m, &b, colour, c.k, kind, c.rx, c.ry);
                expected = Reference(before, c.bw, c.bh, m.samples, c.mw, c.mh, colour, c.k, c.rx, c.ry, kind);
            } else {
                // The byte form is compared here with masks at least as wide as the block;
                // WorkedPixels tries a smaller one.
                if (c.mw < c.bw)
                    continue;
                ByteBlock m(c.mw, c.mh, false);
                for (int i = 0; i < c.mw * c.mh; ++i) {
                    const unsigned v = rng() % 100;
                    m.samples[i] = std::uint8_t(v < 4 ? 255 : v < 10 ? rng() % 255 : 0);
                }
                DilateByte2BlockBehind(&m, &b, colour, c.k, c.rx, c.ry);
                expected = Reference(before, c.bw, c.bh, m.samples, c.mw, c.mh, colour, c.k, c.rx, c.ry, kind);
            }
            ASSERT_EQ(Pixels(b), expected) << c.bw << "x" << c.bh << " r " << c.rx << "," << c.ry << " kind " << kind;
        }
}

TEST(MaskBorder, WorkedPixels)
{
    const Pixel colour = Make(255, 0, 200, 255);
    MaskBlock m(3, 1, true);
    // Coverage is 32768 / 65535, a little over one half.
    m.samples[1] = 32768;
    RGBABlock b(3, 1, false);
    b.pixels[0] = Make(200, 100, 50, 0);
    b.pixels[1] = 0;
    b.pixels[2] = Make(255, 1, 2, 3);
    // Over, radius 0: only the middle pixel sees coverage, half of it.
    DilateMask2Block(&m, &b, colour, 1.0, 0, 0, 0);
    EXPECT_EQ(b.pixels[0], Make(200, 100, 50, 0));
    // On a transparent pixel the colour is scaled and cut: 255 gives 127.5 and so 127, 200 gives
    // 100.
    EXPECT_EQ(b.pixels[1], Make(127, 0, 100, 127));
    // Radius 1 reaches all three; the opaque one is over-painted too.
    b.pixels[1] = 0;
    DilateMask2Block(&m, &b, colour, 1.0, 0, 1, 0);
    // Alpha goes from 200 towards 255 by int(27.5) = 27, and the second channel from 100 towards 0
    // by 50.
    EXPECT_EQ(b.pixels[0], Make(227, 50, 125, 127));
    // The second channel stays 1, since a step of -0.5 truncates to 0; the third gains 99 and the
    // last 126.
    EXPECT_EQ(b.pixels[2], Make(255, 1, 101, 129));
    // Full coverage: the colour, over anything, and behind a transparent pixel.
    m.samples[1] = 65535;
    b.pixels[0] = Make(255, 9, 9, 9);
    b.pixels[1] = 0;
    DilateMask2Block(&m, &b, colour, 1.0, 1, 1, 1);
    EXPECT_EQ(b.pixels[0], Make(255, 9, 9, 9)); // opaque: never changes behind
    EXPECT_EQ(b.pixels[1], colour);
    b.pixels[0] = Make(3, 3, 3, 3);
    DilateMask2Block(&m, &b, colour, 1.0, 0, 1, 0);
    EXPECT_EQ(b.pixels[0], colour);

    // The byte mask: a transparent pixel takes div255(C * M); full coverage the colour.
    ByteBlock bm(3, 1, true);
    bm.samples[0] = 128;
    bm.samples[2] = 255;
    b.pixels[0] = b.pixels[1] = b.pixels[2] = 0;
    DilateByte2BlockBehind(&bm, &b, colour, 1.0, 0, 0);
    // 255 * 128 / 255 is 128, and 200 * 128 / 255 is 100.4, giving 100.
    EXPECT_EQ(b.pixels[0], Make(128, 0, 100, 128));
    EXPECT_EQ(b.pixels[1], 0u);
    EXPECT_EQ(b.pixels[2], colour);
    // A byte mask smaller than the block reads as 0 beyond its edge.
    ByteBlock tiny(1, 1, true);
    tiny.samples[0] = 255;
    RGBABlock big(4, 3, true);
    DilateByte2BlockBehind(&tiny, &big, colour, 1.0, 1, 1);
    EXPECT_EQ(big.pixels[0], colour);
    EXPECT_EQ(big.pixels[1], colour);
    // Two columns from the single mask cell, so out of reach of radius 1.
    EXPECT_EQ(big.pixels[2], 0u);
    EXPECT_EQ(big.pixels[4 + 1], 0u); // (1, 1) is a corner of the cross-shaped element of radius 1
}
