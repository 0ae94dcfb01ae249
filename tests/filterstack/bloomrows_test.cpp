// Bloom's row work against the plain steps it replaces: the fused colour
// tables against unmultiplying, the tables and premultiplying in turn; the
// row-at-a-time enlargement and screen against the whole-frame blit and
// blend; and the whole filter against its steps run one after another.
#include "blend/blendingmodes.h"
#include "core/cpuinfo.h"
#include "filterstack/filters/glow/bloom.h"
#include "filterstack/filters/glow/bloomrows.h"
#include "filterstack/parameterdouble.h"
#include "filterstack/rendercontext.h"
#include "raster/colourspace.h"
#include "raster/field.h"
#include "raster/gaussblur.h"
#include "raster/rgbablock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

using namespace nFilterStack;

namespace nBloomRowsTest {

// Mostly clear, opaque and premultiplied pixels, with some whose colours
// exceed their alpha and clear ones that keep a colour.
void Scatter(RGBABlock& b, std::mt19937& rng)
{
    for (long i = 0; i < long(b.width) * b.height; ++i) {
        // Kinds 0 to 2 are clear, 3 to 5 opaque, and 6 to 9 take a random alpha. Kind 9 also lifts
        // the colour limit to 256, so its colours may exceed the alpha.
        unsigned const kind = rng() % 10;
        unsigned const a = kind < 3 ? 0u : kind < 6 ? 255u : rng() % 256;
        // The limit a + 1 keeps colours at or below alpha and is never zero: alpha 0 gives limit
        // 1, and so colour 0.
        unsigned const limit = kind == 9 ? 256u : a + 1;
        // The order in which the three colour arguments are drawn is up to the compiler, so frames
        // can differ between builds. The tests compare only results made from copies of one frame.
        b.pixels[i] = nPixel::Make(a, rng() % limit, rng() % limit, rng() % limit);
    }
}

std::vector<Pixel> PixelsOf(RGBABlock const& b)
{
    return std::vector<Pixel>(b.pixels, b.pixels + long(b.width) * b.height);
}

void OffsetLut(double percent, unsigned char lut[256])
{
    // Truncates toward zero: -37 gives -94.35 and so -94, and 61 gives 155.55 and so 155. With
    // -94, entry 50 is clamped to 0 instead of wrapping round.
    int const offset = int(std::trunc(percent * 2.55));
    for (int i = 0; i < 256; ++i)
        lut[i] = static_cast<unsigned char>(std::clamp(i + offset, 0, 255));
}

TEST(BloomRows, TablesInOnePassMatchTheRoundTrip)
{
    std::mt19937 rng(7);
    // Holds 32768 pixels. The sweep below overwrites the first 256 * 64 = 16384, and the rest stay
    // scattered.
    RGBABlock frame(256, 128, false);
    Scatter(frame, rng);
    // Every alpha with every colour byte once as well.
    for (int a = 0; a < 256; ++a)
        for (int c = 0; c < 64; ++c)
            frame.pixels[a * 64 + c] = nPixel::Make(unsigned(a), unsigned(4 * c), 255u - unsigned(4 * c), unsigned(c));
    unsigned char darker[256], more[256];
    OffsetLut(-37, darker);
    OffsetLut(61, more);
    // A null table means that step is left out.
    struct cCase {
        char const* name;
        unsigned char const *light, *spread;
    };
    cCase const cases[] = {
        {"no table", nullptr, nullptr}, {"brightness", darker, nullptr},
        {"saturation", nullptr, more},  {"both", darker, more},
    };
    for (cCase const& c : cases) {
        RGBABlock plain(frame), fused(frame);
        int const n = plain.width * plain.height;
        // Runs even when both tables are null, since going to unmultiplied colours and back can
        // itself change a pixel by rounding. The fused pass has to give the same result in the "no
        // table" case too.
        UnmultiplyRGBA(plain.pixels, plain.pixels, n);
        // Brightness comes before saturation; the saturation step works on colours that are
        // already shifted.
        if (c.light)
            cFSFBloom::DoRGBLUT(&plain, c.light);
        if (c.spread)
            cFSFBloom::DoSaturationLUT(&plain, c.spread);
        PremultiplyRGBA(plain.pixels, plain.pixels, n);
        // Takes the run as a start and a past-the-end pointer, not a count.
        nBloom::AdjustRun(fused.pixels, fused.pixels + n, c.light, c.spread);
        EXPECT_EQ(PixelsOf(fused), PixelsOf(plain)) << c.name;
    }
}

// The glow blitted over the frame's size into a scratch block and screened on.
void BlitAndScreen(RGBABlock const& glow, RGBABlock& dst)
{
    RGBABlock scratch(dst.width, dst.height, true);
    // Stretches the whole glow to the full size of dst, whichever of the two is larger.
    nField::Blit(&glow, nField::kFrame, &scratch, nField::kFrame, 0, 0, dst.width, dst.height);
    Blend(scratch.pixels, dst.pixels, dst.width * dst.height, kBlendingScreen);
}

TEST(BloomRows, EnlargedRowsMatchTheBlitAndTheBlend)
{
    struct cSizes {
        int gw, gh, w, h;
    };
    // Factors 1 to 8 on odd sizes, one glow pixel, one-pixel rows and
    // columns, a frame tall enough for every processor's band, and a glow
    // larger than the frame.
    cSizes const sizes[] = {
        {37, 23, 37, 24}, {18, 11, 37, 23}, {12, 7, 37, 23},  {9, 5, 37, 23},  {7, 4, 37, 23},
        {6, 3, 37, 23},   {5, 3, 37, 23},   {4, 2, 37, 23},   {1, 1, 13, 9},   {1, 7, 1, 29},
        {11, 1, 45, 1},   {75, 101, 301, 403}, {17, 12, 17, 12}, {50, 40, 19, 13},
    };
    std::vector<nBloom::eEnlargeRows> kinds = {nBloom::eEnlargeRows::kBlitLines, nBloom::eEnlargeRows::kProducts};
    // The AVX2 rows may only run where the processor has those instructions; elsewhere the other
    // two kinds are still checked.
    if (nOS::nCPUInfo::HasAVX2())
        kinds.push_back(nBloom::eEnlargeRows::kProductsAVX2);
    std::mt19937 rng(81);
    for (cSizes const& s : sizes) {
        RGBABlock glow(s.gw, s.gh, false), frame(s.w, s.h, false);
        Scatter(glow, rng);
        Scatter(frame, rng);
        RGBABlock expected(frame);
        BlitAndScreen(glow, expected);
        for (nBloom::eEnlargeRows kind : kinds) {
            // Screening changes its target, so each kind starts from a fresh copy of the frame.
            RGBABlock out(frame), scratch(s.w, s.h, true);
            ASSERT_TRUE(nBloom::ScreenEnlarged(&glow, &out, &scratch, kind));
            EXPECT_EQ(PixelsOf(out), PixelsOf(expected))
                << s.gw << "x" << s.gh << " onto " << s.w << "x" << s.h << ", rows " << int(kind);
        }
    }
}

struct cSettings {
    double brightness, saturation, rx, ry, factor, red, green, blue;
};

// The filter's steps one after another with the shared primitives.
void PlainBloom(RGBABlock& dst, cSettings const& v)
{
    // The colour steps change dst itself, so the frame under the glow is adjusted as well as the
    // glow taken from it. The order of the steps matters, because each one rounds or clamps its
    // result.
    int const w = dst.width, h = dst.height, n = w * h;
    UnmultiplyRGBA(dst.pixels, dst.pixels, n);
    unsigned char lut[256];
    if (v.brightness != 0) {
        OffsetLut(v.brightness, lut);
        cFSFBloom::DoRGBLUT(&dst, lut);
    }
    if (v.saturation != 0) {
        OffsetLut(v.saturation, lut);
        cFSFBloom::DoSaturationLUT(&dst, lut);
    }
    PremultiplyRGBA(dst.pixels, dst.pixels, n);
    // The glow's size is cut to whole pixels and kept at one or more: width 61 at factor 4 gives
    // 15, and height 5 at factor 100 gives 0, raised to 1. Factor 0.5 makes the glow larger than
    // the frame.
    int const gw = std::max(1, int(w / v.factor)), gh = std::max(1, int(h / v.factor));
    RGBABlock work(gw, gh, true), scratch(w, h, true);
    nField::Blit(&dst, nField::kFrame, &work, nField::kFrame, 0, 0, gw, gh);
    // Either radius at 0 turns off the whole blur, so radii 0 and 7 leave the work block
    // unblurred.
    if (v.rx != 0 && v.ry != 0)
        GaussianBlurMode(v.rx, v.ry, &work, 1);
    // Made only for its MultiplyClampColor, which reads the three gains.
    cFSFBloom gains(nullptr);
    gains.redGain->Value(v.red);
    gains.greenGain->Value(v.green);
    gains.blueGain->Value(v.blue);
    // Gains go on the glow before it is enlarged if it is narrower than the frame, and otherwise
    // on the enlarged copy. The two orders can differ, because clamping and interpolation do not
    // commute. Only the width decides: a frame 1 wide and 5 high at factor 4 has a glow 1 wide, so
    // its gains come after the blit although the height shrank.
    bool const reduced = gw < w;
    if (reduced)
        gains.MultiplyClampColor(&work);
    nField::Blit(&work, nField::kFrame, &scratch, nField::kFrame, 0, 0, w, h);
    if (!reduced)
        gains.MultiplyClampColor(&scratch);
    Blend(scratch.pixels, dst.pixels, n, kBlendingScreen);
}

TEST(Bloom, RendersAsItsPlainSteps)
{
    // Between them the rows reach each branch of PlainBloom: tables on and off, a zero radius,
    // gains above and below 100, and factors below 1, fractional and far larger than the frames.
    cSettings const settings[] = {
        {0, 0, 10, 10, 4, 100, 100, 100},   {-25, 40, 3, 5, 1, 100, 100, 100}, {12, -60, 2, 2, 2, 300, 0, 80},
        {0, 0, 4, 1, 3, 100, 100, 100},     {5, 5, 0, 7, 5, 1000, 100, 20},    {0, 0, 1, 1, 6, 100, 100, 100},
        {-5, 0, 2, 3, 7, 90, 110, 100},     {0, 30, 6, 6, 8, 100, 100, 100},   {0, 0, 2, 2, 0.5, 150, 100, 50},
        {0, 0, 3, 3, 2.5, 100, 100, 100},   {0, 0, 10, 10, 100, 100, 100, 100},
    };
    struct cSize {
        int w, h;
    };
    cSize const sizes[] = {{61, 37}, {9, 14}, {1, 5}};
    std::mt19937 rng(4);
    for (cSize const& size : sizes)
        for (cSettings const& v : settings) {
            RGBABlock frame(size.w, size.h, false);
            Scatter(frame, rng);
            // A premultiplied frame, as the stack hands it over.
            PremultiplyRGBA(frame.pixels, frame.pixels, size.w * size.h);
            RGBABlock expected(frame);
            PlainBloom(expected, v);
            cFSFBloom bloom(nullptr);
            bloom.brightness->Value(v.brightness);
            bloom.saturation->Value(v.saturation);
            bloom.radiusX->Value(v.rx);
            bloom.radiusY->Value(v.ry);
            bloom.reduction->Value(v.factor);
            bloom.redGain->Value(v.red);
            bloom.greenGain->Value(v.green);
            bloom.blueGain->Value(v.blue);
            cRenderContext context(size.w, size.h, 25.0, 1.0, nField::kNoFieldOrder, 0, 0, 0, 1.0, false);
            bloom.Render(&frame, context);
            // Compared bit for bit with no tolerance, so a different rounding anywhere in the
            // filter shows up here.
            EXPECT_EQ(PixelsOf(frame), PixelsOf(expected))
                << size.w << "x" << size.h << " factor " << v.factor << " brightness " << v.brightness;
        }
}

} // namespace nBloomRowsTest
