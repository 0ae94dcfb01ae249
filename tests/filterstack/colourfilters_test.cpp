// The colour filters: their registration, their parameters through save, clone
// and load, and their pixel work on small blocks.
#include "blend/rowisa.h"
#include "core/profile.h"
#include "core/widevectors.h"
#include "raster/colourspace.h"
#include "filterstack/filters/colour/adjustmemo.h"
#include "filterstack/filters/colour/blackandwhite.h"
#include "filterstack/filters/colour/colourcorrect.h"
#include "filterstack/filters/colour/coloradjust.h"
#include "filterstack/filters/colour/curves.h"
#include "filterstack/filters/colour/fade.h"
#include "filterstack/filters/colour/levels.h"
#include "filterstack/filters/colour/negative.h"
#include "filterstack/filters/colour/renderfade.h"
#include "filterstack/filters/colour/renderlut.h"
#include "filterstack/gui/filtertypes.h"
#include "filterstack/histogram.h"
#include "filterstack/parametergroup.h"
#include "filterstack/parameterhistogram.h"
#include "filterstack/parameterinteger.h"
#include "filterstack/parameterprofile.h"
#include "filterstack/parametersmhrange.h"
#include "project/projecthooks.h"
#include "stackfixture.h"

#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <thread>

using namespace nStackTest;

namespace {

// Arguments run alpha, red, green, blue, and every expected value below is written in that order.
// Colours are passed as they should be stored, so a test of premultiplied input has to scale them
// itself.
Pixel Px(unsigned a, unsigned r, unsigned g, unsigned b)
{
    return nPixel::Make(a, r, g, b);
}

// One-row block of the given pixels.
std::unique_ptr<RGBABlock> Row(std::vector<Pixel> const& pixels)
{
    // The block is exactly as wide as the list and one row high, so the length of the list decides
    // how much of a filter's run is whole groups and how much is leftover pixels.
    auto block = std::make_unique<RGBABlock>(int(pixels.size()), 1, false);
    for (size_t i = 0; i < pixels.size(); ++i)
        block->pixels[i] = pixels[i];
    return block;
}

// Renders one pixel in place through a filter.
Pixel RenderOne(cFilter& filter, Pixel p)
{
    // A block of one pixel cannot fill a group of four, so the values checked through this helper
    // come from a filter's handling of single pixels. Grouped pixels need the larger blocks used
    // further down.
    auto block = Row({p});
    filter.Render(block.get(), Context(1, 1));
    return block->pixels[0];
}

// Fed to parameters to check that a value which is not a number ends up as the parameter's reset
// value and does not reach the arithmetic.
double const kNaN = std::numeric_limits<double>::quiet_NaN();

// One expected registration. The name is checked against the panel's type table, the registry and
// the filter itself, so the three have to agree letter for letter.
struct cClassLine {
    char const* name;
    char const* classId;
    char const* binId;
    int type; // the stack panel's number
};

// The identifiers are what the registry creates filters by, and the numbers are what the panel
// looks classes up by. Changing either here without the matching registration makes the first test
// fail.
cClassLine const kClasses[] = {
    {"Negative", "329c2edc-bc40-11d7-8638-00105aafaaab", "32cb8650-bc40-11d7-9e90-00105aafaaab", 13},
    {"Fade", "67486f0c-c806-11d7-927f-00105aafaaab", "67494d64-c806-11d7-9c8e-00105aafaaab", 52},
    {"BlackAndWhite", "67097e78-c806-11d7-8270-00105aafaaab", "670a5384-c806-11d7-83c0-00105aafaaab", 28},
    {"ColorAdjust", "670bf91e-c806-11d7-9202-00105aafaaab", "670cc696-c806-11d7-8525-00105aafaaab", 29},
    {"Curves", "6713defe-c806-11d7-81cb-00105aafaaab", "6714b266-c806-11d7-83da-00105aafaaab", 32},
    {"Histogram", "672ece26-c806-11d7-8167-00105aafaaab", "672fc79a-c806-11d7-8ca8-00105aafaaab", 41},
    {"Sliders", "67317ec8-c806-11d7-9df7-00105aafaaab", "67325686-c806-11d7-8d0a-00105aafaaab", 42},
};

std::map<std::wstring, std::wstring> Saved(cFilter& f)
{
    // The prefix is the same on every call, so the maps of two filters can be compared directly. A
    // map also makes the comparison independent of the order in which parameters were written.
    cFileConfig config;
    EXPECT_TRUE(f.Save(&config, cFileSystemPath(), cWString(L"TMP")));
    return Entries(config);
}

} // namespace

TEST(ColourFilters, RegisterTheirClassesAndTravelThroughSaveCloneAndLoad)
{
    // Declared before the loop, so the stack outlives every filter created with a pointer to it.
    cStack stack(cWString(L"s"));
    for (cClassLine const& line : kClasses) {
        SCOPED_TRACE(line.name);
        cAuid const classId(line.classId, nullptr);
        // The panel's number names the class line.
        cRegisteredFilter const* typeLine = FilterTypeClass(line.type);
        // A fatal check, because the next line dereferences the result. An unknown panel number
        // then ends the test with a message, not a crash.
        ASSERT_NE(typeLine, nullptr);
        EXPECT_STREQ(typeLine->name, line.name);

        // The unique_ptr takes ownership of the raw pointer the registry returns, so the filter is
        // deleted at the end of each turn of the loop.
        std::unique_ptr<cFilter> f(cFilterRegistry::New(classId, cAuid(), &stack, nullptr));
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->Name(), cWString(line.name, cWString::eDefault));
        EXPECT_EQ(cFilterRegistry::NameOf(classId), f->Name());
        EXPECT_TRUE(f->ClassAUID() == classId);
        EXPECT_TRUE(f->BinAUID() == cAuid(line.binId, nullptr));
        // The identifier's text form reads back to the same identifier.
        EXPECT_TRUE(cAuid(f->ClassAUID().WString(), nullptr) == classId);

        // A fresh filter and its clone save the same entries; a duplicate made by
        // save, clone and load too.
        auto const fresh = Saved(*f);
        std::unique_ptr<cFilter> clone(f->Clone());
        ASSERT_NE(clone, nullptr);
        EXPECT_TRUE(clone->ClassAUID() == classId);
        // The clone has an instance identifier of its own, yet the next check wants its saved
        // entries equal to the original's. That identifier must therefore stay out of what Save
        // writes.
        EXPECT_FALSE(clone->InstanceAUID() == f->InstanceAUID());
        EXPECT_EQ(Saved(*clone), fresh);
        // Guards the equality above: two filters that saved nothing would also compare equal.
        EXPECT_GE(fresh.size(), 9u);
    }
}

