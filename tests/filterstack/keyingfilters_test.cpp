// The keying filters: registration and saving, and their pixel work on small
// blocks rendered from a source into a separate destination.
#include "filterstack/filters/keying/chromaeraser.h"
#include "filterstack/filters/keying/colorkeyer.h"
#include "filterstack/filters/keying/colorreplacer.h"
#include "filterstack/filters/keying/easylumakeyer.h"
#include "filterstack/filters/keying/lumarange.h"
#include "filterstack/gui/filtertypes.h"
#include "filterstack/parameterbool.h"
#include "filterstack/parametercolor.h"
#include "filterstack/parametercolorrange.h"
#include "filterstack/parameterdouble.h"
#include "filterstack/parametergradient.h"
#include "filterstack/parameterinteger.h"
#include "raster/maskblock.h"
#include "stackfixture.h"

#include <algorithm>
#include <memory>
#include <random>

using namespace nStackTest;

// Named, as the folder's tests build in one unit.
namespace nKeyingTest {
namespace {

Pixel Px(unsigned a, unsigned r, unsigned g, unsigned b)
{
    return nPixel::Make(a, r, g, b);
}

constexpr Pixel kUnwritten = 0xDEADBEEFu;

// Renders the pixels (one row, or w columns) from a source into a destination
// that starts out holding garbage.
std::vector<Pixel> Render(cFilter& filter, std::vector<Pixel> const& pixels, bool preview = false, int w = 0)
{
    int const width = w ? w : int(pixels.size());
    int const height = int(pixels.size()) / width;
    RGBABlock src(width, height, false), dst(width, height, false);
    for (size_t i = 0; i < pixels.size(); ++i) {
        src.pixels[i] = pixels[i];
        dst.pixels[i] = kUnwritten;
    }
    cRenderContext context(width, height, 25.0, 1.0, nField::kNoFieldOrder, 0, 0, 0, preview ? 0.1 : 1.0, preview);
    filter.Render(&src, &dst, context);
    return std::vector<Pixel>(dst.pixels, dst.pixels + pixels.size());
}

Pixel RenderOne(cFilter& filter, Pixel p, bool preview = false)
{
    return Render(filter, {p}, preview)[0];
}

std::vector<Pixel> RandomPixels(int n, unsigned seed)
{
    std::mt19937 random(seed);
    std::vector<Pixel> v(static_cast<size_t>(n));
    for (Pixel& p : v) {
        unsigned const a = random() % 3 == 0 ? 255 : random() & 0xFF;
        p = Px(a, random() % (a + 1), random() % (a + 1), random() % (a + 1));
    }
    return v;
}

cColorChannelRange Range(double s0, double t0, double t1, double s1, bool active = true)
{
    cColorChannelRange r;
    r.softnessIn = s0;
    r.toleranceIn = t0;
    r.toleranceOut = t1;
    r.softnessOut = s1;
    r.active = active;
    return r;
}

std::map<std::wstring, std::wstring> Saved(cFilter& f)
{
    cFileConfig config;
    EXPECT_TRUE(f.Save(&config, cFileSystemPath(), cWString(L"TMP")));
    return Entries(config);
}

} // namespace

TEST(KeyingFilters, RegisterTheirClassesAndLoadBackWhatTheySave)
{
    struct {
        char const* name;
        int type;
    } const lines[] = {{"ColorEraser", 44}, {"EasyChromaKeyer", 46}, {"ColorKeyer", 47}, {"LumaRange", 58},
                       {"ColorReplacer", 67}};
    cStack stack(cWString(L"s"));
    for (auto const& line : lines) {
        SCOPED_TRACE(line.name);
        cRegisteredFilter const* typeLine = FilterTypeClass(line.type);
        ASSERT_NE(typeLine, nullptr);
        EXPECT_STREQ(typeLine->name, line.name);
        cAuid const classId(typeLine->classId, nullptr);
        std::unique_ptr<cFilter> f(cFilterRegistry::New(classId, cAuid(), &stack, nullptr));
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->Name(), cWString(line.name, cWString::eDefault));
        EXPECT_FALSE(f->IsInPlace());
        std::unique_ptr<cFilter> clone(f->Clone());
        ASSERT_NE(clone, nullptr);
        EXPECT_EQ(Saved(*clone), Saved(*f));
    }

