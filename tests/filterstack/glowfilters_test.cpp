// Glow, Bloom, Lumix and the Background generator: their registration and
// saved values, and their pixels.
#include "blend/blendingmodes.h"
#include "filterstack/filters/glow/backgroundgen.h"
#include "filterstack/filters/glow/bloom.h"
#include "filterstack/filters/glow/glow.h"
#include "filterstack/filters/glow/lumix.h"
#include "filterstack/gui/filtertypes.h"
#include "filterstack/imagesource.h"
#include "filterstack/parametercolor.h"
#include "filterstack/parameterdouble.h"
#include "filterstack/parameterenum.h"
#include "filterstack/parametergroup.h"
#include "filterstack/parametersource.h"
#include "raster/field.h"
#include "raster/gaussblur.h"
#include "stackfixture.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

using namespace nStackTest;

namespace nGlowFiltersTest {

// Checks four filters, Glow, Bloom, Lumix and BackgroundGenerator, first as registered classes
// that save, load, clone and reset their values, then by their pixels. Small helpers build a
// frame, set a filter's parameters, render in place and return the pixels as a vector, so whole
// images compare with ==. Expected pixels come from hand-worked tables, from a plain reference
// such as ReferenceGlow or PlainLumix, or from Blend applied directly. Px takes alpha first; image
// pixels are premultiplied, while colour parameters are straight. Field tests key a parameter at
// times 0 and 0.5 and expect the two sets of rows to differ.
Pixel Px(unsigned a, unsigned r, unsigned g, unsigned b)
{
    return nPixel::Make(a, r, g, b);
}

std::vector<Pixel> PixelsOf(RGBABlock const& b)
{
    // The product is taken in long, so that it is not limited to the range of int where long is
    // wider.
    return std::vector<Pixel>(b.pixels, b.pixels + long(b.width) * b.height);
}

void Fill(RGBABlock& b, Pixel p)
{
    std::fill(b.pixels, b.pixels + long(b.width) * b.height, p);
}

std::map<std::wstring, std::wstring> SavedValues(cFilter& f)
{
    // Values are compared in their saved form, which covers all that a filter writes without
    // naming its parameters one by one.
    cFileConfig config;
    EXPECT_TRUE(f.Save(&config, cFileSystemPath(), cWString(L"TMP")));
    return Entries(config);
}

// An opaque white disc of radius 4 at (8, 6) of a clear 16 x 12 block, with a
// half-transparent rim pixel.
RGBABlock Disc()
{
    RGBABlock b(16, 12, true);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 16; ++x)
            if ((x - 8) * (x - 8) + (y - 6) * (y - 6) <= 16)
                b.pixels[y * 16 + x] = Px(255, 255, 255, 255);
    // The rim pixel lies just right of the disc, whose row 6 ends at column 12. It lets a glow be
    // laid behind something partly covered.
    b.pixels[6 * 16 + 13] = Px(128, 100, 20, 128);
    return b;
}

struct cGlowClass {
    char const* name;
    char const* classId;
    char const* binId;
    int type;
};

// The type is the menu number that FilterTypeClass must lead back to the same name; the two ids
// are checked against ClassAUID's registry and BinAUID.
cGlowClass const kGlowClasses[] = {
    {"Glow", "67116020-c806-11d7-82e2-00105aafaaab", "6712331a-c806-11d7-81ce-00105aafaaab", 31},
    {"Bloom", "67230f0a-c806-11d7-8133-00105aafaaab", "6723e27c-c806-11d7-9f7c-00105aafaaab", 37},
    {"Lumix", "3297ca4a-bc40-11d7-902f-00105aafaaab", "32c29108-bc40-11d7-8094-00105aafaaab", 12},
    {"BackgroundGenerator", "328d5326-bc40-11d7-9ea9-00105aafaaab", "32ac25ee-bc40-11d7-8822-00105aafaaab", 21},
};

