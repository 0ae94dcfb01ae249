// The keying filters' AVX2 (and AVX-512) loops give the plain loops' pixels, byte for byte.
#include "core/cpuinfo.h"
#include "core/pixel.h"
#include "filterstack/colorchannelrange.h"
#include "filterstack/filters/keying/chromaeraser.h"
#include "filterstack/filters/keying/colorkeyerpixels.h"
#include "filterstack/filters/keying/colorreplacer.h"
#include "filterstack/filters/keying/easylumakeyerpixels.h"
#include "filterstack/filters/keying/huerange.h"
#include "filterstack/filters/keying/huevector.h"
#include "filterstack/filters/keying/lumarangepixels.h"
#include "raster/colourspace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace nKeyingVectorTest {

// Every alpha with every colour byte in each channel (bytes above their alpha
// among them), then random pixels with and without valid premultiplication;
// the count leaves a tail after the last block of eight.
std::vector<Pixel> VectorCases()
{
    // The loops give 256 * 256 * 2 = 131072 pixels and the random part 4099, in all 135171. That
    // leaves 3 over for blocks of 8, 16 and 64 alike, so each vector width runs its tail.
    std::vector<Pixel> v;
    for (unsigned a = 0; a < 256; ++a)
        for (unsigned c = 0; c < 256; ++c) {
            v.push_back(nPixel::Make(a, c, c / 2, 255 - c));
            // Multiplying by 7, an odd number, modulo 256 still reaches every byte, but in another
            // order than the other two channels.
            v.push_back(nPixel::Make(a, 255 - c, c, c * 7 % 256));
        }
    // A fixed seed, so that a failing pixel comes back on the next run.
    std::mt19937 random(78);
    for (int i = 0; i < 4099; ++i) {
        unsigned const a = random() % 3 == 0 ? 255 : random() % 256;
        // Odd steps keep each colour at or below its alpha; even steps take any 32 bits.
        v.push_back(i % 2 ? nPixel::Make(a, random() % (a + 1), random() % (a + 1), random() % (a + 1))
                          : Pixel(random()));
    }
    return v;
}

// Runs each channel with and without replacement through the plain loop, then holds the vector
// loops against its output. The wide loop is checked only where the processor has it.
TEST(KeyingVector, LumaRangeMatchesThePlainLoop)
{
    if (!nOS::nCPUInfo::HasAVX2())
        GTEST_SKIP() << "no AVX2";
    std::vector<Pixel> const src = VectorCases();
    std::mt19937 random(7);
    Pixel table[256];
    // The gradient entries are random in all four bytes, so a lookup at a wrong index or a swapped
    // channel shows up.
    for (Pixel& e : table)
        e = Pixel(random());
    int const n = int(src.size());
    for (int channel = 1; channel <= 5; ++channel)
        for (bool const replace : {false, true}) {
            // Each output starts with a different fill, so a pixel that one loop leaves unwritten
            // cannot match by chance of equal starting values.
            std::vector<Pixel> plain(src.size(), 1u), vector(src.size(), 2u), wide(src.size(), 3u);
            nFilterStack::nKeying::LumaRangePixels(src.data(), plain.data(), n, channel, replace, table);
            nFilterStack::nKeying::LumaRangePixelsAVX2(src.data(), vector.data(), n, channel, replace, table);
            for (int i = 0; i < n; ++i)
                ASSERT_EQ(vector[size_t(i)], plain[size_t(i)])
                    << std::hex << src[size_t(i)] << std::dec << " channel " << channel << " replace " << replace;
            if (!nFilterStack::nKeying::LumaRangeAVX512Available())
                continue;
            // Sixty-four at a time.
            nFilterStack::nKeying::LumaRangePixelsAVX512(src.data(), wide.data(), n, channel, replace, table);
            for (int i = 0; i < n; ++i)
                ASSERT_EQ(wide[size_t(i)], plain[size_t(i)])
                    << std::hex << src[size_t(i)] << std::dec << " channel " << channel << " replace " << replace;
            // Runs of every length up to two blocks and a tail write their own pixels alone.
            for (int m = 1; m <= 130; ++m) {
                // The 64 extra pixels hold a marker; a full block stored where only a tail was due
                // would overwrite it.
                std::vector<Pixel> run(size_t(m) + 64, 0xDEADBEEFu);
                // The start moves by 5 pixels with each length, so the runs begin at varying
                // alignments. The results can be looked up in the full plain output at 5 * m + i,
                // since a pixel's result depends on that pixel alone.
                nFilterStack::nKeying::LumaRangePixelsAVX512(src.data() + 5 * m, run.data(), m, channel, replace,
                                                             table);
                for (int i = 0; i < m + 64; ++i)
                    ASSERT_EQ(run[size_t(i)], i < m ? plain[size_t(5 * m + i)] : 0xDEADBEEFu)
                        << "run " << m << " pixel " << i << " channel " << channel << " replace " << replace;
            }
        }
}

