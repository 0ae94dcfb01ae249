// The half-tone engine and filter: the screen of a small grey frame, the mix,
// premultiplied results, the colour conversions, the random table and its read
// index, repeatability over the processors, and the filter's values.
#include "core/cpuinfo.h"
#include "core/localstring.h"
#include "filterstack/filters/stylize/halftone.h"
#include "filterstack/filters/stylize/halftoneengine.h"
#include "filterstack/parameterdouble.h"
#include "filterstack/parameterenum.h"
#include "noiseimage.h"
#include "stackfixture.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <set>
#include <tuple>
#include <vector>

using namespace nStackTest;

namespace nHalfToneTest {

using eType = cRenderHalfTone::eType;
using eMode = cRenderHalfTone::eMode;

Pixel Px(unsigned a, unsigned r, unsigned g, unsigned b)
{
    return nPixel::Make(a, r, g, b);
}

// The white pixels of a screened frame; every other one must be opaque black.
std::set<std::pair<int, int>> WhitePixels(RGBABlock const& b)
{
    std::set<std::pair<int, int>> white;
    for (int y = 0; y < b.height; ++y)
        for (int x = 0; x < b.width; ++x) {
            Pixel const p = b.pixels[y * b.width + x];
            if (p == Px(255, 255, 255, 255))
                white.emplace(x, y);
            else
                EXPECT_EQ(p, Px(255, 0, 0, 0)) << x << ", " << y;
        }
    return white;
}

std::set<std::pair<int, int>> const kSquareSpots = {{2, 2}, {6, 2}, {0, 6}, {4, 6}};

TEST(HalfTone, SquareSpotsOverAGreyFrame)
{
    RGBABlock grey(8, 8, false);
    grey.Fill(Px(255, 64, 64, 64));
    cRenderHalfTone(&grey, 2, 2, 0, 0, 0, cRenderHalfTone::eSquare, cRenderHalfTone::eGrey, 1.0);
    EXPECT_EQ(WhitePixels(grey), kSquareSpots);

    // Any angle other than 0, however small, mirrors the second axis, which the
    // scale spots (not centred on the cell) show.
    RGBABlock straight(8, 8, false), turned(8, 8, false);
    straight.Fill(Px(255, 64, 64, 64));
    turned.Fill(Px(255, 64, 64, 64));
    cRenderHalfTone(&straight, 2, 2, 0, 0, 0, cRenderHalfTone::eScale, cRenderHalfTone::eGrey, 1.0);
    cRenderHalfTone(&turned, 2, 2, 0, 0, 1e-9, cRenderHalfTone::eScale, cRenderHalfTone::eGrey, 1.0);
    EXPECT_NE(nNoiseImage::PixelsOf(straight), nNoiseImage::PixelsOf(turned));
}

TEST(HalfTone, MixAndPremultipliedResults)
{
    auto const src = nNoiseImage::PremultipliedNoise(31, 17, 2);
    for (int type = 0; type <= cRenderHalfTone::kLastType; ++type)
        for (int mode = 0; mode <= 5; ++mode) {
            SCOPED_TRACE(testing::Message() << "type " << type << " mode " << mode);
            RGBABlock kept(*src);
            cRenderHalfTone(&kept, 7, 5, 0.3, 0.6, 30, eType(type), eMode(mode), 0.0);
            ASSERT_EQ(nNoiseImage::PixelsOf(kept), nNoiseImage::PixelsOf(*src)) << "mix 0";
            RGBABlock screened(*src);
            cRenderHalfTone(&screened, 7, 5, 0.3, 0.6, 30, eType(type), eMode(mode), 1.0);
            for (int i = 0; i < 31 * 17; ++i) {
                Pixel const p = screened.pixels[i];
                ASSERT_EQ(nPixel::Alpha(p), nPixel::Alpha(src->pixels[i]));
                ASSERT_LE(nPixel::Red(p), nPixel::Alpha(p));
                ASSERT_LE(nPixel::Green(p), nPixel::Alpha(p));
                ASSERT_LE(nPixel::Blue(p), nPixel::Alpha(p));
                if (nPixel::Alpha(src->pixels[i]) == 0) {
                    ASSERT_EQ(p, 0u);
                }
            }
        }
    // Saturation mode: a black pixel stays black whatever the spot.
    RGBABlock black(6, 6, false);
    black.Fill(Px(255, 0, 0, 0));
    cRenderHalfTone(&black, 3, 3, 0, 0, 45, cRenderHalfTone::eDot, cRenderHalfTone::eSaturation, 1.0);
    EXPECT_EQ(nNoiseImage::PixelsOf(black), std::vector<Pixel>(36, Px(255, 0, 0, 0)));
    // A shape number from a damaged stack is clamped, not read past the tables.
    RGBABlock far(*src), last(*src);
    cRenderHalfTone(&far, 7, 5, 0, 0, 10, eType(40), cRenderHalfTone::eGrey, 1.0);
    cRenderHalfTone(&last, 7, 5, 0, 0, 10, cRenderHalfTone::eCrossHatch, cRenderHalfTone::eGrey, 1.0);
    EXPECT_EQ(nNoiseImage::PixelsOf(far), nNoiseImage::PixelsOf(last));
}

TEST(HalfTone, ColourConversions)
{
    struct Case {
        unsigned char r, g, b, h, s, v;
    } const cases[] = {
        {255, 0, 0, 0, 255, 255}, {0, 0, 0, 0, 0, 0},         {90, 90, 90, 0, 0, 90},
        {0, 255, 0, 85, 255, 255}, {0, 0, 255, 170, 255, 255}, {200, 100, 50, 14, 192, 200},
    };
    for (Case const& c : cases) {
        unsigned char h, s, v;
        cRenderHalfTone::RGB_2_HSV(c.r, c.g, c.b, &h, &s, &v);
        EXPECT_EQ(std::tuple(int(h), int(s), int(v)), std::tuple(int(c.h), int(c.s), int(c.v)))
            << int(c.r) << " " << int(c.g) << " " << int(c.b);
    }
    unsigned char r, g, b;
    cRenderHalfTone::HSV_2_RGB(0, 255, 255, &r, &g, &b);
    EXPECT_EQ(std::tuple(int(r), int(g), int(b)), std::tuple(255, 1, 1));
    cRenderHalfTone::HSV_2_RGB(85, 255, 200, &r, &g, &b);
    EXPECT_EQ(std::tuple(int(r), int(g), int(b)), std::tuple(3, 200, 1));
    cRenderHalfTone::HSV_2_RGB(40, 0, 0, &r, &g, &b);
    EXPECT_EQ(std::tuple(int(r), int(g), int(b)), std::tuple(0, 0, 0));
}

TEST(HalfTone, RandomTableAndItsReadIndex)
{
    float const* table = cRenderHalfTone::RandomFractions();
    // The subtractive generator from 10400313.
    EXPECT_EQ(table[0], 0.140118718f);
    EXPECT_EQ(table[1], 0.849553049f);
    EXPECT_EQ(table[2], 0.332765341f);
    EXPECT_EQ(table[4112], 0.0566899106f);

    // From 2, two steps a read, wrapped when past the end: the even entries to
    // 4112, then 1, 3, … 4111, then 0, every entry once.
    cRenderHalfTone::RandAt(2);
    std::int64_t const first = cRenderHalfTone::TakeReads(2 * cRenderHalfTone::kRandomSize);
    EXPECT_EQ(cRenderHalfTone::RandAt(), 2);
    std::vector<int> order;
    int at = 2;
    for (int n = 0; n < 2 * cRenderHalfTone::kRandomSize; ++n) {
        if (at > 4112)
            at %= cRenderHalfTone::kRandomSize;
        order.push_back(at);
        ASSERT_EQ(cRenderHalfTone::RandomRead(first + n), table[at]) << n;
        at += 2;
    }
    EXPECT_EQ(order[2055], 4112);
    EXPECT_EQ(order[2056], 1);
    EXPECT_EQ(order[4112], 0);
    EXPECT_EQ(std::set<int>(order.begin(), order.begin() + 4113).size(), 4113u);
}

TEST(HalfTone, JitteredRendersRunOnAndDoNotDependOnTheThreads)
{
    auto const src = nNoiseImage::PremultipliedNoise(64, 48, 9);
    // Without jitter a render is repeatable.
    RGBABlock a(*src), b(*src);
    cRenderHalfTone(&a, 9, 7, 0, 0, 20, cRenderHalfTone::eDot, cRenderHalfTone::eColour, 0.8);
    cRenderHalfTone(&b, 9, 7, 0, 0, 20, cRenderHalfTone::eDot, cRenderHalfTone::eColour, 0.8);
    EXPECT_EQ(nNoiseImage::PixelsOf(a), nNoiseImage::PixelsOf(b));

    // With jitter the index runs on: the same start gives the same picture on
    // one thread or many; a later start another picture.
    std::vector<Pixel> results[3];
    for (int round = 0; round < 3; ++round) {
        nOS::nCPUInfo::SetFakeProcessorCount(round == 1 ? 4 : 1);
        if (round < 2)
            cRenderHalfTone::RandAt(100);
        RGBABlock j(*src);
        cRenderHalfTone(&j, 9, 7, 0.8, 0.5, 20, cRenderHalfTone::eDot, cRenderHalfTone::eColour, 0.8);
        results[round] = nNoiseImage::PixelsOf(j);
    }
    nOS::nCPUInfo::SetFakeProcessorCount(0);
    EXPECT_EQ(results[0], results[1]);
    EXPECT_NE(results[0], results[2]);
    EXPECT_NE(results[0], nNoiseImage::PixelsOf(a));
}

// The block as the one-pixel form screens it, with the reads a render starting
// at read first gives each pixel.
std::vector<Pixel> EvaluatedPixels(RGBABlock const& src, cRenderHalfTone const& engine, std::int64_t first)
{
    std::vector<Pixel> out = nNoiseImage::PixelsOf(src);
    float const iw = 1.0f / float(src.width), ih = 1.0f / float(src.height);
    for (int y = 0; y < src.height; ++y)
        for (int x = 0; x < src.width; ++x) {
            std::int64_t const i = std::int64_t(y) * src.width + x;
            engine.Evaluate(&out[std::size_t(i)], double(float(x) * iw), double(float(y) * ih), first + 2 * i);
        }
    return out;
}

// A render over whole rows (four pixels at a time where the processor allows)
// gives each pixel what the one-pixel form gives it.
TEST(HalfTone, RowsEqualTheOnePixelForm)
{
    struct Case {
        int w, h;
        double across, down, jitterX, jitterY, angle, mix;
    } const cases[] = {
        {37, 5, 7, 5, 0.3, 0.6, 30, 0.8},      // a ragged last group of pixels
        {16, 9, 120, 70, 0.2, 0.2, 0, 1.0},    // angle 0: the axes as they are
        {3, 4, 2.5, 900, 0, 0, -200, 0.35},    // narrower than a group, negative screen rows
        {21, 6, 1e300, 3, 1e300, 2, 75, 1.0},  // places beyond any row number, and NaN
    };
    for (Case const& c : cases) {
        auto const src = nNoiseImage::PremultipliedNoise(c.w, c.h, unsigned(c.w * 31 + c.h));
        for (int type = 0; type <= cRenderHalfTone::kLastType; ++type)
            for (int mode = -1; mode <= cRenderHalfTone::kLastMode + 1; ++mode) {
                SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " type " << type << " mode " << mode);
                // An engine over an empty block screens nothing and takes no reads.
                cRenderHalfTone const engine(nullptr, c.across, c.down, c.jitterX, c.jitterY, c.angle, eType(type),
                                             eMode(mode), c.mix);
                std::int64_t const first = cRenderHalfTone::TakeReads(0);
                RGBABlock rows(*src);
                cRenderHalfTone(&rows, c.across, c.down, c.jitterX, c.jitterY, c.angle, eType(type), eMode(mode),
                                c.mix);
                ASSERT_EQ(nNoiseImage::PixelsOf(rows), EvaluatedPixels(*src, engine, first));
            }
    }
}