TEST(ColourFilters, CloneTakesDefaultsWhileADuplicateCarriesValuesAndKeys)
{
    cStack stack(cWString(L"s"));
    cFSFFade fade(&stack);
    MoveTo(&fade, 0);
    fade.amount->Value(40.0);
    // Switches keying on at time 0, which turns the 40 just set into the first key. From then on,
    // setting a value at another time adds a key, which is why the 80 set at time 10 brings the
    // count to two.
    fade.amount->KeysStateKButton();
    MoveTo(&fade, 10);
    fade.amount->Value(80.0);
    ASSERT_EQ(fade.amount->KeyCount(), 2);

    // The cast holds because cloning a cFSFFade gives another cFSFFade. Neither the value nor the
    // keys come along: the clone reads 0 although the source stands at 80.
    std::unique_ptr<cFSFFade> clone(static_cast<cFSFFade*>(fade.Clone()));
    EXPECT_EQ(clone->amount->Value(), 0.0);
    EXPECT_EQ(clone->amount->KeyCount(), 0);

    cFileConfig config;
    ASSERT_TRUE(fade.Save(&config, cFileSystemPath(), cWString(L"TMP")));
    // A duplicate takes both steps. Clone supplies a filter of the right class at its defaults,
    // and Load then fills in the values and keys under the same prefix they were saved with.
    std::unique_ptr<cFSFFade> duplicate(static_cast<cFSFFade*>(fade.Clone()));
    ASSERT_TRUE(duplicate->Load(&config, cFileSystemPath(), cWString(L"TMP")));
    EXPECT_EQ(duplicate->amount->KeyCount(), 2);
    // Time 5 lies halfway between the keys 40 at 0 and 80 at 10, so linear interpolation gives 60.
    // This shows that the key times survived as well as their number.
    EXPECT_DOUBLE_EQ(duplicate->amount->ValueTime(5), 60.0);
    EXPECT_EQ(Saved(*duplicate), Saved(fade));

    // Reset: no keys, defaults.
    fade.ResetAllValues();
    EXPECT_EQ(fade.amount->KeyCount(), 0);
    EXPECT_EQ(fade.amount->Value(), 0.0);
}

TEST(ColourFilters, NegativeTurnsPremultipliedColoursAndKeepsAlpha)
{
    cFSFNegative negative(nullptr);
    // Each colour becomes alpha minus colour, not 255 minus colour, because colours are
    // premultiplied. With alpha 90 the colours 40, 90, 0 turn into 50, 0, 90. A fully clear pixel
    // stays zero.
    struct {
        Pixel in, out;
    } const cases[] = {
        {Px(90, 40, 90, 0), Px(90, 50, 0, 90)},
        {Px(255, 10, 200, 30), Px(255, 245, 55, 225)},
        {Px(128, 100, 0, 128), Px(128, 28, 128, 0)},
        {0, 0},
    };
    for (auto const& c : cases)
        EXPECT_EQ(RenderOne(negative, c.in), c.out);
    // Twice gives the image back, over a block of several rows.
    RGBABlock block(7, 5, false);
    // A fixed seed makes a failure repeat from run to run. The block's 35 pixels are no multiple
    // of four, so both the grouped steps and the single-pixel remainder are used.
    std::mt19937 random(3);
    for (int i = 0; i < 35; ++i) {
        unsigned const a = random() & 0xFF;
        // Taking the remainder by a + 1 keeps each colour within 0 to a, a valid premultiplied
        // value, and avoids dividing by zero when alpha is 0.
        block.pixels[i] = Px(a, random() % (a + 1), random() % (a + 1), random() % (a + 1));
    }
    std::vector<Pixel> const before(block.pixels, block.pixels + 35);
    negative.Render(&block, Context(7, 5));
    // Without this check a filter that did nothing would pass, since the block would also be
    // unchanged after the second pass.
    EXPECT_NE(std::vector<Pixel>(block.pixels, block.pixels + 35), before);
    negative.Render(&block, Context(7, 5));
    EXPECT_EQ(std::vector<Pixel>(block.pixels, block.pixels + 35), before);
    // Any bytes, colours above their alpha among them: each colour byte
    // wraps on its own, four pixels a step as one at a time.
    std::vector<Pixel> want(35);
    for (int i = 0; i < 35; ++i) {
        Pixel const v = block.pixels[i] = Pixel(random());
        unsigned const a = nPixel::Alpha(v);
        // The mask reproduces byte arithmetic. Alpha 10 with a colour of 20 gives -10, which wraps
        // to 246. A borrow running into the neighbouring channel would show up here.
        want[i] = Px(a, (a - nPixel::Red(v)) & 0xFF, (a - nPixel::Green(v)) & 0xFF, (a - nPixel::Blue(v)) & 0xFF);
    }
    negative.Render(&block, Context(7, 5));
    EXPECT_EQ(std::vector<Pixel>(block.pixels, block.pixels + 35), want);
}

TEST(ColourFilters, FadeScalesEveryByteByOneFactor)
{
    cFSFFade fade(nullptr);
    // Expected bytes follow byte * factor / 256 rounded down, alpha included. At 50 percent the
    // factor is 128, so 200 gives 100 and 255 gives 127. At 0.3 percent it is 255, so 255 gives
    // 254 and a colour of 1 drops to 0.
    struct {
        double amount;
        Pixel in, out;
    } const cases[] = {
        {50, Px(200, 120, 80, 40), Px(100, 60, 40, 20)},
        {50, Px(255, 255, 255, 255), Px(127, 127, 127, 127)},
        {0, Px(200, 120, 80, 40), Px(200, 120, 80, 40)},
        {100, Px(200, 120, 80, 40), 0},
        {0.3, Px(255, 1, 255, 0), Px(254, 0, 254, 0)},
        {kNaN, Px(200, 120, 80, 40), Px(200, 120, 80, 40)}, // no number: the reset value, 0
    };
    for (auto const& c : cases) {
        fade.amount->Value(c.amount);
        EXPECT_EQ(RenderOne(fade, c.in), c.out) << c.amount;
    }
    // Factor takes a fraction, while the parameter above holds a percentage.
    EXPECT_EQ(cRenderFade::Factor(0.5), 128);
    // 256 * 0.001 is about 0.26, which truncates to 0, so a fade just short of complete already
    // clears the block.
    EXPECT_EQ(cRenderFade::Factor(0.999), 0);
}

TEST(ColourFilters, FadeRendersFieldByFieldWithTheLaterValueForTheSecondField)
{
    for (auto order : {nField::kUpperFirst, nField::kLowerFirst}) {
        SCOPED_TRACE(order);
        cFSFFade fade(nullptr);
        MoveTo(&fade, 0);
        fade.amount->Value(100.0);
        fade.amount->KeysStateKButton();
        // Half a frame on is the moment of the second field. The two keys put a full fade at the
        // first field and none at the second, so a mix-up between fields changes whole rows.
        MoveTo(&fade, 0.5);
        fade.amount->Value(0.0);
        ASSERT_EQ(fade.amount->KeyCount(), 2);

        RGBABlock block(3, 4, false);
        for (int i = 0; i < 12; ++i)
            block.pixels[i] = Px(200, 120, 80, 40);
        // Placing the keys left the filter at time 0.5. Rendering has to start from the beginning
        // of the frame, or the first field would take the second field's value.
        fade.RenderTime(0);
        cRenderContext context(3, 4, 25.0, 1.0, order, 0, 0, 0, 1.0, false);
        fade.Render(&block, context);
        // The first field is cleared; the second, half a frame later, is not faded.
        int const cleared = order == nField::kUpperFirst ? 0 : 1;
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 3; ++x)
                EXPECT_EQ(block.pixels[y * 3 + x], y % 2 == cleared ? 0u : Px(200, 120, 80, 40)) << y;
        // The value at time 0 is 100 and at 0.5 it is 0, so reading 0 here means that Render
        // leaves the parameters standing at the second field's time, not back at the frame's
        // start.
        EXPECT_EQ(fade.amount->Value(), 0.0);
    }
}

