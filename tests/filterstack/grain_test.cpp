// Film grain: what the noise may change and what it leaves, the copy when the
// grain is coarser than the frame, and fresh grain on every render.
#include "core/cpuinfo.h"
#include "filterstack/filters/stylize/grain.h"
#include "filterstack/filters/stylize/grainrows.h"
#include "filterstack/parameterbool.h"
#include "filterstack/parameterdouble.h"
#include "filterstack/parameterinteger.h"
#include "filterstack/rendercontext.h"
#include "raster/rgbablock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <random>
#include <vector>

using namespace nFilterStack;

namespace nGrainTest {

constexpr int kSide = 16;

// Left half transparent, right half opaque grey 100.
void HalfClear(RGBABlock& b)
{
    for (int y = 0; y < b.height; ++y)
        for (int x = 0; x < b.width; ++x)
            b.pixels[y * b.width + x] = x < b.width / 2 ? 0u : nPixel::Make(255, 100, 100, 100);
}

struct cGrainCase {
    char const* name;
    int amount, red, green, blue;
    bool mono, alpha;
    // (source, result) for every pixel.
    std::function<bool(Pixel, Pixel)> holds;
};

TEST(Grain, WhatTheNoiseChangesAndWhatItLeaves)
{
    using nPixel::Alpha;
    using nPixel::Blue;
    using nPixel::Green;
    using nPixel::Red;
    auto clear = [](Pixel s) { return Alpha(s) == 0; };
    cGrainCase const cases[] = {
        {"colour noise lifts alpha by 127 · A >> 8", 64, 0, 0, 0, false, false,
         [&](Pixel s, Pixel d) { return clear(s) ? Alpha(d) == 31 : Alpha(d) == 255; }},
        {"amount 0 changes nothing", 0, 0, 0, 0, false, false, [](Pixel s, Pixel d) { return s == d; }},
        {"an offset of -A turns red off", 90, -90, 0, 0, false, false,
         [&](Pixel s, Pixel d) { return clear(s) || Red(d) == 100; }},
        {"monochrome moves every colour alike", 80, 0, 0, 0, true, false,
         [&](Pixel s, Pixel d) {
             return clear(s) ? d == 0 : Alpha(d) == 255 && Red(d) == Green(d) && Green(d) == Blue(d);
         }},
        {"monochrome with alpha keeps grey", 80, 0, 0, 0, true, true,
         [&](Pixel s, Pixel d) { return clear(s) || (Red(d) == Green(d) && Green(d) == Blue(d)); }},
        {"strong grain stays premultiplied", 4000, 50, -50, 0, false, true,
         [](Pixel, Pixel d) { return Red(d) <= Alpha(d) && Green(d) <= Alpha(d) && Blue(d) <= Alpha(d); }},
    };
    RGBABlock src(kSide, kSide, false);
    HalfClear(src);
    cRenderContext context(kSide, kSide, 25.0, 1.0, nField::kNoFieldOrder, 0, 0, 0, 1.0, false);
    for (auto const& c : cases) {
        cFSFGrain grain(nullptr);
        grain.size->Value(2);
        grain.amount->Value(c.amount);
        grain.red->Value(c.red);
        grain.green->Value(c.green);
        grain.blue->Value(c.blue);
        grain.monochrome->Value(c.mono);
        grain.alpha->Value(c.alpha);
        RGBABlock dst(kSide, kSide, false);
        grain.Render(&src, &dst, context);
        int changed = 0;
        for (int i = 0; i < kSide * kSide; ++i) {
            ASSERT_TRUE(c.holds(src.pixels[i], dst.pixels[i])) << c.name << " at " << i;
            changed += src.pixels[i] != dst.pixels[i];
        }
        if (c.amount != 0) {
            EXPECT_GT(changed, kSide * kSide / 4) << c.name << ": the grain shows";
        }
    }
}

TEST(Grain, EveryRenderDrawsNewGrainAndACoarseGrainCopies)
{
    RGBABlock src(kSide, kSide, false);
    HalfClear(src);
    cRenderContext context(kSide, kSide, 25.0, 1.0, nField::kNoFieldOrder, 0, 0, 0, 1.0, false);
    cFSFGrain grain(nullptr);
    grain.amount->Value(64);
    RGBABlock first(kSide, kSide, false), second(kSide, kSide, false);
    grain.Render(&src, &first, context);
    grain.Render(&src, &second, context);
    EXPECT_NE(std::memcmp(first.pixels, second.pixels, sizeof(Pixel) * kSide * kSide), 0);

    // Size 100 leaves a noise image of no pixel; 1 is the least size.
    grain.size->Value(100);
    RGBABlock dst(kSide, kSide, false);
    dst.Fill(0x55555555u);
    grain.Render(&src, &dst, context);
    EXPECT_EQ(std::memcmp(src.pixels, dst.pixels, sizeof(Pixel) * kSide * kSide), 0);
    grain.size->Value(0.2);
    EXPECT_EQ(grain.size->Value(), 1.0);

    grain.ResetAllValues();
    EXPECT_EQ(grain.size->Value(), 1.0);
    EXPECT_EQ(grain.amount->Value(), 10);
    EXPECT_EQ(grain.ParameterCount(), 7);
}

// The one-pass rows give the bytes of the enlargement followed by the row
// form, over sizes the blit enlarges in each of its ways and every strength.
// The noise drawn a row at a time, rows of odd and even widths, equals the
// block drawn at once, which is splitmix64's stream, two pixels to a value.
TEST(Grain, NoiseDrawnByRowsEqualsTheSequenceDrawnAtOnce)
{
    struct cFlags {
        bool mono, alpha;
        Pixel keep, set;
    } const flags[] = {{false, false, 0xffffff00u, 0xffu}, {false, true, 0xffffffffu, 0u}, {true, false, 0xffu, 0u}};
    std::uint64_t const base = 0x0123456789abcdefull;
    for (int width : {1, 2, 5, 8, 13}) {
        int const height = 3;
        std::size_t const count = std::size_t(width * height);
        for (cFlags const& f : flags) {
            std::vector<Pixel> expected(count), once(count), byRows(count);
            std::uint64_t state = base;
            for (std::size_t i = 0; i < count; i += 2) {
                std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
                z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
                z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
                z ^= z >> 31;
                expected[i] = (Pixel(z) & f.keep) | f.set;
                if (i + 1 < count)
                    expected[i + 1] = (Pixel(z >> 32) & f.keep) | f.set;
            }
            nGrain::DrawNoise(base, 0, once.data(), count, f.mono, f.alpha);
            for (int r = 0; r < height; ++r)
                nGrain::DrawNoise(base, std::size_t(r * width), byRows.data() + r * width, std::size_t(width), f.mono,
                                  f.alpha);
            EXPECT_EQ(once, expected) << width << (f.mono ? " mono" : "") << (f.alpha ? " alpha" : "");
            EXPECT_EQ(byRows, expected) << width << (f.mono ? " mono" : "") << (f.alpha ? " alpha" : "");
        }
    }
}

TEST(Grain, FusedRowsEqualTheEnlargementThenTheRows)
{
    if (!nOS::nCPUInfo::HasAVX2())
        GTEST_SKIP() << "no AVX2 here";
    struct cSize {
        int noiseW, noiseH, w, h;
    } const sizes[] = {
        {20, 12, 40, 24}, // size 2
        {13, 9, 37, 29},  // a ragged last group of pixels
        {29, 11, 30, 11}, // one column short, rows as they are
        {17, 5, 17, 5},   // the same size
        {1, 1, 9, 3},     // a single noise pixel
        {6, 1, 19, 1},    // one row
        {97, 61, 200, 150}, // enough positions to meet the float roundings
    };
    nGrain::cStrength const strengths[] = {
        {256, 256, 256, 256, false}, // the noise byte itself, 128 off
        {40, 40, 40, 40, false},  {10, -245, 300, 0, false}, {65791, 0, -255, 65536, false},
        {40, 25, 60, 0, true},    {-200, 90, 7, 33, true},
    };
    std::mt19937 random(41);
    for (cSize const& z : sizes) {
        RGBABlock noise(z.noiseW, z.noiseH, false), src(z.w, z.h, false);
        for (int i = 0; i < z.noiseW * z.noiseH; ++i)
            noise.pixels[i] = random();
        for (int i = 0; i < z.w * z.h; ++i) {
            unsigned const a = random() % 4 == 0 ? 0 : random() % 4 == 0 ? 255 : random() & 255;
            // Some colours above their alpha, as a damaged frame may hold.
            unsigned const top = random() % 8 == 0 ? 255 : a;
            auto c = [&] { return unsigned(random() % (top + 1)); };
            src.pixels[i] = nPixel::Make(a, c(), c(), c());
        }
        ASSERT_TRUE(nGrain::FusedFits(&noise, &src));
        for (nGrain::cStrength const& k : strengths) {
            SCOPED_TRACE(testing::Message() << z.noiseW << "x" << z.noiseH << " to " << z.w << "x" << z.h << ", "
                                            << k.red << " " << k.green << " " << k.blue << " " << k.alpha
                                            << (k.monochrome ? " mono" : ""));
            RGBABlock plain(z.w, z.h, false), fused(z.w, z.h, false);
            nGrain::AddEnlarged(&src, &noise, &plain, k);
            nGrain::AddEnlargedFused(&src, &noise, &fused, k, nGrain::FusedRowAVX2());
            ASSERT_EQ(std::vector<Pixel>(fused.pixels, fused.pixels + z.w * z.h),
                      std::vector<Pixel>(plain.pixels, plain.pixels + z.w * z.h));
            // Rows handed over one at a time, in a scratch row.
            RGBABlock byRows(z.w, z.h, false);
            auto const rows = [&noise](int r, Pixel* scratch) -> Pixel const* {
                std::memcpy(scratch, noise.pixels + r * noise.width, sizeof(Pixel) * std::size_t(noise.width));
                return scratch;
            };
            nGrain::AddEnlargedFused(&src, z.noiseW, z.noiseH, rows, &byRows, k, nGrain::FusedRowAVX2());
            ASSERT_EQ(std::vector<Pixel>(byRows.pixels, byRows.pixels + z.w * z.h),
                      std::vector<Pixel>(plain.pixels, plain.pixels + z.w * z.h));
        }
    }
    // A block as wide but shorter is grown another way and keeps the row form.
    RGBABlock shorter(8, 3, false), frame(8, 6, false);
    EXPECT_FALSE(nGrain::FusedFits(&shorter, &frame));
}

} // namespace nGrainTest