void ChangeGlowValues(cFilter* f)
{
    // The casts pick the branch for the filter's real class. The new values must differ from the
    // defaults, or the caller's check that saving sees a change would fail.
    if (auto* p = dynamic_cast<cFSFGlow*>(f)) {
        p->radiusY->Value(7.5);
        p->colour->Value(Px(90, 1, 2, 3));
    }
    if (auto* p = dynamic_cast<cFSFBloom*>(f)) {
        p->saturation->Value(-30);
        p->reduction->Value(4);
        p->blueGain->Value(250);
    }
    if (auto* p = dynamic_cast<cFSFLumix*>(f))
        p->luminance->Value(cImageSource(cImageSource::kInput));
    if (auto* p = dynamic_cast<cFSFBackgroundGenerator*>(f)) {
        p->gradient->Value(cFSFBackgroundGenerator::kFourCorners);
        p->bottomLeft->Value(Px(40, 30, 20, 10));
        p->blending->Value(kBlendingScreen);
    }
}

TEST(GlowFilters, RegisteredClassesKeepTheirValuesThroughASavedStack)
{
    cStack stack(cWString(L"s"));
    for (cGlowClass const& line : kGlowClasses) {
        SCOPED_TRACE(line.name);
        cRegisteredFilter const* typeLine = FilterTypeClass(line.type);
        ASSERT_NE(typeLine, nullptr);
        EXPECT_STREQ(typeLine->name, line.name);
        cFilter* f = cFilterRegistry::New(cAuid(line.classId, nullptr), cAuid(), &stack, nullptr);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->Name(), cWString(line.name, cWString::eDefault));
        EXPECT_TRUE(f->BinAUID() == cAuid(line.binId, nullptr));
        EXPECT_TRUE(f->IsInPlace());
        auto const defaults = SavedValues(*f);
        ChangeGlowValues(f);
        EXPECT_NE(SavedValues(*f), defaults);
        // The clone is made after the change, so it shows that Clone does not copy the current
        // values. No stack takes it, hence the unique_ptr; f itself is handed to the stack below
        // and not deleted here.
        std::unique_ptr<cFilter> clone(f->Clone());
        EXPECT_EQ(SavedValues(*clone), defaults) << "a clone carries the defaults";
        stack.AddFilter(f);
    }
    cFileConfig config;
    ASSERT_TRUE(stack.Save(&config, cWString(L"Stack"), cWString()));
    // The second stack has another name, and the config is read under the key it was saved with.
    // Filters are then compared by index, so their order has to survive too.
    cStack loaded(cWString(L"t"));
    ASSERT_TRUE(loaded.Load(&config, cWString(L"Stack"), cWString(), false));
    ASSERT_EQ(loaded.FilterCount(), stack.FilterCount());
    for (int i = 0; i < stack.FilterCount(); ++i) {
        EXPECT_EQ(SavedValues(*loaded.Filter(i)), SavedValues(*stack.Filter(i))) << i;
        // A fresh clone supplies the defaults to compare with. The reset comes after the
        // comparison with the loaded stack, which still holds the changed values.
        std::unique_ptr<cFilter> fresh(stack.Filter(i)->Clone());
        auto const defaults = SavedValues(*fresh);
        if (dynamic_cast<cFSFBackgroundGenerator*>(stack.Filter(i)))
            continue; // its reset keeps the choice and the mode (below)
        stack.Filter(i)->ResetAllValues();
        EXPECT_EQ(SavedValues(*stack.Filter(i)), defaults) << i;
    }
}