    // Changed values travel through save and load.
    cFSFColorReplacer replacer(&stack);
    replacer.hue->Value(Range(0.55, 0.7, 0.9, 0.95));
    replacer.invert->Value(true);
    replacer.hueShift->Value(42.0);
    cFileConfig config;
    ASSERT_TRUE(replacer.Save(&config, cFileSystemPath(), cWString(L"TMP")));
    cFSFColorReplacer loaded(&stack);
    ASSERT_TRUE(loaded.Load(&config, cFileSystemPath(), cWString(L"TMP")));
    EXPECT_DOUBLE_EQ(loaded.hue->Value().toleranceOut, 0.9);
    EXPECT_TRUE(loaded.invert->Value());
    EXPECT_DOUBLE_EQ(loaded.hueShift->Value(), 42.0);
    EXPECT_EQ(Saved(loaded), Saved(replacer));
}

TEST(KeyingFilters, ColourKeyerKeysOnStraightColoursWithALinearFade)
{
    cFSFColorKeyer keyer(nullptr);
    struct {
        Pixel key;
        int tolerance, softness;
        Pixel in, out;
    } const cases[] = {
        {Px(255, 0, 0, 255), 5, 12, Px(255, 0, 3, 250), Px(15, 0, 0, 15)},
        {Px(255, 0, 0, 255), 5, 12, Px(255, 6, 0, 247), Px(132, 3, 0, 128)},
        {Px(255, 0, 0, 255), 5, 12, Px(255, 10, 10, 240), Px(255, 10, 10, 240)},
        // The defaults: the band ends near a distance of 14.14.
        {Px(255, 255, 0, 0), 10, 10, Px(255, 255, 0, 10), 0},
        {Px(255, 255, 0, 0), 10, 10, Px(255, 255, 0, 12), Px(111, 111, 0, 5)},
        {Px(255, 255, 0, 0), 10, 10, Px(255, 255, 0, 15), Px(255, 255, 0, 15)},
        // Half-transparent red is pure red.
        {Px(255, 255, 0, 0), 10, 10, Px(128, 128, 0, 0), 0},
        // No tolerance, no softness: only the key colour itself goes.
        {Px(255, 30, 60, 90), 0, 0, Px(255, 30, 60, 90), 0},
        {Px(255, 30, 60, 90), 0, 0, Px(255, 30, 60, 91), Px(255, 30, 60, 91)},
        {Px(255, 30, 60, 90), 0, 0, 0, 0},
        // Colour bytes above alpha count as a straight 255: no overflow of the distance.
        {Px(255, 255, 255, 255), 0, 0, Px(1, 255, 255, 255), 0},
        {Px(255, 0, 0, 0), 255, 0, Px(1, 255, 255, 255), Px(1, 255, 255, 255)},
    };
    for (auto const& c : cases) {
        keyer.key->Value(c.key);
        keyer.tolerance->Value(c.tolerance);
        keyer.softness->Value(c.softness);
        EXPECT_EQ(RenderOne(keyer, c.in), c.out) << std::hex << c.in;
    }

    // Rows spread over the processors give what one pass gives.
    keyer.key->Value(Px(255, 120, 60, 30));
    keyer.tolerance->Value(40);
    keyer.softness->Value(90);
    std::vector<Pixel> const pixels = RandomPixels(64 * 48, 7);
    std::vector<Pixel> const out = Render(keyer, pixels, false, 64);
    RGBABlock src(int(pixels.size()), 1, false), one(int(pixels.size()), 1, false);
    std::copy(pixels.begin(), pixels.end(), src.pixels);
    RenderColorKeyer(&one, &src, keyer.key->Value(), 40, 90);
    EXPECT_EQ(out, std::vector<Pixel>(one.pixels, one.pixels + pixels.size()));

    keyer.ResetAllValues();
    EXPECT_EQ(keyer.key->Value(), Px(255, 255, 0, 0));
    EXPECT_EQ(keyer.tolerance->Value(), 10);
    EXPECT_EQ(keyer.softness->Value(), 10);
}