TEST(ColourFilters, BlackAndWhiteTakesTheWeightedMean)
{
    cFSFBlackAndWhite bw(nullptr);
    // The weights 76, 150 and 29 add up to 255, so pure red gives 76 and white stays 255. Weights
    // need not add up to that: 1, 1, 1 on 10, 200, 30 gives 240 / 3 = 80. With all weights zero
    // the colours go to 0 and alpha is kept.
    struct {
        int r, g, b;
        Pixel in, out;
    } const cases[] = {
        {76, 150, 29, Px(255, 255, 0, 0), Px(255, 76, 76, 76)},
        {76, 150, 29, Px(255, 0, 255, 0), Px(255, 150, 150, 150)},
        {76, 150, 29, Px(255, 0, 0, 255), Px(255, 29, 29, 29)},
        {76, 150, 29, Px(255, 255, 255, 255), Px(255, 255, 255, 255)},
        {0, 255, 0, Px(255, 10, 200, 30), Px(255, 200, 200, 200)},
        {0, 0, 0, Px(90, 40, 90, 0), Px(90, 0, 0, 0)},
        {0, 0, 0, 0, 0},
        {1, 1, 1, Px(255, 10, 200, 30), Px(255, 80, 80, 80)},
        {1, 1, 1, 0, 0},
    };
    for (auto const& c : cases) {
        bw.red->Value(c.r);
        bw.green->Value(c.g);
        bw.blue->Value(c.b);
        EXPECT_EQ(RenderOne(bw, c.in), c.out) << c.r << " " << c.g << " " << c.b;
    }
    // Every weight set against the plain division, over all rows of a block.
    std::mt19937 random(7);
    RGBABlock block(16, 9, false);
    for (int trial = 0; trial < 40; ++trial) {
        // Each weight covers 0 to 255. Forty random sets reach many different divisors, which
        // would expose a reciprocal multiplication that is off by one against true division.
        int const w[3] = {int(random() % 256), int(random() % 256), int(random() % 256)};
        bw.red->Value(w[0]);
        bw.green->Value(w[1]);
        bw.blue->Value(w[2]);
        std::vector<Pixel> want(16 * 9);
        for (int i = 0; i < 16 * 9; ++i) {
            unsigned const a = random() & 0xFF;
            Pixel const p = Px(a, random() % (a + 1), random() % (a + 1), random() % (a + 1));
            block.pixels[i] = p;
            // Zero is possible here and has to be kept out of the division. At the other end the
            // weighted sum is at most 3 * 255 * 255 = 195075, far from overflowing.
            int const s = w[0] + w[1] + w[2];
            unsigned const grey =
                s ? (w[0] * nPixel::Red(p) + w[1] * nPixel::Green(p) + w[2] * nPixel::Blue(p)) / s : 0;
            want[i] = p ? Px(a, grey, grey, grey) : 0;
        }
        bw.Render(&block, Context(16, 9));
        ASSERT_EQ(std::vector<Pixel>(block.pixels, block.pixels + 16 * 9), want) << trial;
    }
}

TEST(ColourFilters, ColourAdjustTonesSaturatesAndTurnsHues)
{
    cFSFColorAdjust adjust(nullptr);
    // Sets all five parameters every time, so nothing from one case carries over into the next.
    // The order is brightness, contrast, saturation, gamma, hue, matching the fields of the table
    // below.
    auto set = [&](double b, double c, double s, double g, double h) {
        adjust.brightness->Value(b);
        adjust.contrast->Value(c);
        adjust.saturation->Value(s);
        adjust.gamma->Value(g);
        adjust.hue->Value(h);
    };
    auto grey = [](unsigned v) { return Px(255, v, v, v); };
    // Gamma 2 takes 64 to 255 * sqrt(64 / 255), about 127.7, cut to 127. Contrast 50 acts as a
    // threshold: 127 goes to 0 and 128 to 255. Saturation -100 turns pure red into 127, halfway
    // between its largest and smallest channel. Neutral settings still bring full red back as 254,
    // so exact identity must not be expected for saturated colours.
    struct {
        double b, c, s, g, h;
        Pixel in, out;
    } const cases[] = {
        {-20, 10, 0, 1, 0, grey(0), grey(0)},
        {-20, 10, 0, 1, 0, grey(100), grey(29)},
        {-20, 10, 0, 1, 0, grey(128), grey(64)},
        {-20, 10, 0, 1, 0, grey(200), grey(154)},
        {-20, 10, 0, 1, 0, grey(255), grey(222)},
        {0, 0, 0, 2, 0, grey(64), grey(127)},
        {0, 0, 0, 2, 0, grey(128), grey(180)},
        {0, 0, 40, 1, 0, Px(255, 200, 100, 50), Px(255, 249, 83, 0)},
        {0, 0, 0, 1, 0, Px(255, 255, 0, 0), Px(255, 254, 0, 0)},
        {0, 0, -100, 1, 0, Px(255, 255, 0, 0), Px(255, 127, 127, 127)},
        {100, 0, 0, 1, 0, grey(0), grey(254)},
        {0, 50, 0, 1, 0, grey(127), grey(0)},
        {0, 50, 0, 1, 0, grey(128), grey(255)},
        {0, 0, 0, 1, 120, Px(255, 255, 0, 0), Px(255, 0, 254, 0)},
        {0, 0, 0, 1, -720, Px(255, 255, 0, 0), Px(255, 254, 0, 0)},
        {0, 0, 100, 1, 90, grey(77), grey(77)},
        // Values that are not numbers take the reset values.
        {kNaN, kNaN, kNaN, kNaN, kNaN, grey(77), grey(77)},
        {0, 0, 0, 1, 0, 0, 0},
    };
    for (auto const& c : cases) {
        set(c.b, c.c, c.s, c.g, c.h);
        EXPECT_EQ(RenderOne(adjust, c.in), c.out) << c.b << " " << c.c << " " << c.s << " " << c.g << " " << c.h;
    }
    // Negative contrast narrows the range to about its middle third.
    unsigned char table[256];
    // The arguments are brightness, contrast and gamma; saturation has a table of its own and is
    // not among them. The expected ends are a third and two thirds of 255, with two steps of slack
    // for rounding.
    cFSFColorAdjust::BuildToneTable(0, -100, 1, table);
    EXPECT_NEAR(table[0], 85, 2);
    EXPECT_NEAR(table[255], 170, 2);
    // A partly transparent pixel keeps its alpha and stays premultiplied.
    set(30, 20, 30, 1.5, 45);
    // No exact bytes are wanted here, just the invariant: whatever the tone, saturation and hue
    // steps do, the final premultiply must leave no colour above the alpha of 100.
    Pixel const out = RenderOne(adjust, Px(100, 80, 20, 50));
    EXPECT_EQ(nPixel::Alpha(out), 100u);
    EXPECT_LE(std::max({nPixel::Red(out), nPixel::Green(out), nPixel::Blue(out)}), 100u);
}