// The glow written out: silhouette, blur, laid behind with a straight division.
void ReferenceGlow(RGBABlock& frame, double rx, double ry, Pixel c)
{
    RGBABlock g(frame.width, frame.height, true);
    long const n = long(frame.width) * frame.height;
    for (long i = 0; i < n; ++i) {
        unsigned const a = nPixel::Alpha(frame.pixels[i]);
        if (a == 0)
            continue;
        // The silhouette takes its alpha from the frame and the glow colour together, and its
        // colours are premultiplied with that alpha. The frame's own colours play no part.
        unsigned const ga = div255(nPixel::Alpha(c) * a);
        g.pixels[i] = Px(ga, div255(nPixel::Red(c) * ga), div255(nPixel::Green(c) * ga), div255(nPixel::Blue(c) * ga));
    }
    GaussianBlurMode(rx, ry, &g, 1);
    for (long i = 0; i < n; ++i) {
        Pixel const gp = g.pixels[i], d = frame.pixels[i];
        unsigned const ga = nPixel::Alpha(gp), da = nPixel::Alpha(d);
        // A pixel already at least as opaque as the glow hides it completely. This also keeps ga
        // above 0 for the division below.
        if (ga == 0 || da >= ga)
            continue;
        // Only the missing opacity is filled by the glow. With frame alpha 128 and glow alpha 200,
        // k is 72, so a fully green glow adds 72 to green and the pixel ends at alpha 200.
        unsigned const k = ga - da;
        auto add = [&](unsigned gc, unsigned dc) {
            // Dividing by the glow's alpha gives back the straight colour, held to 255 because
            // rounding in the blur can push a channel slightly past its alpha.
            unsigned const u = std::min(255u, gc * 255 / ga);
            return std::min(255u, dc + div255(u * k));
        };
        frame.pixels[i] = Px(ga, add(nPixel::Red(gp), nPixel::Red(d)), add(nPixel::Green(gp), nPixel::Green(d)),
                             add(nPixel::Blue(gp), nPixel::Blue(d)));
    }
}

std::vector<Pixel> Glowed(RGBABlock const& in, double rx, double ry, Pixel colour, double aspect = 1.0)
{
    // Render draws into the frame it is given, so a copy is used and the input can serve several
    // calls.
    RGBABlock frame(in);
    cFSFGlow glow(nullptr);
    glow.radiusX->Value(rx);
    glow.radiusY->Value(ry);
    glow.colour->Value(colour);
    cRenderContext context(in.width, in.height, 25.0, aspect, nField::kNoFieldOrder, 0, 0, 0, 1.0, false);
    glow.Render(&frame, context);
    return PixelsOf(frame);
}

TEST(Glow, LaysTheBlurredSilhouetteBehindTheImage)
{
    RGBABlock const disc = Disc();
    Pixel const green = Px(255, 0, 255, 0);
    EXPECT_EQ(Glowed(disc, 0, 0, green), PixelsOf(disc)) << "radii 0 add nothing";

    RGBABlock expected(disc);
    ReferenceGlow(expected, 2, 2, green);
    std::vector<Pixel> const out = Glowed(disc, 2, 2, green);
    EXPECT_EQ(out, PixelsOf(expected));
    EXPECT_NE(out, PixelsOf(disc));
    // An opaque pixel cannot be covered further, as the glow's alpha is at most 255, so the disc
    // keeps its exact pixels.
    for (int i = 0; i < 16 * 12; ++i) {
        if (nPixel::Alpha(disc.pixels[i]) == 255) {
            ASSERT_EQ(out[i], disc.pixels[i]) << "inside the shape at " << i;
        }
    }
    // Column 14 lies outside both disc and rim pixel and was clear, so its colour comes from the
    // halo alone.
    EXPECT_EQ(nPixel::Red(out[6 * 16 + 14]), 0u);
    EXPECT_GT(nPixel::Green(out[6 * 16 + 14]), 0u) << "the halo has the glow's colour";

    // Half the glow colour's alpha, half the halo's opacity.
    std::vector<Pixel> const half = Glowed(disc, 3, 3, Px(128, 0, 255, 0)), full = Glowed(disc, 3, 3, green);
    // The disc's top is at row 2, so row 1 in column 8 is pure halo. One step of tolerance covers
    // the rounding of 128 / 255 and of the blur.
    EXPECT_NEAR(nPixel::Alpha(half[1 * 16 + 8]), nPixel::Alpha(full[1 * 16 + 8]) / 2.0, 1.0);

    // Pixel aspect 2 halves the vertical radius.
    EXPECT_EQ(Glowed(disc, 2, 6, green, 2.0), Glowed(disc, 2, 3, green, 1.0));
    double const nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(Glowed(disc, 2, 2, green, nan), out) << "a damaged aspect reads as 1";

    // Radii far larger than the block: a full frame has no gap to fill, and a clear one has no
    // silhouette to blur.
    RGBABlock solid(5, 4, false), clear(5, 4, true);
    Fill(solid, Px(255, 10, 20, 30));
    EXPECT_EQ(Glowed(solid, 20, 20, green), PixelsOf(solid));
    EXPECT_EQ(Glowed(clear, 20, 20, green), PixelsOf(clear));
}