// The keyer's loops take tolerance and softness already squared. The cases include both at zero,
// each at its top value of 255, and a key colour with zero alpha.
TEST(KeyingVector, ColourKeyerMatchesThePlainLoop)
{
    if (!nOS::nCPUInfo::HasAVX2())
        GTEST_SKIP() << "no AVX2";
    std::vector<Pixel> const src = VectorCases();
    int const n = int(src.size());
    struct {
        Pixel key;
        int tolerance, softness;
    } const cases[] = {{nPixel::Make(255, 0, 0, 255), 5, 12},  {nPixel::Make(255, 255, 30, 200), 40, 60},
                       {nPixel::Make(255, 0, 0, 0), 0, 0},      {nPixel::Make(255, 0, 0, 0), 0, 255},
                       {nPixel::Make(255, 128, 128, 128), 255, 1}, {nPixel::Make(0, 255, 255, 255), 100, 255},
                       {nPixel::Make(255, 17, 240, 99), 3, 7}};
    for (auto const& c : cases) {
        std::vector<Pixel> plain(src.size(), 1u), vector(src.size(), 2u);
        // The largest square is 255 * 255 = 65025.
        int const t2 = c.tolerance * c.tolerance, s2 = c.softness * c.softness;
        nFilterStack::nKeying::KeyPixels(src.data(), plain.data(), n, c.key, t2, s2);
        nFilterStack::nKeying::KeyPixelsAVX2(src.data(), vector.data(), n, c.key, t2, s2);
        for (int i = 0; i < n; ++i)
            ASSERT_EQ(vector[size_t(i)], plain[size_t(i)])
                << std::hex << src[size_t(i)] << " key " << c.key << std::dec << " " << c.tolerance << " "
                << c.softness;
    }
    // Every softness over the distances one grey step after another reaches.
    std::vector<Pixel> greys;
    // Red rises while green falls and blue climbs at a third of the pace, so the distance from the
    // black key changes from step to step. Each colour is premultiplied at three alphas, to bring
    // in the rounding of the straightening: at alpha 7, v = 100 is stored as 100 * 7 / 255 = 2.
    for (unsigned v = 0; v < 256; ++v)
        for (unsigned a : {255u, 128u, 7u})
            greys.push_back(nPixel::Make(a, v * a / 255, (255 - v) * a / 255, v / 3 * a / 255));
    for (int s = 0; s < 256; ++s) {
        std::vector<Pixel> plain(greys.size(), 1u), vector(greys.size(), 2u);
        int const m = int(greys.size());
        // The tolerance is passed squared too, so 9 stands for 3.
        nFilterStack::nKeying::KeyPixels(greys.data(), plain.data(), m, nPixel::Make(255, 0, 0, 0), 9, s * s);
        nFilterStack::nKeying::KeyPixelsAVX2(greys.data(), vector.data(), m, nPixel::Make(255, 0, 0, 0), 9, s * s);
        ASSERT_EQ(vector, plain) << "softness " << s;
    }
}