TEST(KeyingFilters, ColourEraserTakesTheColourOutOfAHueBand)
{
    cFSFChromaEraser eraser(nullptr);
    // The default band holds cyan, not red.
    EXPECT_EQ(RenderOne(eraser, Px(255, 0, 255, 255)), Px(255, 127, 127, 127));
    EXPECT_EQ(RenderOne(eraser, Px(255, 255, 0, 0)), Px(255, 255, 0, 0));

    eraser.hue->Value(Range(0.55, 0.7, 0.9, 0.95));
    struct {
        bool invert;
        Pixel in, out;
    } const cases[] = {
        {false, Px(255, 255, 0, 255), Px(255, 127, 127, 127)},
        {false, Px(255, 255, 128, 0), Px(255, 255, 128, 0)},
        {true, Px(255, 255, 0, 255), Px(255, 255, 0, 255)},
        {true, Px(255, 255, 128, 0), Px(255, 127, 127, 127)},
        // Greys lose a step to truncation alone; transparent stays zero.
        {false, Px(255, 33, 33, 33), Px(255, 32, 32, 32)},
        {false, Px(255, 128, 128, 128), Px(255, 128, 128, 128)},
        {false, 0, 0},
        // Partly transparent magenta: desaturated on its straight colour.
        {false, Px(128, 128, 0, 128), Px(128, 64, 64, 64)},
    };
    for (auto const& c : cases) {
        eraser.invert->Value(c.invert);
        EXPECT_EQ(RenderOne(eraser, c.in), c.out) << std::hex << c.in << " invert " << c.invert;
    }

    // Display mode 1: the preview shows the source byte for byte, frames the result.
    std::vector<Pixel> const pixels = RandomPixels(40 * 30, 11);
    eraser.invert->Value(false);
    eraser.display->Value(cFSFChromaEraser::eSource);
    EXPECT_EQ(Render(eraser, pixels, true, 40), pixels);
    EXPECT_EQ(RenderOne(eraser, Px(255, 255, 0, 255)), Px(255, 127, 127, 127));

    // An inactive band leaves opaque pixels exactly, whatever invert says.
    eraser.display->Value(cFSFChromaEraser::eResult);
    eraser.invert->Value(true);
    eraser.hue->Value(Range(0.55, 0.7, 0.9, 0.95, false));
    std::vector<Pixel> opaque = pixels;
    for (Pixel& p : opaque)
        p |= 0xFFu;
    EXPECT_EQ(Render(eraser, opaque, false, 40), opaque);

    eraser.ResetAllValues();
    EXPECT_TRUE(eraser.invert->Value());
    EXPECT_EQ(eraser.display->Value(), cFSFChromaEraser::eResult);
    EXPECT_TRUE(eraser.hue->Value().active);
    EXPECT_DOUBLE_EQ(eraser.hue->Value().softnessOut, 0.7);
}

