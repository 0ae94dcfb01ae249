#include "raster/sampling.h"

#include <gtest/gtest.h>

#include <cmath>

#include "raster/field.h"
#include "raster/rgbablock.h"

namespace {
Pixel Grey(unsigned a, unsigned v) { return nPixel::Make(a, v, v, v); }
} // namespace

TEST(Sampling, ReadPixelsBox)
{
    RGBABlock b(4, 4, true);
    for (int i = 0; i < 16; ++i)
        b.pixels[i] = Grey(255, 16 * i);
    b.pixels[0] = Grey(200, 100);
    struct Case {
        double x, y, sx, sy;
        Pixel expected;
    };
    const Case cases[] = {
        {0.5, 0.5, 1, 1, Grey(200, 100)},      // a pixel centre
        {2.5, 1.5, 0.3, -0.5, Grey(255, 96)},  // below 1 counts as 1, sign ignored
        {0, 0, 2, 2, Grey(50, 25)},            // a quarter of pixel (0, 0)
        {1, 1, 2, 2, Grey(241, 65)},           // (200 + 255 * 3) / 4; (100 + 16 + 64 + 80) / 4
        {-1.0, 0.5, 1, 1, 0},                  // misses the block
        {4.6, 0.5, 1, 1, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadPixels(&b, c.x, c.y, c.sx, c.sy), c.expected) << c.x << ',' << c.y;
}

// A line of box reads gives each point's own box read, bit for bit, with
// small and large footprints, inside the block and over its edges.
TEST(Sampling, ReadPixelsLineIsEachPointsRead)
{
    const int w = 11, h = 7;
    RGBABlock b(w, h, true);
    unsigned seed = 9;
    for (int i = 0; i < w * h; ++i) {
        seed = seed * 1103515245u + 12345u;
        const unsigned a = (seed >> 8) & 0xffu;
        b.pixels[i] = nPixel::Make(a, ((seed >> 16) & 0xffu) * a / 255, ((seed >> 3) & 0xffu) * a / 255,
                                   (seed & 0xffu) * a / 255);
    }
    struct Case {
        double x, y, fw, fh, dx, dy;
    } const cases[] = {
        {-0.8, 0.3, 1.0, 1.0, 0.37, 0.29},  {0.2, -0.6, 1.366, 1.366, 0.866, 0.5}, {3.5, 2.5, 0.4, 0.7, 0.5, 0.25},
        {1.1, 6.2, 2.0, 1.5, 0.61, -0.33}, {9.9, 3.3, 1.7, 2.0, -0.71, 0.13},     {2.0, 2.0, 2.5, 3.0, 0.4, 0.3},
    };
    for (const Case& c : cases) {
        Pixel line[24];
        ReadPixelsLine(&b, c.x, c.y, c.fw, c.fh, c.dx, c.dy, line, 24);
        double x = c.x, y = c.y;
        for (int k = 0; k < 24; ++k, x += c.dx, y += c.dy)
            ASSERT_EQ(line[k], ReadPixels(&b, x, y, c.fw, c.fh)) << c.x << "," << c.y << " point " << k;
    }
}

// The same over a larger block on many random lines, footprints of one pixel
// (the common case) and up to two, steps across rows as a turned warp reads,
// and starts on whole and half pixels where a weight is 0.
TEST(Sampling, ReadPixelsLineRandomLines)
{
    const int w = 61, h = 47;
    RGBABlock b(w, h, true);
    unsigned seed = 77;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    for (int i = 0; i < w * h; ++i) {
        const unsigned a = next() & 0xffu;
        b.pixels[i] = nPixel::Make(a, (next() & 0xffu) * a / 255, (next() & 0xffu) * a / 255,
                                   (next() & 0xffu) * a / 255);
    }
    auto uniform = [&next](double lo, double hi) { return lo + (hi - lo) * double(next() & 0xffffu) / 65535.0; };
    const double footprints[] = {1.0, 1.0, 0.5, 1.25, 2.0};
    for (int line = 0; line < 400; ++line) {
        const double fw = footprints[line % 5], fh = footprints[(line / 5) % 5];
        double x = uniform(-3, w + 3), y = uniform(-3, h + 3);
        if (line % 7 == 0) {
            x = std::floor(x) + (line % 2 ? 0.5 : 0.0);
            y = std::floor(y) + 0.5;
        }
        const double angle = uniform(0, 6.283185307179586), scale = uniform(0.3, 2.5);
        const double dx = scale * std::cos(angle), dy = scale * std::sin(angle);
        Pixel out[40];
        ReadPixelsLine(&b, x, y, fw, fh, dx, dy, out, 40);
        double px = x, py = y;
        for (int k = 0; k < 40; ++k, px += dx, py += dy)
            ASSERT_EQ(out[k], ReadPixels(&b, px, py, fw, fh)) << "line " << line << " point " << k;
    }
}

TEST(Sampling, FieldReadPixelRows)
{
    RGBABlock b(2, 6, true);
    for (int y = 0; y < 6; ++y)
        b.pixels[y * 2] = b.pixels[y * 2 + 1] = Grey(255, 40 * y);
    EXPECT_EQ(FieldReadPixel(&b, 0.5, 1.5, nField::kOddField), Grey(255, 40)); // row 1 exactly
    EXPECT_EQ(FieldReadPixel(&b, 0.5, 2.5, nField::kOddField), Grey(255, 80)); // rows 1 and 3 half and half
    EXPECT_EQ(FieldReadPixel(&b, 0.5, 2.5, nField::kFrame), Grey(255, 80));
    EXPECT_EQ(FieldReadPixel(&b, 0.5, 3.0, nField::kEvenField), Grey(255, 100)); // rows 2 and 4, f = 0.75
    EXPECT_EQ(FieldReadPixel(&b, -0.5, 1.5, nField::kFrame), 0u);
    EXPECT_EQ(FieldReadPixel(&b, 0.5, 5.6, nField::kFrame), 0u);
    EXPECT_EQ(FieldReadPixel(&b, 1.5, 1.5, nField::kFrame), Grey(255, 40)); // last column
}

TEST(Field, CopyRebuildsOtherField)
{
    struct Case {
        int height;
        nField::eFieldPosition pos;
        unsigned rows[5];
    };
    // Row y holds 40 y + 10.
    const Case cases[] = {
        {4, nField::kOddField, {50, 50, 90, 130, 0}},       // row 0 = row 1; row 2 = (row 1 + row 3) / 2
        {5, nField::kEvenField, {10, 50, 90, 130, 170}},
    };
    for (const Case& c : cases) {
        RGBABlock src(3, c.height, true), dst(3, c.height, true);
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < 3; ++x)
                src.pixels[y * 3 + x] = Grey(255, 40 * y + 10);
        nField::Copy(&src, c.pos, 0, 0, &dst, nField::kFrame, 0, 0, 3, c.height);
        for (int y = 0; y < c.height; ++y)
            EXPECT_EQ(dst.pixels[y * 3 + 1], Grey(255, c.rows[y])) << c.height << ' ' << y;
    }
    // Clipping shifts the destination; writing to the odd field leaves even rows.
    RGBABlock src(3, 4, true), dst(3, 4, true);
    src.Fill(Grey(255, 9));
    nField::Copy(&src, nField::kFrame, -1, 0, &dst, nField::kOddField, 0, 0, 3, 4);
    for (int y = 0; y < 4; ++y) {
        EXPECT_EQ(dst.pixels[y * 3], 0u);
        EXPECT_EQ(dst.pixels[y * 3 + 1], (y & 1) ? Grey(255, 9) : 0u) << y;
        EXPECT_EQ(dst.pixels[y * 3 + 2], (y & 1) ? Grey(255, 9) : 0u) << y;
    }
}