// Weight tables: a band, its inverse, all 0, all 359, and random weights.
std::vector<std::vector<int>> HueTables()
{
    // One weight per degree of hue, from 0 to 359. The tests pick tables by index, so the order
    // here matters.
    std::vector<std::vector<int>> tables(5, std::vector<int>(360));
    cColorChannelRange const band{0.55, 0.7, 0.9, 0.95, true};
    nFilterStack::nKeying::HueWeightTable(band, false, tables[0].data());
    nFilterStack::nKeying::HueWeightTable(band, true, tables[1].data());
    std::fill(tables[2].begin(), tables[2].end(), 0);
    // All 359 is the top weight, which applies the full change to every hue.
    std::fill(tables[3].begin(), tables[3].end(), 359);
    std::mt19937 random(360);
    // Neighbouring degrees get unrelated weights, so a hue rounded to the wrong degree is unlikely
    // to go unnoticed.
    for (int& e : tables[4])
        e = int(random() % 360);
    return tables;
}

// The vector loops take premultiplied pixels and do the straightening and premultiplying
// themselves, so the plain functions are wrapped in those two steps before the outputs are
// compared.
TEST(KeyingVector, HueBandFiltersMatchThePlainLoops)
{
    if (!nOS::nCPUInfo::HasAVX2())
        GTEST_SKIP() << "no AVX2";
    std::vector<Pixel> const src = VectorCases();
    int const n = int(src.size());
    // The plain way: unmultiplied, worked on, premultiplied.
    auto plainly = [&](auto work) {
        std::vector<Pixel> p(src.size());
        UnmultiplyRGBA(src.data(), p.data(), n);
        work(p.data());
        PremultiplyRGBA(p.data(), p.data(), n);
        return p;
    };
    // Gives back nothing, as the ASSERT macros need a function returning void. The name passed in
    // tells which filter differed.
    auto same = [&](std::vector<Pixel> const& plain, std::vector<Pixel> const& vector, char const* what) {
        for (int i = 0; i < n; ++i)
            ASSERT_EQ(vector[size_t(i)], plain[size_t(i)]) << what << " " << std::hex << src[size_t(i)];
    };
    // Covers both ends of each shift, where hue wraps round and saturation and lightness are
    // clamped, then fractions of either sign and no shift at all.
    struct {
        double hue, saturation, luminance;
    } const shifts[] = {{90, 0, 20}, {-359, 255, -255}, {359, -255, 255}, {0.5, 13.25, -0.75}, {0, 0, 0}};
    for (std::vector<int> const& table : HueTables()) {
        int const* t = table.data();
        std::vector<Pixel> vector(src.size(), 2u);
        nFilterStack::nKeying::EraseHueAVX2(src.data(), vector.data(), n, t);
        same(plainly([&](Pixel* p) { cRenderChromaEraser::DoMaskFromHSL(p, p, n, t); }), vector, "eraser");
        // No shift is also a case worth comparing: the pixel still goes through straightening and
        // premultiplying, and both forms must round alike there.
        for (auto const& c : shifts) {
            nFilterStack::nKeying::ShiftHueAVX2(src.data(), vector.data(), n, t, c.hue, c.saturation, c.luminance);
            std::vector<Pixel> const plain =
                plainly([&](Pixel* p) { cRenderColorReplacer::Shift(p, p, n, t, c.hue, c.saturation, c.luminance); });
            same(plain, vector, "replacer");
            if (!nFilterStack::nKeying::HueAVX512Available())
                continue;
            // Sixteen at a time, and runs of every length up to two groups and a tail.
            std::vector<Pixel> wide(src.size(), 3u);
            nFilterStack::nKeying::ShiftHueAVX512(src.data(), wide.data(), n, t, c.hue, c.saturation, c.luminance);
            // 33 is two groups of 16 and one pixel more. Each run starts at 7 * m in both buffers
            // and writes over the results of the full pass, so the one comparison below covers the
            // full pass and the runs; a wrong value, even past a run's end, shows up there.
            for (int m = 1; m <= 33; ++m)
                nFilterStack::nKeying::ShiftHueAVX512(src.data() + 7 * m, wide.data() + 7 * m, m, t, c.hue,
                                                      c.saturation, c.luminance);
            same(plain, wide, "wide replacer");
        }
    }
}