// Slices of the colour cube, every red and green over sixteen blues (each
// maximum, difference and quotient of the conversions), through the two modes
// that convert to HSV and back.
TEST(HalfTone, ColourCubeThroughTheHSVModes)
{
    RGBABlock cube(256, 256, false), rows(256, 256, false);
    for (int blue = 0; blue < 256; blue += 17) {
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x)
                cube.pixels[y * 256 + x] = Px(255, unsigned(x), unsigned(y), unsigned(blue));
        for (eMode mode : {cRenderHalfTone::eBrightness, cRenderHalfTone::eSaturation}) {
            cRenderHalfTone const engine(nullptr, 9, 9, 0, 0, 20, cRenderHalfTone::eSoftDot, mode, 0.9);
            std::memcpy(rows.pixels, cube.pixels, sizeof(Pixel) * 256 * 256);
            cRenderHalfTone(&rows, 9, 9, 0, 0, 20, cRenderHalfTone::eSoftDot, mode, 0.9);
            ASSERT_EQ(nNoiseImage::PixelsOf(rows), EvaluatedPixels(cube, engine, 0)) << "blue " << blue << " mode "
                                                                                     << int(mode);
        }
    }
}

TEST(HalfTone, FilterValuesAndOlderShapeKey)
{
    cFSFHalfTone filter(nullptr);
    EXPECT_EQ(filter.LocaleName(), cWString(GetLocalString(41300), cWString::eUTF8));
    EXPECT_TRUE(filter.IsInPlace());
    auto values = [](cFSFHalfTone const& f) {
        return std::vector<double>{f.cellsAcross->Value(),  f.cellsDown->Value(), f.angle->Value(),
                                   f.jitterAcross->Value(), f.jitterDown->Value(), double(f.type->Value()),
                                   f.mix->Value(),          double(f.mode->Value())};
    };
    std::vector<double> const defaults = {50, 50, 45, 0, 0, 0, 100, 1};
    EXPECT_EQ(values(filter), defaults);
    filter.cellsAcross->Value(3);
    filter.angle->Value(10);
    filter.type->Value(cRenderHalfTone::eScale);
    filter.mode->Value(cRenderHalfTone::eSaturation);
    filter.ResetAllValues();
    EXPECT_EQ(values(filter), defaults);

    filter.type->Value(cRenderHalfTone::eCross);
    cFileConfig config;
    ASSERT_TRUE(filter.Save(&config, cFileSystemPath(), cWString(L"H")));
    EXPECT_EQ(config.Get(cWString(L"H"), cWString(L"Param_5__value"), -1), 3);
    EXPECT_EQ(config.Get(cWString(L"H"), cWString(L"Param_7__value"), -1), 1);
    struct Case {
        char const* olderKey; // empty: none
        int value, loaded;
    } const cases[] = {{"", 3, 3}, {"5", 3, 5}, {"12", 3, 7}, {"-4", 3, 0}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.olderKey);
        cFileConfig file;
        ASSERT_TRUE(filter.Save(&file, cFileSystemPath(), cWString(L"H")));
        if (*c.olderKey)
            file.Set(cWString(L"H"), cWString(L"Param_5_enum"), cWString(c.olderKey, cWString::eDefault));
        cFSFHalfTone loaded(nullptr);
        ASSERT_TRUE(loaded.Load(&file, cFileSystemPath(), cWString(L"H")));
        EXPECT_EQ(int(loaded.type->Value()), c.loaded);
    }
}

} // namespace nHalfToneTest