TEST(ColourFilters, ColourAdjustRunsGiveTheBytesOfTheOnePixelSteps)
{
    // Every colour of a lattice through both ends and the middle, and an odd
    // count so that the run ends in single pixels.
    std::vector<Pixel> colours;
    // The steps 15, 17 and 5 all divide 255, so each channel reaches both 0 and 255. Alpha is an
    // arbitrary mix that may lie below the colours, which is fine because these passes work on
    // straight colours.
    for (unsigned r = 0; r < 256; r += 15)
        for (unsigned g = 0; g < 256; g += 17)
            for (unsigned b = 0; b < 256; b += 5)
                colours.push_back(Px((r + g + b) & 0xFF, r, g, b));
    // Near-greys, where the channels differ by one or two steps and the hue is most sensitive to
    // rounding. The values stop at 1 and 254 so that v - 1 and v + 1 stay within a byte.
    for (unsigned v : {1u, 127u, 128u, 254u})
        colours.push_back(Px(255, v, v - 1, v + 1));
    colours.push_back(0);
    // The lattice holds 18 * 16 * 52 = 14976 colours, and the five extra make 14981, which leaves
    // one over after groups of four. This line adds nothing with the present steps and keeps the
    // remainder if they change.
    if (colours.size() % 4 == 0)
        colours.push_back(Px(9, 200, 7, 31));
    // The angles include a full turn, a huge one and one close to zero, so that reducing the angle
    // is tested as well as the turn itself.
    struct {
        double saturation;
        float degrees;
    } const cases[] = {{0, 0}, {0, 30}, {40, 0}, {-100, 200}, {100, -75.5f}, {-13, 360}, {55, 1e9f}, {7, 1e-3f}};
    nRowIsa::eLevel const was = nRowIsa::Level();
    for (nRowIsa::eLevel level : {nRowIsa::kSSE2, nRowIsa::kAVX2}) {
        // SetLevel returns false when a level cannot be selected, and that level is then skipped
        // without counting as a failure.
        if (!nRowIsa::SetLevel(level))
            continue;
        for (auto const& c : cases) {
            unsigned char table[256];
            cFSFColorAdjust::BuildSaturationTable(c.saturation, table);
            std::vector<Pixel> want = colours, got = colours;
            // The reference takes two passes, saturation by table and then hue. The joined form
            // beneath gets the same saturation as an addend and does both in one pass, and must
            // match it byte for byte, alpha included.
            cFSFColorAdjust::DoSaturationLUT(want.data(), int(want.size()), table);
            cFSFColorAdjust::DoHueRotation(want.data(), int(want.size()), c.degrees);
            cFSFColorAdjust::DoSaturationAndHue(got.data(), int(got.size()),
                                                cFSFColorAdjust::SaturationAddend(c.saturation), c.degrees);
            ASSERT_EQ(got, want) << level << ": " << c.saturation << " " << c.degrees;
        }
    }
    (void)nRowIsa::SetLevel(was); // back to the level in use before
}

// The plain per-pixel rule of Colour adjust: unmultiply, tone table,
// saturation table, hue turn, premultiply, one pixel at a time.
std::vector<Pixel> PlainAdjust(std::vector<Pixel> pixels, double b, double c, double s, double g, double h)
{
    // The pixels come in by value, so the caller's vector stays as it was and can be handed to the
    // filter afterwards.
    unsigned char tone[256], saturation[256];
    cFSFColorAdjust::BuildToneTable(b, c, g, tone);
    cFSFColorAdjust::BuildSaturationTable(s, saturation);
    int const n = int(pixels.size());
    // Source and destination are the same array. The tables must see straight colours: with
    // premultiplied ones, the same colour at two alphas would land on different table entries.
    UnmultiplyRGBA(pixels.data(), pixels.data(), n);
    cFSFColorAdjust::DoRGBLUT(pixels.data(), n, tone);
    cFSFColorAdjust::DoSaturationLUT(pixels.data(), n, saturation);
    // An angle that is infinite or not a number becomes no turn. The narrowing to float matters
    // too, since the rotation takes a float and the reference must use the same angle.
    cFSFColorAdjust::DoHueRotation(pixels.data(), n, float(std::isfinite(h) ? h : 0.0));
    // This comes last, so that alpha scales the finished colours and the result is premultiplied
    // again like the blocks the filter writes.
    PremultiplyRGBA(pixels.data(), pixels.data(), n);
    return pixels;
}

// Colour adjust at the values, rendering the pixels (rows of w) into a new
// block and in place, gives the bytes wanted.
void ExpectAdjustGives(cFSFColorAdjust& adjust, std::vector<Pixel> const& pixels, int w,
                       std::vector<Pixel> const& want)
{
    // The number of pixels must be a multiple of w. Otherwise the height rounds down and the copy
    // below would write past the end of the block.
    int const h = int(pixels.size()) / w;
    RGBABlock src(w, h, false), dst(w, h, false);
    std::copy(pixels.begin(), pixels.end(), src.pixels);
    // The two-block form runs first because it must leave src untouched: the in-place render
    // afterwards starts from the same pixels and would fail if they had changed.
    adjust.Render(&src, &dst, Context(w, h));
    ASSERT_TRUE(std::equal(want.begin(), want.end(), dst.pixels));
    adjust.Render(&src, Context(w, h));
    ASSERT_TRUE(std::equal(want.begin(), want.end(), src.pixels));
}

void SetAdjust(cFSFColorAdjust& adjust, double b, double c, double s, double g, double h)
{
    adjust.brightness->Value(b);
    adjust.contrast->Value(c);
    adjust.saturation->Value(s);
    adjust.gamma->Value(g);
    adjust.hue->Value(h);
}

TEST(ColourFilters, ColourAdjustGivesThePlainRulesBytesAtEveryLevel)
{
    // Every opaque colour at the preview's values; a lattice of alphas and
    // colours (some above their alpha, as a damaged frame may hold) at others.
    constexpr int kSide = 4096;
    // 4096 * 4096 is 2 to the power 24, exactly one pixel for each 24-bit colour. The index
    // shifted up by eight fills the three colour bytes, and alpha sits in the low byte.
    std::vector<Pixel> opaque(std::size_t(kSide) * kSide);
    for (std::size_t i = 0; i < opaque.size(); ++i)
        opaque[i] = Pixel(i) << 8 | 0xFFu;
    std::vector<Pixel> lattice;
    for (unsigned a = 0; a < 256; ++a)
        for (unsigned r = 0; r < 256; r += 15)
            for (unsigned g = 1; g < 256; g += 23)
                for (unsigned b = 2; b < 256; b += 19)
                    lattice.push_back(Px(a, r, g, b));
    // The block is built from whole rows of 4096. The present steps give 256 * 18 * 12 * 14 =
    // 774144 pixels, exactly 189 rows, so the padding takes effect only if the lattice is changed.
    while (lattice.size() % 4096 != 0)
        lattice.push_back(Px(77, 3, 200, 64));
    // Cases point at the pixel sets and do not copy them, because the opaque set is very large.
    // Both vectors live until the end of the test.
    struct cCase {
        std::vector<Pixel> const* pixels;
        double b, c, s, g, h;
    } const cases[] = {
        {&opaque, 8, 15, 25, 1.2, 15},          {&lattice, 8, 15, 25, 1.2, 15},       {&lattice, 0, 0, 0, 1, 0},
        {&lattice, -30, -40, -60, 0.5, -200},   {&lattice, 100, 100, 100, 5, 359.9}, {&lattice, 0, 0, 40, 1, 0},
        {&lattice, 20, 0, 0, 1, 90},            {&lattice, -100, 60, -100, 0.05, 1e9},
    };
    // One filter object serves all the cases, so anything it kept from earlier parameter values
    // would show as wrong bytes in a later case.
    cFSFColorAdjust adjust(nullptr);
    // The row level and the wide-vector switch are settings shared by the whole process. Both are
    // remembered here so that tests running later find them as they were.
    nRowIsa::eLevel const was = nRowIsa::Level();
    bool const wide = nWideVectors::Enabled();
    for (cCase const& c : cases) {
        std::vector<Pixel> const want = PlainAdjust(*c.pixels, c.b, c.c, c.s, c.g, c.h);
        SetAdjust(adjust, c.b, c.c, c.s, c.g, c.h);
        int const h = int(c.pixels->size() / 4096);
        // The source block is filled once per case and read by every level; the two-block render
        // leaves it alone.
        RGBABlock src(4096, h, false), dst(4096, h, false);
        std::copy(c.pixels->begin(), c.pixels->end(), src.pixels);
        for (nRowIsa::eLevel level : {nRowIsa::kPlain, nRowIsa::kSSE2, nRowIsa::kAVX2})
            for (bool w : {false, true}) {
                // The plain level is the rule itself; every opaque colour goes through the vector forms.
                bool const all = c.pixels == &opaque;
                // SetLevel both asks for the level and switches to it, so it has to be evaluated
                // before Render. Wide vectors are tried just together with AVX2, and the lower
                // levels run once with them off.
                if ((all && level == nRowIsa::kPlain) || !nRowIsa::SetLevel(level) || (w && level != nRowIsa::kAVX2))
                    continue;
                nWideVectors::SetEnabled(w);
                SCOPED_TRACE(testing::Message() << "level " << level << (w ? " wide: " : ": ") << c.b << " " << c.c
                                                << " " << c.s << " " << c.g << " " << c.h);
                adjust.Render(&src, &dst, Context(4096, h));
                ASSERT_TRUE(std::equal(want.begin(), want.end(), dst.pixels));
                if (all)
                    continue;
                // In place too.
                RGBABlock same(4096, h, false);
                std::copy(c.pixels->begin(), c.pixels->end(), same.pixels);
                adjust.Render(&same, Context(4096, h));
                ASSERT_TRUE(std::equal(want.begin(), want.end(), same.pixels));
            }
    }
    (void)nRowIsa::SetLevel(was); // back to the level in use before
    nWideVectors::SetEnabled(wide);
}