TEST(Glow, FieldsGlowFromTheirOwnRowsAtTheirOwnTimes)
{
    // An opaque band on rows 4 and 5, blurred only up and down: the field
    // rendered at the frame's time has radius 0 and no halo, the other, half
    // a frame later, radius 3.
    for (auto order : {nField::kUpperFirst, nField::kLowerFirst}) {
        SCOPED_TRACE(order);
        cFSFGlow glow(nullptr);
        MoveTo(&glow, 0);
        glow.radiusY->Value(0.0);
        // Keys are switched on at time 0 with radius 0, so the 3 set at time 0.5 becomes a second
        // key and does not replace the first value. radiusX is never keyed and stays 0 at both
        // times.
        glow.radiusY->KeysStateKButton();
        MoveTo(&glow, 0.5);
        glow.radiusY->Value(3.0);
        glow.radiusX->Value(0.0);
        glow.RenderTime(0);
        RGBABlock frame(3, 9, true);
        std::fill(frame.pixels + 4 * 3, frame.pixels + 6 * 3, Px(255, 255, 255, 255));
        cRenderContext context(3, 9, 25.0, 1.0, order, 0, 0, 0, 1.0, false);
        glow.Render(&frame, context);
        // Rows 2 and 4 are neighbours within the even field, rows 3 and 5 within the odd one. The
        // halo on row 2 or 3 thus comes from the field's own band row.
        unsigned const row2 = nPixel::Alpha(frame.pixels[2 * 3 + 1]), row3 = nPixel::Alpha(frame.pixels[3 * 3 + 1]);
        if (order == nField::kUpperFirst) {
            EXPECT_EQ(row2, 0u) << "the even field first";
            EXPECT_GT(row3, 0u);
        } else {
            EXPECT_EQ(row3, 0u);
            EXPECT_GT(row2, 0u);
        }
        // Rendering at other times must leave the filter's current time at 0.5, where the radius
        // is 3.
        EXPECT_DOUBLE_EQ(glow.radiusY->Value(), 3.0);
    }
}

std::vector<Pixel> Bloomed(std::vector<Pixel> const& in, int w, void (*set)(cFSFBloom&))
{
    // The height follows from the size, so the input has to consist of whole rows of w pixels.
    int const h = int(in.size()) / w;
    RGBABlock frame(w, h, false);
    std::copy(in.begin(), in.end(), frame.pixels);
    cFSFBloom bloom(nullptr);
    set(bloom);
    bloom.Render(&frame, Context(w, h));
    return PixelsOf(frame);
}

void NoGlow(cFSFBloom& b)
{
    // With gains of 0 the glow is black, and screening with black changes nothing; what remains
    // visible is the effect of brightness and saturation.
    b.radiusX->Value(0);
    b.redGain->Value(0);
    b.greenGain->Value(0);
    b.blueGain->Value(0);
}

