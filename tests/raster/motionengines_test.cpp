// Panning, tornado and wave engines: pixel-exact moves, fractional moves, tiles,
// fields and the discs' bounds.
#include "raster/motionengines.h"

#include "raster/byteblock.h"
#include "raster/rgbablock.h"
#include "raster/sampling.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using nPixel::Make;

// Opaque pixels whose red and green tell column and row.
void Pattern(RGBABlock& b)
{
    for (int y = 0; y < b.height; ++y)
        for (int x = 0; x < b.width; ++x)
            b.pixels[y * b.width + x] = Make(255, unsigned(10 * x), unsigned(10 * y), 7);
}

Pixel At(RGBABlock const& b, int x, int y)
{
    return b.pixels[y * b.width + x];
}

TEST(RenderPanning, ImageMovesByWholeOrRoundedPixels)
{
    RGBABlock src(8, 4, true), dst(8, 4, true);
    Pattern(src);
    for (int sub = 0; sub < 2; ++sub) {
        dst.Fill(1);
        cRenderPanning(&src, &dst, 0, 0, 0, sub, nField::kFrame);
        for (int i = 0; i < 32; ++i)
            ASSERT_EQ(dst.pixels[i], src.pixels[i]) << "sub-pixel " << sub;
    }
    struct Case {
        double dx;
        int tile;
        int moved;
    } cases[] = {{3, 0, 3}, {3, 1, 3}, {2.4, 0, 2}, {2.5, 0, 3}, {-1.5, 1, -1}};
    for (Case c : cases) {
        cRenderPanning(&src, &dst, c.dx, 0, c.tile, 0, nField::kFrame);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 8; ++x) {
                const int sx = x - c.moved;
                Pixel want = sx >= 0 && sx < 8 ? At(src, sx, y) : 0;
                if (c.tile)
                    want = At(src, (sx + 8) % 8, y);
                ASSERT_EQ(At(dst, x, y), want) << c.dx << " tile " << c.tile << " at " << x << "," << y;
            }
    }
    // A whole number of widths in tile mode is no move at all.
    cRenderPanning(&src, &dst, 16, -8, 1, 1, nField::kFrame);
    for (int i = 0; i < 32; ++i)
        ASSERT_EQ(dst.pixels[i], src.pixels[i]);
}

TEST(RenderPanning, SubPixelImageBlendsNeighbours)
{
    RGBABlock src(4, 1, true), dst(4, 1, true);
    src.pixels[0] = Make(255, 0, 0, 0);
    src.pixels[1] = Make(255, 200, 0, 0);
    src.pixels[2] = Make(255, 100, 0, 0);
    src.pixels[3] = Make(255, 100, 0, 0);
    cRenderPanning(&src, &dst, 0.5, 0, 1, 1, nField::kFrame);
    EXPECT_EQ(nPixel::Red(dst.pixels[1]), 100u);  // between 0 and 200
    EXPECT_EQ(nPixel::Red(dst.pixels[2]), 150u);
    EXPECT_EQ(nPixel::Red(dst.pixels[0]), 50u);   // tiled: between the last and the first
}

// The row worker mixes with weights in 256ths: within one level of the
// bilinear field readers, edges, wrapping and fields included.
TEST(RenderPanning, SubPixelMovesFollowTheBilinearReaders)
{
    struct Case {
        double dx, dy;
        int tile;
        nField::eFieldPosition field;
    } const cases[] = {
        {3.3, -2.6, 1, nField::kFrame}, {-4.7, 1.25, 0, nField::kFrame}, {0.5, 0, 0, nField::kFrame},
        {2.4, 3.7, 1, nField::kOddField}, {-1.6, -2.3, 1, nField::kEvenField}, {1.2, 2.9, 0, nField::kOddField},
        {-0.3, -1.1, 0, nField::kEvenField},
    };
    const int w = 13, h = 9;
    RGBABlock src(w, h, true), dst(w, h, true);
    unsigned seed = 5;
    for (int i = 0; i < w * h; ++i) {
        seed = seed * 1103515245u + 12345u;
        const unsigned a = (seed >> 8) & 0xffu;
        // Premultiplied: no colour above the alpha; some pixels transparent.
        const unsigned alpha = a < 40 ? 0 : a;
        src.pixels[i] = Make(alpha, ((seed >> 16) & 0xffu) * alpha / 255, ((seed >> 4) & 0xffu) * alpha / 255,
                             (seed & 0xffu) * alpha / 255);
    }
    for (const Case& c : cases) {
        dst.Fill(Make(1, 1, 1, 1));
        cRenderPanning(&src, &dst, c.dx, c.dy, c.tile, 1, c.field);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const bool own = c.field == nField::kFrame || ((y & 1) != 0) == (c.field == nField::kOddField);
                const Pixel want = !own ? Make(1, 1, 1, 1)
                                   : c.tile ? FieldReadPixelTile(&src, x + 0.5 - c.dx, y + 0.5 - c.dy, c.field)
                                            : FieldReadPixel(&src, x + 0.5 - c.dx, y + 0.5 - c.dy, c.field);
                const Pixel got = dst.pixels[y * w + x];
                for (int shift = 0; shift < 32; shift += 8) {
                    const int d = int((got >> shift) & 0xffu) - int((want >> shift) & 0xffu);
                    ASSERT_LE(std::abs(d), 1) << c.dx << "," << c.dy << " tile " << c.tile << " field " << c.field
                                              << " at " << x << "," << y;
                }
            }
    }
}