TEST(ColourFilters, ColourAdjustOneColourGroupsGiveThePlainRulesBytes)
{
    // Runs of one straight colour (sixteen pixels and more, some lanes clear,
    // one alpha a run) from a palette larger than the table of such colours,
    // broken now and then by a pixel of another colour; rows of a width that
    // leaves a short last group, so that runs start at every lane.
    constexpr int kW = 1021, kH = 64;
    std::mt19937 rng(107);
    std::vector<Pixel> palette(3000);
    // The low byte is cleared because it is alpha's place. A palette entry is a straight colour,
    // and alpha is chosen separately for each run.
    for (Pixel& c : palette)
        c = Pixel(rng()) & 0xFFFFFF00u;
    std::vector<Pixel> pixels;
    while (pixels.size() < std::size_t(kW) * kH) {
        // One draw in four comes from the first 40 entries, so those colours return often, while
        // the rest spread over all 3000 and push earlier colours out of the table.
        Pixel const colour = palette[rng() % (rng() % 4 == 0 ? 40 : palette.size())];
        unsigned const alphas[] = {255, 255, 255, 1, 77, 128, 254};
        unsigned const a = alphas[rng() % 7];
        // Runs are 16 to 55 pixels long. Since they start wherever the last one ended, their
        // boundaries move across the groups.
        std::size_t const run = 16 + rng() % 40;
        for (std::size_t i = 0; i < run; ++i) {
            // About one pixel in 64 is cleared and another one in 64 takes a foreign colour. The
            // first should leave a group of one colour intact, while the second breaks it and
            // forces the general path.
            unsigned const lane = rng() % 64;
            Pixel p = Px(a, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF, colour >> 24);
            if (lane == 0)
                p = 0;
            else if (lane == 1)
                p = Px(a, 200, 10, 90);
            pixels.push_back(p);
        }
    }
    // The last run usually overshoots. Cutting to exactly kW * kH satisfies the whole-row
    // condition of ExpectAdjustGives.
    pixels.resize(std::size_t(kW) * kH);
    // Up to here the pixels hold straight colours. Within a run alpha is constant, so
    // premultiplying gives equal bytes and unmultiplying them yields one colour again; mixed
    // alphas would round to different colours.
    PremultiplyRGBA(pixels.data(), pixels.data(), int(pixels.size()));
    struct cCase {
        double b, c, s, g, h;
    } const cases[] = {{8, 15, 25, 1.2, 15}, {0, 0, 0, 1, 0}, {-30, -40, -60, 0.5, -200}, {0, 0, 100, 1, 90}};
    cFSFColorAdjust adjust(nullptr);
    nRowIsa::eLevel const was = nRowIsa::Level();
    bool const wide = nWideVectors::Enabled();
    for (cCase const& c : cases) {
        // Computed once per case, outside the loops over levels, so that every level is held to
        // the same reference bytes.
        std::vector<Pixel> const want = PlainAdjust(pixels, c.b, c.c, c.s, c.g, c.h);
        SetAdjust(adjust, c.b, c.c, c.s, c.g, c.h);
        for (nRowIsa::eLevel level : {nRowIsa::kSSE2, nRowIsa::kAVX2})
            for (bool w : {false, true}) {
                if (!nRowIsa::SetLevel(level) || (w && level != nRowIsa::kAVX2))
                    continue;
                nWideVectors::SetEnabled(w);
                SCOPED_TRACE(testing::Message() << "level " << level << (w ? " wide: " : ": ") << c.b << " " << c.c
                                                << " " << c.s << " " << c.g << " " << c.h);
                // A fatal check inside the helper returns from the helper alone. This wrapper ends
                // the test as well, so that the remaining levels do not run on after a mismatch.
                ASSERT_NO_FATAL_FAILURE(ExpectAdjustGives(adjust, pixels, kW, want));
            }
    }
    (void)nRowIsa::SetLevel(was); // back to the level in use before
    nWideVectors::SetEnabled(wide);
}