TEST(Bloom, BrightnessAndSaturationTables)
{
    struct cCase {
        char const* name;
        double brightness, saturation;
        Pixel in, expected;
    };
    // Brightness is a percentage of 255, cut towards zero: -10 takes 25 away and 20 adds 51, with
    // 250 stopping at 255. Without saturation the channels meet at 125, halfway between the
    // largest, 200, and the smallest, 50, which is not their mean.
    cCase const cases[] = {
        {"darker", -10, 0, Px(255, 100, 50, 200), Px(255, 75, 25, 175)},
        {"lighter, clamped", 20, 0, Px(255, 100, 250, 0), Px(255, 151, 255, 51)},
        {"more saturated", 0, 10, Px(255, 200, 100, 50), Px(255, 211, 96, 38)},
        {"no saturation is grey", 0, -100, Px(255, 200, 100, 50), Px(255, 125, 125, 125)},
        {"grey stays", 0, 50, Px(255, 90, 90, 90), Px(255, 90, 90, 90)},
        {"white stays", 0, 50, Px(255, 255, 255, 255), Px(255, 255, 255, 255)},
        {"black stays", 0, 50, Px(255, 0, 0, 0), Px(255, 0, 0, 0)},
        {"transparent stays", 0, 50, 0, 0},
    };
    for (cCase const& c : cases) {
        RGBABlock frame(2, 1, false);
        Fill(frame, c.in);
        cFSFBloom bloom(nullptr);
        NoGlow(bloom);
        bloom.brightness->Value(c.brightness);
        bloom.saturation->Value(c.saturation);
        bloom.Render(&frame, Context(2, 1));
        EXPECT_EQ(frame.pixels[1], c.expected) << c.name;
    }
}

TEST(Bloom, ScreensTheFrameWithItsTintedGlow)
{
    std::vector<Pixel> frame;
    for (int i = 0; i < 24; ++i)
        frame.push_back(Px(255, 10 * i, 200 - 5 * i, 77));
    std::vector<Pixel> screened = frame;
    // Expected result: the frame laid over a copy of itself in screen mode.
    Blend(frame.data(), screened.data(), 24, kBlendingScreen);
    EXPECT_EQ(Bloomed(frame, 6, [](cFSFBloom& b) { b.radiusX->Value(0); }), screened)
        << "without blur, at gains 100, the frame is screened with itself";
    // The vertical radius alone has no effect here, unlike in Glow, where a halo appears with a
    // horizontal radius of 0.
    auto const upAndDownOnly = [](cFSFBloom& b) {
        b.radiusX->Value(0);
        b.radiusY->Value(9);
    };
    EXPECT_EQ(Bloomed(frame, 6, upAndDownOnly), screened) << "a horizontal radius of 0 switches the blur off";
    EXPECT_NE(Bloomed(frame, 6, [](cFSFBloom&) {}), screened) << "the defaults blur";

    // A reduction larger than the frame: the glow image is one pixel, the
    // frame's mean, and a uniform frame blooms as at factor 1.
    std::vector<Pixel> const uniform(24, Px(255, 100, 50, 20));
    auto const atOne = Bloomed(uniform, 6, [](cFSFBloom&) {});
    EXPECT_EQ(Bloomed(uniform, 6, [](cFSFBloom& b) { b.reduction->Value(100); }), atOne);
    auto const damaged = [](cFSFBloom& b) {
        double const nan = std::numeric_limits<double>::quiet_NaN();
        b.reduction->Value(nan);
        b.radiusX->Value(nan);
        b.redGain->Value(nan);
    };
    EXPECT_EQ(Bloomed(uniform, 6, damaged), atOne) << "values that are not finite read as their defaults";
    // At 0.5 the glow image is twice the frame; resampling there and back
    // rounds within one step.
    auto const twice = Bloomed(uniform, 6, [](cFSFBloom& b) { b.reduction->Value(0.5); });
    // The four bytes of each pixel are compared one at a time; a difference of one step in the
    // packed value would mean something else for a higher byte.
    for (std::size_t i = 0; i < twice.size(); ++i)
        for (int shift = 0; shift < 32; shift += 8)
            ASSERT_NEAR(int((twice[i] >> shift) & 255), int((atOne[i] >> shift) & 255), 1) << i;

    // Gains: 0 takes the channel out of the glow, 1000 saturates it at alpha.
    cFSFBloom bloom(nullptr);
    bloom.redGain->Value(1000);
    bloom.greenGain->Value(0);
    bloom.blueGain->Value(50);
    RGBABlock glow(3, 1, false);
    glow.pixels[0] = Px(128, 100, 10, 100);
    glow.pixels[1] = Px(0, 0, 0, 0);
    glow.pixels[2] = Px(255, 20, 255, 255);
    // Called directly, so the gains are seen before any screening. They are percentages: red 100 *
    // 10 stops at the alpha of 128, blue 100 / 2 is 50, and 255 / 2 is cut to 127.
    bloom.MultiplyClampColor(&glow);
    EXPECT_EQ(glow.pixels[0], Px(128, 128, 0, 50));
    EXPECT_EQ(glow.pixels[1], 0u);
    EXPECT_EQ(glow.pixels[2], Px(255, 200, 0, 127));
}