TEST(KeyingFilters, ColourReplacerShiftsTheBandAndFollowsTheTarget)
{
    cFSFColorReplacer replacer(nullptr);
    replacer.hue->Value(Range(0.55, 0.7, 0.9, 0.95));
    struct {
        double hue, saturation, luminance;
        Pixel in, out;
    } const cases[] = {
        {90, 0, 0, Px(255, 255, 0, 255), Px(255, 255, 128, 0)},
        {90, 0, 0, Px(255, 0, 255, 0), Px(255, 0, 255, 0)},
        {0, 0, 100, Px(255, 255, 0, 255), Px(255, 255, 199, 255)},
        {0, -255, 0, Px(255, 255, 0, 255), Px(255, 127, 127, 127)},
        {0, 0, 255, Px(255, 255, 0, 255), Px(255, 255, 255, 255)},
        // A full turn gives the colour back.
        {359, 0, 0, Px(255, 255, 0, 153), Px(255, 255, 0, 153)},
        // Greys and transparent pixels are copied exactly.
        {90, 50, 50, Px(255, 33, 33, 33), Px(255, 33, 33, 33)},
        {90, 50, 50, 0, 0},
    };
    for (auto const& c : cases) {
        replacer.hueShift->Value(c.hue);
        replacer.saturationShift->Value(c.saturation);
        replacer.luminanceShift->Value(c.luminance);
        EXPECT_EQ(RenderOne(replacer, c.in), c.out) << std::hex << c.in << std::dec << " shift " << c.hue;
    }
    // With invert the band is left and the rest moves.
    replacer.invert->Value(true);
    replacer.hueShift->Value(90);
    replacer.luminanceShift->Value(0);
    EXPECT_EQ(RenderOne(replacer, Px(255, 255, 0, 255)), Px(255, 255, 0, 255));
    replacer.invert->Value(false);

    // The target sets the shifts from the centres of the default ranges.
    cFSFColorReplacer picked(nullptr);
    picked.target->Value(Px(255, 255, 255, 0));
    EXPECT_NEAR(picked.hueShift->Value(), -119.6666667, 1e-6);
    EXPECT_DOUBLE_EQ(picked.saturationShift->Value(), 127.5);
    EXPECT_DOUBLE_EQ(picked.luminanceShift->Value(), 0.0);
    // A picked range moves them too; a grey target counts as hue 0.
    picked.target->Value(Px(255, 0, 0, 0));
    picked.lightness->Value(Range(0.1, 0.2, 0.2, 0.3));
    EXPECT_DOUBLE_EQ(picked.hueShift->Value(), -179.5);
    EXPECT_DOUBLE_EQ(picked.luminanceShift->Value(), -51.0);

    picked.ResetAllValues();
    EXPECT_EQ(picked.hueShift->Value(), 0.0);
    EXPECT_EQ(picked.saturationShift->Value(), 0.0);
    EXPECT_EQ(picked.luminanceShift->Value(), 0.0);
    EXPECT_EQ(picked.target->Value(), Px(255, 0, 0, 0));

    // Display mode 1 on the preview: the source unchanged.
    replacer.hueShift->Value(90);
    replacer.display->Value(cFSFColorReplacer::eSource);
    std::vector<Pixel> const pixels = RandomPixels(16 * 9, 5);
    EXPECT_EQ(Render(replacer, pixels, true, 16), pixels);
    EXPECT_NE(Render(replacer, pixels, false, 16), pixels);
}