TEST(ColourFilters, ColourAdjustGroupsOfColoursMetBeforeGiveThePlainRulesBytes)
{
    // Stretches of pixels of a few straight colours mixed in every group,
    // colours of a palette larger than the memo (so that its entries are
    // overwritten), and colours met once, each pixel of its own alpha or clear;
    // rows of a width that leaves a short last group.
    constexpr int kW = 1021, kH = 48;
    std::mt19937 rng(211);
    // Six colours are quickly all known, so whole groups can be answered from memory. Twenty
    // thousand keep replacing each other's entries, which tests that a replaced entry is not taken
    // for the colour it held before.
    std::vector<Pixel> few(6), many(20000);
    for (Pixel& c : few)
        c = Pixel(rng()) & 0xFFFFFF00u;
    for (Pixel& c : many)
        c = Pixel(rng()) & 0xFFFFFF00u;
    std::vector<Pixel> pixels(std::size_t(kW) * kH);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        // Stretches of 600 pixels take turns: pixels 0 to 599 use the few colours, 600 to 1199 the
        // many, and 1200 to 1799 a new random colour each. Then the cycle starts again.
        std::size_t const stretch = i / 600 % 3;
        Pixel const c = stretch == 0 ? few[rng() % few.size()] : stretch == 1 ? many[rng() % many.size()] : Pixel(rng());
        unsigned const alphas[] = {0, 255, 255, 255, 1, 90, 200};
        // In every other cycle the few-colour stretch is fully opaque, for example pixels 0 to
        // 599, while 1800 to 2399 mix alphas. Groups of known colours are thus met both with and
        // without partly clear pixels.
        unsigned const a = stretch == 0 && i / 1800 % 2 == 0 ? 255 : alphas[rng() % 7];
        // Alpha is set from the draw above, so the low byte that a fully random colour brings
        // along is ignored.
        pixels[i] = Px(a, (c >> 8) & 0xFF, (c >> 16) & 0xFF, c >> 24);
    }
    PremultiplyRGBA(pixels.data(), pixels.data(), int(pixels.size()));
    struct cCase {
        double b, c, s, g, h;
    } const cases[] = {{8, 15, 25, 1.2, 15}, {-30, -40, -60, 0.5, -200}};
    cFSFColorAdjust adjust(nullptr);
    nRowIsa::eLevel const was = nRowIsa::Level();
    bool const wide = nWideVectors::Enabled();
    for (cCase const& c : cases) {
        std::vector<Pixel> const want = PlainAdjust(pixels, c.b, c.c, c.s, c.g, c.h);
        SetAdjust(adjust, c.b, c.c, c.s, c.g, c.h);
        for (bool w : {false, true}) {
            // Only the AVX2 level is compared here. Where it cannot be selected, both turns of the
            // loop are skipped.
            if (!nRowIsa::SetLevel(nRowIsa::kAVX2))
                continue;
            nWideVectors::SetEnabled(w);
            SCOPED_TRACE(testing::Message() << (w ? "wide: " : ": ") << c.b << " " << c.c << " " << c.s << " " << c.g
                                            << " " << c.h);
            ASSERT_NO_FATAL_FAILURE(ExpectAdjustGives(adjust, pixels, kW, want));
        }
    }
    (void)nRowIsa::SetLevel(was); // back to the level in use before
    nWideVectors::SetEnabled(wide);
}

// An entry is forgotten at the next Clear and stays so however many follow,
// past the point where the stamps start again; a place never filled (black's
// here) holds nothing, whatever the stamp.
TEST(ColourFilters, AdjustMemoForgetsItsColoursAtEveryClear)
{
    auto memo = std::make_unique<cAdjustMemo>();
    memo->Clear();
    // Black is zero, the colour that a blank entry could most easily be mistaken for, which makes
    // it the one to watch in a place that was never filled.
    Pixel const kept = 0x123456, black = 0;
    int const slot = cAdjustMemo::Slot(kept), blackSlot = cAdjustMemo::Slot(black);
    // The two colours must not share a place. Keeping the first would otherwise fill black's
    // place, and the checks on an untouched entry would prove nothing.
    ASSERT_NE(slot, blackSlot);
    ASSERT_FALSE(memo->Holds(blackSlot, black));
    memo->Keep(slot, kept, 0x445566);
    ASSERT_TRUE(memo->Holds(slot, kept));
    // After the first Clear the old entry is not written again, so its stale contents stay in
    // place for all 600 turns and must be rejected each time.
    for (int i = 0; i < 600; ++i) {
        memo->Clear();
        ASSERT_FALSE(memo->Holds(slot, kept)) << i;
        ASSERT_FALSE(memo->Holds(blackSlot, black)) << i;
        // Multiplying by an odd number modulo 2 to the power 24 gives no repeats, so each turn
        // brings a new, nonzero colour. The mask is needed near the end: 600 * 40503 is larger
        // than 24 bits can hold.
        Pixel const other = Pixel(i + 1) * 40503u & 0xFFFFFFu;
        int const otherSlot = cAdjustMemo::Slot(other);
        // A colour that falls on either watched place is passed over. Keeping it would overwrite
        // the stale entry or fill the blank one.
        if (otherSlot == slot || otherSlot == blackSlot)
            continue;
        memo->Keep(otherSlot, other, 0);
        ASSERT_TRUE(memo->Holds(otherSlot, other));
    }
    // Black can be kept like any other colour, so its earlier absence came from the place being
    // unfilled and not from zero being refused.
    memo->Keep(blackSlot, black, 0x10203000u);
    ASSERT_TRUE(memo->Holds(blackSlot, black));
    ASSERT_EQ(memo->entry[blackSlot].value, 0x10203000u);
}

namespace {

// A linear curve of two points.
void Line(cParameterProfile* p, double y0, double y1)
{
    // The edit is made on a copy, and the parameter changes once, when the finished curve is
    // handed back. The curve must already have points 0 and 1, as a reset one does; no point is
    // added here.
    cProfile curve(p->Value().Name());
    curve = p->Value();
    curve.Point(0, cPoint2D(0.0, y0));
    curve.Point(1, cPoint2D(1.0, y1));
    p->Value(curve);
}

} // namespace

TEST(ColourFilters, CurvesRemapChannelsThroughTheirTables)
{
    cFSFCurves curves(nullptr);
    // Reset curves keep opaque pixels.
    EXPECT_EQ(RenderOne(curves, Px(255, 3, 128, 254)), Px(255, 3, 128, 254));

    // Index 0 is red, 1 green and 3 alpha. Halving the curve takes 200 to 100 and 255 to 127, the
    // half being cut off, while green and blue pass through unchanged.
    Line(curves.rgba[0], 0.0, 0.5);
    auto block = Row({Px(255, 200, 7, 9), Px(255, 255, 7, 9)});
    curves.Render(block.get(), Context(2, 1));
    EXPECT_EQ(block->pixels[0], Px(255, 100, 7, 9));
    EXPECT_EQ(block->pixels[1], Px(255, 127, 7, 9));

    // The curve now starts a quarter of the way up, which is 64 steps, and rises with slope 0.75.
    // Input 0 gives 64, and input 100 gives 64 + 75 = 139.
    Line(curves.rgba[0], 0.25, 1.0);
    EXPECT_EQ(RenderOne(curves, Px(255, 0, 0, 0)), Px(255, 64, 0, 0));
    EXPECT_EQ(RenderOne(curves, Px(255, 100, 0, 0)), Px(255, 139, 0, 0));

    // Inverted green, alpha lowered to nothing.
    Line(curves.rgba[0], 0.0, 1.0);
    // Red was put back on the straight line just before, so the inverted green curve acts alone.
    Line(curves.rgba[1], 1.0, 0.0);
    EXPECT_EQ(RenderOne(curves, Px(255, 0, 0, 0)), Px(255, 0, 254, 0)); // up to the tables' truncation
    Line(curves.rgba[3], 0.0, 0.0);
    // With alpha at 0 a premultiplied pixel has no colour left either, so the whole value must be
    // zero, not just its alpha byte.
    EXPECT_EQ(RenderOne(curves, Px(255, 10, 20, 30)), 0u);

    // Reset puts every curve back and keeps the chosen set.
    curves.mode->Value(cFSFCurves::eHSL);
    curves.ResetAllValues();
    EXPECT_EQ(curves.mode->Value(), cFSFCurves::eHSL);
    // These are the two curves still bent at this point, both ending at 0. An end point of 1
    // therefore shows that the reset reached them.
    for (cParameterProfile* p : {curves.rgba[1], curves.rgba[3]}) {
        ASSERT_EQ(p->Value().Count(), 2);
        EXPECT_EQ(p->Value().Point(1).y, 1.0);
    }
}