TEST(Lumix, LightensAndDarkensByTheSecondImagesLuminance)
{
    struct cCase {
        char const* name;
        Pixel a, b, expected;
    };
    Pixel const start = Px(200, 100, 150, 20);
    // White gives an offset of 127: red (100 + 127) * 200 / 255 = 178, while green passes 255 and
    // becomes the alpha, 200. Black gives -128: green 22 * 200 / 255 = 17 and the others stop at
    // 0. Where the offset is 0 the target keeps its old 1, 2, 3, 4 and does not receive the first
    // image.
    cCase const cases[] = {
        {"middle grey adds nothing", start, Px(255, 128, 128, 128), Px(1, 2, 3, 4)},
        {"transparent adds nothing", start, 0, Px(1, 2, 3, 4)},
        {"white adds 127 and scales", start, Px(255, 255, 255, 255), Px(200, 178, 200, 115)},
        {"black takes 128", start, Px(255, 0, 0, 0), Px(200, 0, 17, 0)},
        {"half transparent white adds half", Px(255, 10, 20, 30), Px(128, 128, 128, 128), Px(255, 73, 83, 93)},
    };
    for (cCase const& c : cases) {
        RGBABlock dst(1, 1, false), a(1, 1, false), b(1, 1, false);
        dst.pixels[0] = Px(1, 2, 3, 4);
        a.pixels[0] = c.a;
        b.pixels[0] = c.b;
        cFSFLumix::DoLumix(&dst, &a, &b);
        EXPECT_EQ(dst.pixels[0], c.expected) << c.name;
    }
}

// The rule as written, in plain integer arithmetic.
Pixel PlainLumix(Pixel d, Pixel a, Pixel b)
{
    int const ba = int(nPixel::Alpha(b));
    if (ba == 0)
        return d;
    // The mean of the colours with the premultiplication undone. Alpha 0 has already returned, so
    // the division is defined.
    int const l = int(nPixel::Red(b) + nPixel::Green(b) + nPixel::Blue(b)) * 255 / (3 * ba);
    // The distance from middle grey, weighted by the second image's alpha and cut towards zero. A
    // faint pixel can therefore end at 0 and change nothing: alpha 1 with black gives -128 / 255 =
    // 0.
    int const off = ba * (l - 128) / 255;
    if (off == 0)
        return d;
    int const aa = int(nPixel::Alpha(a));
    auto channel = [&](unsigned c) {
        int const v = int(c) + off;
        // Scaling by the first image's alpha keeps the result premultiplied, and an overflow
        // becomes that alpha itself.
        return unsigned(v > 255 ? aa : v < 0 ? 0 : v * aa / 255);
    };
    return Px(unsigned(aa), channel(nPixel::Red(a)), channel(nPixel::Green(a)), channel(nPixel::Blue(a)));
}