// The four-channel combination gives what the channels computed one by one give,
// also for weights outside 0 ... 1 and the edges of the byte range.
TEST(Sampling, CombineMatchesChannelByChannel)
{
    using namespace nSampling;
    auto scalar = [](Pixel p00, Pixel p10, Pixel p01, Pixel p11, double fx, double fy, double bias) {
        const int a = Bilinear<double>(Channel<double>(p00, 0), Channel<double>(p10, 0), Channel<double>(p01, 0),
                                       Channel<double>(p11, 0), fx, fy, bias);
        if (a == 0)
            return Pixel(0);
        Pixel out = Pixel(a) & 0xffu;
        for (int c = 1; c < 4; ++c)
            out |= (Pixel(Bilinear<double>(Channel<double>(p00, c), Channel<double>(p10, c), Channel<double>(p01, c),
                                           Channel<double>(p11, c), fx, fy, bias)) &
                    0xffu)
                   << (8 * c);
        return out;
    };
    std::uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed;
    };
    Pixel const edges[] = {0u, 0xffffffffu, 0x000000ffu, 0xff00ff00u, 0x01010101u};
    int mismatches = 0;
    for (int n = 0; n < 200000; ++n) {
        Pixel const p00 = n < 5 ? edges[n] : next(), p10 = next(), p01 = next(), p11 = n % 7 == 0 ? p00 : next();
        double const fx = (next() % 10001) / 10000.0 * (n % 11 == 0 ? 3.0 : 1.0) - (n % 13 == 0 ? 1.0 : 0.0);
        double const fy = (next() % 10001) / 10000.0;
        double const bias = n % 2 ? 1e-5 : double(0.001f);
        if (Combine<double>(p00, p10, p01, p11, fx, fy, bias) != scalar(p00, p10, p01, p11, fx, fy, bias))
            ++mismatches;
    }
    EXPECT_EQ(mismatches, 0);
}