TEST(ColourFilters, CurvesOnHueSaturationAndLightness)
{
    cFSFCurves curves(nullptr);
    curves.mode->Value(cFSFCurves::eHSL);
    // Reset curves: a grey stays grey, a colour moves at most a step or two.
    EXPECT_EQ(RenderOne(curves, Px(255, 128, 128, 128)), Px(255, 128, 128, 128));
    // The trip to hue, saturation and lightness and back rounds at several places, so a coloured
    // pixel is compared with a tolerance where the grey is compared exactly.
    Pixel const blue = RenderOne(curves, Px(255, 20, 60, 200));
    EXPECT_NEAR(nPixel::Red(blue), 20, 3);
    EXPECT_NEAR(nPixel::Green(blue), 60, 3);
    EXPECT_NEAR(nPixel::Blue(blue), 200, 3);

    // Full saturation everywhere: a grey pixel has no hue and takes hue 0, red.
    Line(curves.hsl[1], 1.0, 1.0);
    // Grey 100 at full saturation keeps its lightness, which for pure red means about 200 in red
    // and 0 in the others. The limits leave room for rounding.
    Pixel const grey = RenderOne(curves, Px(255, 100, 100, 100));
    EXPECT_GT(nPixel::Red(grey), 150u);
    EXPECT_LT(nPixel::Green(grey), 10u);
    EXPECT_LT(nPixel::Blue(grey), 10u);

    // The mode travels through save and load.
    cFileConfig config;
    ASSERT_TRUE(curves.Save(&config, cFileSystemPath(), cWString(L"C")));
    cFSFCurves loaded(nullptr);
    // The prefix has to be the one used for saving, because the entries are found by it. A new
    // filter does the loading, so the values checked below cannot be left over from earlier
    // settings.
    ASSERT_TRUE(loaded.Load(&config, cFileSystemPath(), cWString(L"C")));
    EXPECT_EQ(loaded.mode->Value(), cFSFCurves::eHSL);
    EXPECT_EQ(loaded.hsl[1]->Value().Point(0).y, 1.0);
}

TEST(ColourFilters, LookUpTablePassKeepsChannelsApart)
{
    // Entries are int, so a table can hold values wider than a byte. The last one adds 256
    // throughout: alpha 1 looks up 257 and must come out as 1, with nothing carried into a
    // neighbouring channel.
    int identity[256], full[256], wrap[256];
    for (int i = 0; i < 256; ++i) {
        identity[i] = i;
        full[i] = 255;
        wrap[i] = 256 + i;
    }
    auto block = Row({Px(1, 2, 3, 4), Px(200, 100, 50, 0)});
    // The tables are passed as red, green, blue, alpha. Only red gets the constant 255, so any
    // swap of channels would be visible in the result.
    cRenderLUT(block.get(), full, identity, identity, wrap);
    EXPECT_EQ(block->pixels[0], Px(1, 255, 3, 4));
    EXPECT_EQ(block->pixels[1], Px(200, 255, 50, 0));
    // A block three rows high but without width has no pixels to touch. No result is checked; the
    // call just has to return.
    RGBABlock empty(0, 3, true);
    cRenderLUT(&empty, full, full, full, full);
}

namespace {

void ExpectEntries(int const* table, std::vector<std::pair<int, int>> const& entries, char const* what)
{
    // Non-fatal checks, so one run lists every wrong entry of a table. An empty list checks
    // nothing, and some slider cases use that for channels they leave out.
    for (auto const& [in, out] : entries)
        EXPECT_EQ(table[in], out) << what << " " << in;
}

// 0 and 255 kept, every entry its index or one below (the composed curves land
// a hair under), the listed entries one below.
void ExpectNearIdentity(int const* table, std::vector<int> const& below, char const* what)
{
    // The ends are held exactly, since black and white must not drift, while the middle may sit
    // one lower. The listed indices pin the rounding itself, so reordering the arithmetic can fail
    // here even when the curve looks the same.
    EXPECT_EQ(table[0], 0) << what;
    EXPECT_EQ(table[255], 255) << what;
    for (int i = 0; i < 256; ++i)
        EXPECT_TRUE(table[i] == i || table[i] == i - 1) << what << " " << i;
    for (int i : below)
        EXPECT_EQ(table[i], i - 1) << what << " " << i;
}

} // namespace

TEST(ColourFilters, LevelsFoldTheirCurvesIntoTables)
{
    cFSFHistogram levels(nullptr);
    int t[4][256];
    levels.BuildTables(t);
    for (int c = 0; c < 4; ++c)
        ExpectNearIdentity(t[c], {12, 18, 24, 33, 37, 41}, "default");

    // The middle point maps 64 to 128 with straight pieces on either side. Below it values double,
    // so 32 gives 64. Above it, 128 gives 128 + 64 * 127 / 191, about 170.6, cut to 170.
    cHistogram h;
    h.src[1] = 64;
    h.dst[1] = 128;
    levels.levels[0][1]->Value(h);
    levels.BuildTables(t);
    ExpectEntries(t[0], {{0, 0}, {32, 64}, {64, 128}, {128, 170}, {192, 213}, {255, 255}}, "red");
    EXPECT_EQ(t[1][64], 64);
    // The same filter is used for the next set, so red has to go back to its default first.
    // Otherwise the luminance curve would be combined with it.
    levels.ResetAllValues();

    cHistogram two;
    two.Mode(cHistogram::eTwoPoints);
    two.src[1] = 200;
    two.dst[1] = 100;
    // The first index is the tonal range and the second the channel. Channel 0 is luminance, which
    // reaches red, green and blue but not alpha.
    levels.levels[0][0]->Value(two);
    levels.BuildTables(t);
    // Entries up to 200 are halved. Above that the table still has to arrive at 255, so it climbs
    // from 100 within 55 steps: 228 gives 100 + 28 * 155 / 55, about 178.9, cut to 178.
    for (int c = 0; c < 3; ++c)
        ExpectEntries(t[c], {{0, 0}, {100, 50}, {200, 100}, {228, 178}, {255, 255}}, "luma");
    ExpectNearIdentity(t[3], {12, 18, 24, 33, 37, 41}, "alpha");
    levels.ResetAllValues();

    two.src[1] = 255;
    two.dst[1] = 1;
    // Range 1 acts on the dark end. Its curve pulls values almost to zero, but its weight fades
    // with rising brightness: 32 drops to 5, 96 only to 81, and from 128 on the entries stay as
    // they are.
    levels.levels[1][1]->Value(two);
    levels.BuildTables(t);
    ExpectEntries(t[0], {{0, 0}, {32, 5}, {64, 32}, {96, 81}, {127, 126}, {128, 128}, {160, 160}, {255, 255}},
                  "shadows");
    ExpectNearIdentity(t[1], {12, 18, 24, 33, 37, 41}, "green");

    // A point count outside 2 .. 4 (a damaged value) counts as the default three points.
    levels.ResetAllValues();
    cHistogram damaged;
    damaged.mode = cHistogram::eHistogramMode(9);
    // The bad mode is written straight into the stored value, without going through the Mode
    // setter used for the two-point case above.
    levels.levels[0][0]->ValuePtr()->mode = damaged.mode;
    levels.BuildTables(t);
    ExpectNearIdentity(t[0], {12, 18, 24, 33, 37, 41}, "damaged");
}