TEST(Lumix, EveryLuminanceAndAlphaFollowsTheRule)
{
    // Every sum of the second image's colours at every alpha, over first
    // images of every alpha, opaque ones among them.
    int const w = 766, h = 256;
    RGBABlock dst(w, h, false), a(w, h, false), b(w, h, false);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Column x has the sum x, filled into red, then green, then blue: 300 becomes 255, 45,
            // 0. Many of these colours exceed their row's alpha, so luminances far above 255 are
            // tried as well.
            unsigned const r = unsigned(std::min(x, 255)), g = unsigned(std::clamp(x - 255, 0, 255)),
                           bl = unsigned(std::max(x - 510, 0));
            long const i = long(y) * w + x;
            b.pixels[i] = Px(unsigned(y), r, g, bl);
            // Every fifth pixel along a row is made opaque, and the rest run through varying
            // alphas.
            unsigned const aa = (x * 7 + y) % 5 == 0 ? 255u : unsigned(x * 13 + y * 3) % 256;
            a.pixels[i] = Px(aa, unsigned(x * 5) % (aa + 1), unsigned(y * 11) % (aa + 1), unsigned(x + y) % (aa + 1));
            dst.pixels[i] = Px(1, 2, 3, 4);
        }
    cFSFLumix::DoLumix(&dst, &a, &b);
    for (long i = 0; i < long(w) * h; ++i)
        ASSERT_EQ(dst.pixels[i], PlainLumix(Px(1, 2, 3, 4), a.pixels[i], b.pixels[i])) << i % w << "," << i / w;
}

TEST(Lumix, ResetTakesTheInputAndTheSparePage)
{
    cFSFLumix lumix(nullptr);
    // Both sources are first set to something other than the expected result, so a reset that did
    // nothing would fail.
    lumix.image->Value(cImageSource(cImageSource::kSpare));
    lumix.luminance->Value(cImageSource(cImageSource::kInput));
    lumix.ResetAllValues();
    EXPECT_EQ(lumix.image->Value().Type(), int(cImageSource::kInput));
    EXPECT_EQ(lumix.luminance->Value().Type(), int(cImageSource::kSpare));
}

std::vector<Pixel> Background(cFSFBackgroundGenerator& gen, RGBABlock const& in,
                              nField::eFieldOrder order = nField::kNoFieldOrder)
{
    // The frame is copied for each render, but gen is not: settings made between calls carry over
    // to the next one.
    RGBABlock frame(in);
    cRenderContext context(in.width, in.height, 25.0, 1.0, order, 0, 0, 0, 1.0, false);
    gen.Render(&frame, context);
    return PixelsOf(frame);
}