TEST(KeyingFilters, EasyChromaKeyerKeysTheBlurredLumaBand)
{
    cFSFEasyLumaKeyer keyer(nullptr);
    keyer.luma->Value(Range(0.2, 0.4, 0.6, 0.8));
    auto uniform = [](Pixel p) { return std::vector<Pixel>(12 * 10, p); };
    struct {
        Pixel in, out;
        int display;
        bool preview;
    } const cases[] = {
        {Px(255, 60, 60, 60), Px(210, 49, 49, 49), 0, false},
        {Px(255, 140, 140, 140), 0, 0, false},
        {Px(255, 240, 240, 240), Px(255, 240, 240, 240), 0, false},
        // The key view on the preview; frames get the result in every mode.
        {Px(255, 60, 60, 60), Px(255, 210, 210, 210), 2, true},
        {Px(255, 60, 60, 60), Px(210, 49, 49, 49), 2, false},
        {Px(255, 60, 60, 60), Px(255, 60, 60, 60), 1, true},
        {0, Px(255, 0, 0, 0), 2, true},
        {0, 0, 0, false},
    };
    for (auto const& c : cases) {
        keyer.display->Value(cFSFEasyLumaKeyer::eCKDisplay(c.display));
        std::vector<Pixel> const out = Render(keyer, uniform(c.in), c.preview, 12);
        EXPECT_EQ(out[5 * 12 + 6], c.out) << std::hex << c.in << std::dec << " display " << c.display;
        EXPECT_EQ(std::count(out.begin(), out.end(), out[0]), long(out.size()));
    }

    // The default band never reaches full weight: a little alpha stays.
    keyer.display->Value(cFSFEasyLumaKeyer::eResult);
    keyer.ResetAllValues();
    EXPECT_EQ(nPixel::Alpha(Render(keyer, uniform(Px(255, 127, 127, 127)), false, 12)[0]), 3u);

    // An isolated pixel is keyed by its blurred neighbourhood, not by its own
    // luma (which alone would leave it alpha 3).
    std::vector<Pixel> spot = uniform(Px(255, 250, 250, 250));
    spot[5 * 12 + 6] = Px(255, 127, 127, 127);
    EXPECT_GT(nPixel::Alpha(Render(keyer, spot, false, 12)[5 * 12 + 6]), 150u);

    // Without scratch images of the image's size the source passes unchanged.
    std::vector<Pixel> const pixels = RandomPixels(6 * 4, 3);
    RGBABlock src(6, 4, false), dst(6, 4, false);
    std::copy(pixels.begin(), pixels.end(), src.pixels);
    cRenderContext small(3, 2, 25.0, 1.0, nField::kNoFieldOrder, 0, 0, 0, 1.0, false);
    keyer.Render(&src, &dst, small);
    EXPECT_EQ(std::vector<Pixel>(dst.pixels, dst.pixels + 24), pixels);

    // The mask function on its own: the complement of the weight, widened.
    MaskBlock mask(2, 1, false);
    RGBABlock image(2, 1, false);
    image.pixels[0] = Px(255, 60, 60, 60);
    image.pixels[1] = Px(255, 20, 20, 20);
    cColorChannelRange const range = Range(0.2, 0.4, 0.6, 0.8);
    DoMaskFromHSL(&mask, &image, &range);
    EXPECT_EQ(mask.samples[0], 65535 - 45 * 257);
    EXPECT_EQ(mask.samples[1], 65535);
}

TEST(KeyingFilters, LumaRangeRecoloursThroughTheGradient)
{
    cFSFLumaRange luma(nullptr);
    luma.gradient->Value(cGradient(4));
    Pixel entries[256];
    cGradient(4).SampleGradients(nullptr, entries, 256);
    auto scaled = [](Pixel e, unsigned a) {
        return Px(a, nPixel::Red(e) * a / 255, nPixel::Green(e) * a / 255, nPixel::Blue(e) * a / 255);
    };
    struct {
        int channel;
        bool replace;
        Pixel in, out;
    } const cases[] = {
        {4, false, Px(255, 10, 77, 200), entries[77]},
        {1, false, Px(255, 255, 0, 0), entries[76]},
        {1, false, Px(128, 128, 0, 0), scaled(entries[76], 128)},
        {2, false, Px(100, 10, 20, 30), scaled(entries[100], 100)},
        {2, false, Px(255, 10, 20, 30), entries[255]},
        {3, false, 0, 0},
        {2, true, Px(128, 1, 2, 3), entries[128]},
        {3, true, Px(128, 128, 0, 0), entries[128]},
        {1, true, 0, entries[0]},
        // Colour bytes above alpha: the index is held at 255.
        {3, false, Px(10, 200, 0, 0), scaled(entries[255], 10)},
    };
    for (auto const& c : cases) {
        luma.channel->Value(cRenderLumaRange::eLumaRangeChannel(c.channel));
        luma.replace->Value(c.replace);
        EXPECT_EQ(RenderOne(luma, c.in), c.out) << std::hex << c.in << std::dec << " channel " << c.channel;
    }

    // A channel no list offers (a damaged file) copies the source.
    luma.channel->Value(cRenderLumaRange::eLumaRangeChannel(9));
    std::vector<Pixel> const pixels = RandomPixels(20, 2);
    EXPECT_EQ(Render(luma, pixels), pixels);

    luma.ResetAllValues();
    EXPECT_EQ(luma.channel->Value(), cRenderLumaRange::eLuminosity);
    EXPECT_FALSE(luma.replace->Value());
}

} // namespace nKeyingTest