TEST(ColourFilters, SlidersFoldTheirCurvesIntoTables)
{
    using S = cFSFCCorrect;
    // The first three fields index sliders[set][kind][slider]. For each channel the lists give
    // input and expected output, and an empty list leaves that channel unchecked. A full red
    // offset adds 63 and stops at 255, so 192 and 230 both give 255. Temperature lowers red,
    // raises blue and leaves green alone.
    struct {
        int set, kind, slider;
        double value;
        std::vector<std::pair<int, int>> red, green, blue, alpha;
    } const cases[] = {
        {0, S::eGain, S::eBlue, 1, {}, {}, {{64, 32}, {128, 128}, {192, 223}}, {}},
        {0, S::eOffset, S::eLuminance, 0.5, {{0, 31}}, {{100, 131}}, {{224, 255}}, {{0, 0}}},
        {0, S::eOffset, S::eRed, 1, {{0, 63}, {192, 255}, {230, 255}}, {{3, 3}}, {{3, 3}}, {{3, 3}}},
        {0, S::eContrast, S::eLuminance, -1, {{0, 63}, {255, 191}}, {{0, 63}, {255, 191}}, {{0, 63}, {255, 191}},
         {{255, 255}}},
        {0, S::eBias, S::eTemperature, 1, {{128, 64}}, {{128, 128}}, {{128, 191}}, {{128, 128}}},
        {0, S::eOffset, S::eMagenta, 1, {{128, 191}}, {{128, 64}}, {{128, 64}}, {}},
        {1, S::eOffset, S::eLuminance, -1, {{64, 32}, {96, 86}, {128, 128}, {192, 192}},
         {{64, 32}, {96, 86}, {128, 128}, {192, 192}}, {{64, 32}, {96, 86}, {128, 128}, {192, 192}},
         {{64, 64}, {96, 96}}},
        {0, S::eGain, S::eAlpha, 1, {{64, 64}}, {{64, 64}}, {{64, 64}}, {{64, 32}}},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.set * 100 + c.kind * 10 + c.slider);
        // A new filter for every case, so that exactly one slider is away from its default.
        cFSFCCorrect sliders(nullptr);
        sliders.sliders[c.set][c.kind][c.slider]->Value(c.value);
        int t[4][256];
        sliders.BuildTables(t);
        ExpectEntries(t[0], c.red, "red");
        ExpectEntries(t[1], c.green, "green");
        ExpectEntries(t[2], c.blue, "blue");
        ExpectEntries(t[3], c.alpha, "alpha");
    }

    cFSFCCorrect sliders(nullptr);
    int t[4][256];
    sliders.BuildTables(t);
    for (int c = 0; c < 4; ++c)
        ExpectNearIdentity(t[c], {1, 2, 5, 9, 10, 13}, "default");

    // Coinciding limits: the entry at the limit takes the weights of its neighbour,
    // so the table still climbs through it.
    sliders.sliders[1][S::eOffset][S::eLuminance]->Value(-1);
    // The first two limits both sit at entry 102, so the blend between them has no width and its
    // weight cannot be found by dividing by that width. The entries on both sides are compared to
    // catch a dip or a zero at that spot.
    sliders.range->Value(cSMHRange{102 / 255.0, 102 / 255.0, 0.6, 1.0});
    sliders.BuildTables(t);
    EXPECT_LE(t[0][101], t[0][102]);
    EXPECT_LE(t[0][102], t[0][103]);
    EXPECT_GT(t[0][102], 0);

    // Offsets of 0.5 luminance on a pixel: alpha 0 stays 0.
    sliders.ResetAllValues();
    sliders.sliders[0][S::eOffset][S::eLuminance]->Value(0.5);
    // The first pixel repeats entries known from the luminance offset case: 0 gives 31, 100 gives
    // 131 and 224 gives 255. The second starts fully clear, and only its alpha is checked.
    auto block = Row({Px(255, 0, 100, 224), 0});
    sliders.Render(block.get(), Context(2, 1));
    EXPECT_EQ(block->pixels[0], Px(255, 31, 131, 255));
    EXPECT_EQ(nPixel::Alpha(block->pixels[1]), 0u);
}

namespace {

// The hook lambdas below capture nothing, so what they record lives here: the posted callback,
// which the test calls by hand, and the number of registrations still open.
cFunctor0 gPosted;
int gRegistered = 0;

} // namespace

TEST(ColourFilters, LevelsRecountTheHistogramOnTheInterfaceThreadOnly)
{
    cProjectHooks const saved = GetProjectHooks();
    // A copy of the current hooks with two replaced, so everything else keeps working as before.
    // It is installed before the filter is built, because the filter registers its callback while
    // being constructed.
    cProjectHooks hooks = saved;
    hooks.aiRegisterPostEvent = [](cFunctor0 const& f) {
        gPosted = f;
        ++gRegistered;
        return 1;
    };
    hooks.aiUnregisterPostEvent = [](cFunctor0 const&) {
        --gRegistered;
        return 1;
    };
    SetProjectHooks(hooks);
    {
        // The inner scope makes the filter's destructor run before the final count is checked and
        // before the saved hooks return. Unregistering therefore still reaches the counting hook.
        cFSFHistogram levels(nullptr);
        ASSERT_EQ(gRegistered, 1);
        // The editor of the levels in view: which thread calls it, with what pixel.
        std::thread::id seenOn;
        Pixel seen = 0;
        cParameterHistogram* visible = levels.levels[0][0];
        struct cEditor {
            cParameterHistogram* p;
            std::thread::id* on;
            Pixel* pixel;
            void Update(cParameter::eUpdateGUIReason)
            {
                *on = std::this_thread::get_id();
                *pixel = p->Block() ? p->Block()->pixels[0] : 0;
            }
        } editor{visible, &seenOn, &seen};
        // The callback points at locals of this scope. It is reset before they go away, so the
        // filter cannot call into a dead editor while it is being destroyed.
        visible->SetUpdateGUICB(cFunctor1<cParameter::eUpdateGUIReason>(&editor, &cEditor::Update));

        RGBABlock block(2, 2, false);
        for (int i = 0; i < 4; ++i)
            block.pixels[i] = Px(255, 9, 8, 7);
        // The filter is given the pixels to count before Render, and the order matters: the editor
        // reads its block from what was handed over here.
        levels.BufferBeforeRender(&block);
        std::thread render([&] { levels.Render(&block, Context(2, 2)); });
        // Joining first means the render thread is finished when the recorded values are read, so
        // there is no race on them.
        render.join();
        EXPECT_EQ(seen, 0u); // not from the render thread
        // Stands in for the event loop calling the posted function. It runs on this thread, which
        // plays the interface thread, and only now does the editor see the pixel.
        gPosted();
        EXPECT_EQ(seenOn, std::this_thread::get_id());
        EXPECT_EQ(seen, Px(255, 9, 8, 7));

        // On the interface thread the editor is told at once.
        seen = 0;
        block.pixels[0] = Px(255, 1, 2, 3);
        // A different pixel from the first round, so an editor still holding the old block would
        // be noticed. No posted call is made this time; the update has to arrive within Render.
        levels.BufferBeforeRender(&block);
        levels.Render(&block, Context(2, 2));
        EXPECT_EQ(seen, Px(255, 1, 2, 3));
        visible->ResetUpdateGUICB();
    }
    // Back to zero means the destructor took back the one registration made by the constructor,
    // leaving no callback pointing to a deleted filter.
    EXPECT_EQ(gRegistered, 0);
    SetProjectHooks(saved);
}