TEST(BackgroundGenerator, PaintsItsGradientOntoTheFrame)
{
    RGBABlock opaque(3, 4, false), clear(3, 4, true);
    Fill(opaque, Px(255, 9, 9, 9));
    cFSFBackgroundGenerator gen(nullptr);
    std::vector<Pixel> const out = Background(gen, opaque);
    // The mix steps by y / height, from red to green: row 1 has 255 * 3 / 4 = 191 red and 63
    // green. The last row is at three quarters and never reaches the bottom colour.
    Pixel const rows[4] = {Px(255, 255, 0, 0), Px(255, 191, 63, 0), Px(255, 127, 127, 0), Px(255, 63, 191, 0)};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(out[y * 3 + x], rows[y]) << x << "," << y;

    // Premultiplied before the mix; a corner of alpha 0 is clear.
    gen.top->Value(Px(64, 0, 0, 255));
    gen.bottom->Value(Px(0, 255, 255, 255));
    std::vector<Pixel> const faint = Background(gen, clear);
    // The straight blue becomes 64 under alpha 64. Halfway down it is 32 with no trace of the
    // white bottom colour, because alpha 0 turns that into 0 before mixing.
    EXPECT_EQ(faint[0], Px(64, 0, 0, 64));
    EXPECT_EQ(faint[2 * 3], Px(32, 0, 0, 32));

    // Left to right and four corners; the last column stays a step short.
    gen.gradient->Value(cFSFBackgroundGenerator::kHorizontal);
    std::vector<Pixel> const across = Background(gen, opaque);
    // The top colour is still the faint blue set above, so this opaque red shows that the
    // horizontal gradient has colours of its own.
    EXPECT_EQ(across[0], Px(255, 255, 0, 0));
    EXPECT_EQ(across[2], Px(255, 85, 169, 0));
    gen.gradient->Value(cFSFBackgroundGenerator::kFourCorners);
    std::vector<Pixel> const four = Background(gen, opaque);
    EXPECT_EQ(four[0], Px(255, 255, 0, 0));
    // The corner weights here are 1/12 top left, 1/6 top right, 1/4 bottom left and 1/2 bottom
    // right. Red comes from the red and the yellow corner: 21.25 + 63.75 = 85.
    EXPECT_EQ(four[3 * 3 + 2], Px(255, 85, 106, 126)) << "three quarters down, two thirds across";

    // The mode lays it: multiply onto the opaque frame.
    gen.blending->Value(kBlendingMultiply);
    std::vector<Pixel> base = PixelsOf(opaque);
    RGBABlock scratch(3, 4, false);
    // The gradient is drawn alone into a scratch block and then multiplied onto the frame by hand,
    // which is the result Render has to match.
    gen.RenderBackground(&scratch, nField::kFrame);
    Blend(scratch.pixels, base.data(), 12, kBlendingMultiply);
    EXPECT_EQ(Background(gen, opaque), base);

    // Reset: the colours come back, the choice and the mode stay.
    gen.ResetAllValues();
    EXPECT_EQ(gen.top->Value(), Px(255, 255, 0, 0));
    EXPECT_EQ(gen.bottomLeft->Value(), Px(255, 255, 255, 0));
    EXPECT_EQ(gen.gradient->Value(), int(cFSFBackgroundGenerator::kFourCorners));
    EXPECT_EQ(gen.blending->Value(), kBlendingMultiply);
}

TEST(BackgroundGenerator, FieldsTakeTheirColoursHalfAFrameApart)
{
    for (auto order : {nField::kUpperFirst, nField::kLowerFirst}) {
        SCOPED_TRACE(order);
        cFSFBackgroundGenerator gen(nullptr);
        MoveTo(&gen, 0);
        gen.top->Value(Px(255, 255, 0, 0));
        // As in the glow's field test, the key at time 0 holds the first colour, red, and the one
        // at 0.5 the second, blue.
        gen.top->KeysStateKButton();
        MoveTo(&gen, 0.5);
        gen.top->Value(Px(255, 0, 0, 255));
        // A black bottom adds neither red nor blue, so either channel can come only from the keyed
        // top colour.
        gen.bottom->Value(Px(255, 0, 0, 0));
        gen.RenderTime(0);
        RGBABlock frame(2, 2, true);
        std::vector<Pixel> const out = Background(gen, frame, order);
        // With two rows, each field is one row. Upper first means that row 0 belongs to the
        // frame's own time and row 1 to half a frame later; lower first swaps them.
        Pixel const first = out[(order == nField::kUpperFirst ? 0 : 1) * 2];
        Pixel const second = out[(order == nField::kUpperFirst ? 1 : 0) * 2];
        EXPECT_GT(nPixel::Red(first), 0u);
        EXPECT_EQ(nPixel::Blue(first), 0u);
        EXPECT_EQ(nPixel::Red(second), 0u);
        EXPECT_GT(nPixel::Blue(second), 0u);
    }
}

} // namespace nGlowFiltersTest