TEST(RenderPanning, AFieldRunWritesOnlyItsRowsFromItsOwnField)
{
    RGBABlock src(4, 6, true), dst(4, 6, true);
    Pattern(src);
    dst.Fill(Make(255, 1, 2, 3));
    // Two rows down keeps each field within itself.
    cRenderPanning(&src, &dst, 0, 2, 1, 0, nField::kOddField);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 4; ++x) {
            if (y % 2 == 0)
                ASSERT_EQ(At(dst, x, y), Make(255, 1, 2, 3)) << "even row " << y << " was written";
            else
                ASSERT_EQ(At(dst, x, y), At(src, x, (y + 4) % 6)) << x << "," << y;
        }
}

TEST(RenderPanning, MaskMovesByTheFloorOrInterpolates)
{
    ByteBlock src(6, 2, true), dst(6, 2, true);
    for (int i = 0; i < 12; ++i)
        src.samples[i] = static_cast<unsigned char>(10 + 20 * (i % 6));
    struct Case {
        double dx;
        int moved;
    } cases[] = {{2.9, 2}, {-0.5, -1}, {0, 0}};
    for (Case c : cases) {
        cRenderPanning(&src, &dst, c.dx, 0, 0, 0);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 6; ++x) {
                const int sx = x - c.moved;
                ASSERT_EQ(dst.samples[y * 6 + x], sx >= 0 && sx < 6 ? src.samples[y * 6 + sx] : 0) << c.dx << " " << x;
            }
    }
    cRenderPanning(&src, &dst, 0.5, 0, 0, 1);
    EXPECT_EQ(dst.samples[0], 5);  // half of the first byte
    for (int x = 1; x < 6; ++x)
        EXPECT_EQ(dst.samples[x], (src.samples[x - 1] + src.samples[x]) / 2) << x;
    cRenderPanning(&src, &dst, 0.5, 0, 1, 1);
    EXPECT_EQ(dst.samples[0], (src.samples[5] + src.samples[0]) / 2);  // tiled
    cRenderPanning(&src, &dst, -6, 2, 1, 0);
    for (int i = 0; i < 12; ++i)
        ASSERT_EQ(dst.samples[i], src.samples[i]);
}

TEST(RenderTornado, DiscBoundsAndAngle)
{
    RGBABlock src(9, 9, true), dst(9, 9, true);
    Pattern(src);
    const Pixel mark = Make(255, 1, 1, 1);
    dst.Fill(mark);
    cRenderTornado(&src, &dst, 0, 4.5, 4.5, 90, nField::kFrame, 1);
    cRenderTornado(&src, &dst, -3, 4.5, 4.5, 90, nField::kFrame, 1);
    for (int i = 0; i < 81; ++i)
        ASSERT_EQ(dst.pixels[i], mark);
    // Angle 0: the disc reads its own pixels; corners outside it are untouched.
    cRenderTornado(&src, &dst, 4, 4.5, 4.5, 0, nField::kFrame, 1);
    EXPECT_EQ(At(dst, 4, 4), At(src, 4, 4));
    EXPECT_EQ(At(dst, 1, 4), At(src, 1, 4));
    EXPECT_EQ(At(dst, 0, 0), mark);
    // A half turn at the centre moves pixels near it.
    dst.Fill(mark);
    cRenderTornado(&src, &dst, 4, 4.5, 4.5, 180, nField::kFrame, 1);
    EXPECT_NE(At(dst, 3, 4), At(src, 3, 4));
    EXPECT_EQ(At(dst, 0, 0), mark);
}

TEST(RenderWave, RadiusAndAmplitude)
{
    RGBABlock src(11, 11, true), dst(11, 11, true), other(11, 11, true);
    Pattern(src);
    const Pixel mark = Make(255, 1, 1, 1);
    dst.Fill(mark);
    cRenderWave(&src, &dst, 0, 5.5, 5.5, 0, 1, 0.5, nField::kFrame, 1);
    for (int i = 0; i < 121; ++i)
        ASSERT_EQ(dst.pixels[i], mark);
    cRenderWave(&src, &dst, 4, 5.5, 5.5, 30, 2, 0.3, nField::kFrame, 1);
    cRenderWave(&src, &other, -4, 5.5, 5.5, 30, 2, 0.3, nField::kFrame, 1);
    for (int y = 1; y < 10; ++y)
        for (int x = 1; x < 10; ++x)
            ASSERT_EQ(At(dst, x, y), At(other, x, y));
    // Outside the box nothing; in the box outside the disc a copy.
    EXPECT_EQ(At(dst, 0, 0), mark);
    EXPECT_EQ(At(dst, 1, 1), At(src, 1, 1));
    // Amplitude 0 still resamples, so close to the source.
    cRenderWave(&src, &dst, 4, 5.5, 5.5, 0, 1, 0, nField::kFrame, 1);
    EXPECT_EQ(At(dst, 5, 5), At(src, 5, 5));
}

} // namespace