// The colour replacer's conversions there and back are where rounding could
// part: every opaque colour (where the vector loop's straightening is exact)
// under shifts that move hue, saturation and lightness across their ends.
TEST(KeyingVector, ColourReplacerWideFormMatchesOnEveryColour)
{
    // The wide loop is compared with the plain function directly, so one missing feature skips the
    // whole test.
    if (!nOS::nCPUInfo::HasAVX2() || !nFilterStack::nKeying::HueAVX512Available())
        GTEST_SKIP() << "no AVX-512";
    std::vector<std::vector<int>> const tables = HueTables();
    // The first number picks the weight table: 0 is the band, 4 the random weights, 3 the full
    // weight everywhere.
    struct {
        int table;
        double hue, saturation, luminance;
    } const cases[] = {{0, 90, 0, 20}, {4, -123.5, 77.25, -31}, {3, 359, -255, 255}};
    // 65536 colours at a time, 256 chunks for all 16777216 colours, which keeps the buffers small.
    constexpr int kChunk = 1 << 16;
    std::vector<Pixel> src(kChunk), plain(kChunk), wide(kChunk);
    for (auto const& c : cases) {
        int const* t = tables[size_t(c.table)].data();
        for (unsigned first = 0; first < (1u << 24); first += kChunk) {
            // The running number fills the three colour bytes above an alpha of 255 in the lowest
            // byte: number 65537 becomes 0x010001FF.
            for (int i = 0; i < kChunk; ++i)
                src[size_t(i)] = Pixel((first + unsigned(i)) << 8) | 0xFFu;
            // Opaque colours are the same straight and premultiplied, so the plain function can be
            // called without the two conversions around it.
            cRenderColorReplacer::Shift(src.data(), plain.data(), kChunk, t, c.hue, c.saturation, c.luminance);
            nFilterStack::nKeying::ShiftHueAVX512(src.data(), wide.data(), kChunk, t, c.hue, c.saturation,
                                                  c.luminance);
            // Comparing whole chunks is quick; the pixel by pixel walk is needed only to name the
            // colour that differs.
            if (wide == plain)
                continue;
            for (int i = 0; i < kChunk; ++i)
                ASSERT_EQ(wide[size_t(i)], plain[size_t(i)])
                    << std::hex << src[size_t(i)] << std::dec << " shifts " << c.hue << " " << c.saturation << " "
                    << c.luminance;
        }
    }
}

TEST(KeyingVector, EasyChromaKeyerMatchesThePlainLoop)
{
    if (!nOS::nCPUInfo::HasAVX2())
        GTEST_SKIP() << "no AVX2";
    std::vector<Pixel> const src = VectorCases();
    // The source in reverse serves as the blurred image, pairing pixels from opposite ends of the
    // list. A loop that took the luma from the source instead of the blurred image would give
    // other results.
    std::vector<Pixel> blurred(src.rbegin(), src.rend());
    int const n = int(src.size());
    std::mt19937 random(1785);
    // The table turns a luma into a weight. The ramp hands the luma through unchanged, so small
    // luma errors stay visible; the random table makes a neighbouring index give an unrelated
    // weight.
    unsigned char ramp[256], noise[256];
    for (int i = 0; i < 256; ++i) {
        ramp[i] = static_cast<unsigned char>(i);
        noise[i] = static_cast<unsigned char>(random());
    }
    for (unsigned char const* table : {ramp, noise})
        for (bool const keyView : {false, true}) {
            std::vector<Pixel> plain(src.size(), 1u), vector(src.size(), 2u);
            // The loops write a 16-bit mask beside the pixels, and its two buffers also start out
            // different.
            std::vector<std::uint16_t> plainMask(src.size(), 1), vectorMask(src.size(), 2);
            nFilterStack::nKeying::LumaKeyPixels(src.data(), blurred.data(), plain.data(), plainMask.data(), n, table,
                                                 keyView);
            nFilterStack::nKeying::LumaKeyPixelsAVX2(src.data(), blurred.data(), vector.data(), vectorMask.data(), n,
                                                     table, keyView);
            // The mask is checked in both views, before the pixels.
            ASSERT_EQ(vectorMask, plainMask) << "key view " << keyView;
            for (int i = 0; i < n; ++i)
                ASSERT_EQ(vector[size_t(i)], plain[size_t(i)])
                    << std::hex << src[size_t(i)] << " " << blurred[size_t(i)] << std::dec << " key view " << keyView;
        }
}

} // namespace nKeyingVectorTest
