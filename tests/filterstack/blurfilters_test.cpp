// Cubic blur and Gaussian blur: their registration, values through a saved
// stack, and their pixels for whole frames and field by field.
#include "filterstack/filters/blur/cubicblur.h"
#include "filterstack/filters/blur/gaussianblur.h"
#include "filterstack/gui/filtertypes.h"
#include "filterstack/parameterdouble.h"
#include "filterstack/parameterinteger.h"
#include "project/himage.h"
#include "raster/cubicblur.h"
#include "raster/field.h"
#include "stackfixture.h"

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <vector>

using namespace nStackTest;

namespace nBlurFiltersTest {

std::vector<Pixel> PixelsOf(RGBABlock const& b)
{
    return std::vector<Pixel>(b.pixels, b.pixels + long(b.width) * b.height);
}

// Premultiplied noise, some of it transparent.
std::unique_ptr<RGBABlock> Noise(int w, int h, unsigned seed)
{
    // The same size and seed give the same block again, which the script test uses to get its
    // unblurred page back.
    auto block = std::make_unique<RGBABlock>(w, h, false);
    std::mt19937 rng(seed);
    for (int i = 0; i < w * h; ++i) {
        // About a quarter of the pixels are forced to alpha 0. The remainder by a + 1 then holds
        // each colour at or below its alpha.
        unsigned const a = rng() % 4 == 0 ? 0 : rng() % 256;
        block->pixels[i] = nPixel::Make(a, rng() % (a + 1), rng() % (a + 1), rng() % (a + 1));
    }
    return block;
}

std::vector<Pixel> Render(cFilter& filter, RGBABlock const& src, cRenderContext const& context)
{
    RGBABlock dst(src.width, src.height, false);
    // A pattern the sources are unlikely to hold, so a pixel the filter fails to write does not
    // pass for a copied or cleared one.
    dst.Fill(0x5a5a5a5au);
    filter.Render(&src, &dst, context);
    return PixelsOf(dst);
}

// What a field render gives: each field's rows from the whole frame rebuilt
// from that field and worked on by work(block, field).
std::vector<Pixel> ByFields(RGBABlock const& src, nField::eFieldOrder order,
                            std::function<void(RGBABlock*, nField::eFieldPosition)> const& work)
{
    RGBABlock dst(src.width, src.height, true), scratch(src.width, src.height, false);
    // Lower field first means the odd field is the earlier one. The two choices in the loop below
    // rest on this pairing.
    bool const lower = order == nField::kLowerFirst;
    for (nField::eFieldPosition field : {lower ? nField::kOddField : nField::kEvenField,
                                         lower ? nField::kEvenField : nField::kOddField}) {
        // Spreads one field over a full-height frame, so work sees no rows of the other field. The
        // copy back then writes only this field's rows, and the two passes together fill dst.
        nField::Copy(&src, field, &scratch, nField::kFrame);
        work(&scratch, field);
        nField::Copy(&scratch, nField::kFrame, &dst, field);
    }
    return PixelsOf(dst);
}

// What the registry is expected to hold for one filter: its name, its class and bin ids, and its
// type number.
struct cClassLine {
    char const* name;
    char const* classId;
    char const* binId;
    int type;
};

TEST(BlurFilters, RegisteredClassesKeepTheirValuesThroughASavedStack)
{
    cClassLine const lines[] = {
        {"CubicBlur", "329360f4-bc40-11d7-85d3-00105aafaaab", "32b7d010-bc40-11d7-97c2-00105aafaaab", 11},
        {"GaussianBlur", "32960854-bc40-11d7-95d8-00105aafaaab", "32bd8c08-bc40-11d7-9856-00105aafaaab", 2},
    };
    cStack stack(cWString(L"s"));
    for (cClassLine const& line : lines) {
        SCOPED_TRACE(line.name);
        // Looks the class up by type number, while the filter below is made from its class id;
        // both must lead to the same name.
        cRegisteredFilter const* typeLine = FilterTypeClass(line.type);
        ASSERT_NE(typeLine, nullptr);
        EXPECT_STREQ(typeLine->name, line.name);
        cFilter* f = cFilterRegistry::New(cAuid(line.classId, nullptr), cAuid(), &stack, nullptr);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->Name(), cWString(line.name, cWString::eDefault));
        EXPECT_TRUE(f->BinAUID() == cAuid(line.binId, nullptr));
        // Not in place, so these filters are rendered from a source into a separate destination,
        // as the Render helper does.
        EXPECT_FALSE(f->IsInPlace());
        // The order of adding fixes the indices used below: 0 is the cubic blur and 1 the
        // Gaussian.
        stack.AddFilter(f);
    }
    auto* cubic = dynamic_cast<cFSFCubicBlur*>(stack.Filter(0));
    auto* gauss = dynamic_cast<cFSFGaussianBlur*>(stack.Filter(1));
    ASSERT_TRUE(cubic && gauss);
    // Each value differs from its default, checked after the reset below, so one lost in saving or
    // loading cannot pass unnoticed.
    cubic->mode->Value(cFSFCubicBlur::eAlpha);
    cubic->radius->Value(17);
    gauss->horizontal->Value(3.5);
    gauss->vertical->Value(12.25);
    gauss->border->Value(cFastGauss2::kBorderWrap);

    cFileConfig config;
    ASSERT_TRUE(stack.Save(&config, cWString(L"Stack"), cWString()));
    cStack loaded(cWString(L"t"));
    // The section name has to match the one given to Save; the stack's own name, "t" here, plays
    // no part in finding it.
    ASSERT_TRUE(loaded.Load(&config, cWString(L"Stack"), cWString(), false));
    auto* cubic2 = dynamic_cast<cFSFCubicBlur*>(loaded.Filter(0));
    auto* gauss2 = dynamic_cast<cFSFGaussianBlur*>(loaded.Filter(1));
    ASSERT_TRUE(cubic2 && gauss2);
    EXPECT_EQ(cubic2->mode->Value(), cFSFCubicBlur::eAlpha);
    EXPECT_EQ(cubic2->radius->Value(), 17);
    EXPECT_DOUBLE_EQ(gauss2->horizontal->Value(), 3.5);
    EXPECT_DOUBLE_EQ(gauss2->vertical->Value(), 12.25);
    EXPECT_EQ(gauss2->border->Value(), cFastGauss2::kBorderWrap);

    // Reset gives the defaults of a new filter.
    cubic->ResetAllValues();
    gauss->ResetAllValues();
    EXPECT_EQ(cubic->mode->Value(), cFSFCubicBlur::eRGB);
    EXPECT_EQ(cubic->radius->Value(), 5);
    EXPECT_DOUBLE_EQ(gauss->horizontal->Value(), 5.0);
    EXPECT_DOUBLE_EQ(gauss->vertical->Value(), 5.0);
    EXPECT_EQ(gauss->border->Value(), cFastGauss2::kBorderZero);
    cubic->radius->Value(500);
    gauss->vertical->Value(-3);
    // Out-of-range values are clamped when set: 500 becomes the upper limit 200, and -3 becomes 0.
    EXPECT_EQ(cubic->radius->Value(), 200);
    EXPECT_DOUBLE_EQ(gauss->vertical->Value(), 0.0);
}

TEST(BlurFilters, CubicBlurWholeFrames)
{
    auto const src = Noise(17, 13, 3);
    cFSFCubicBlur cubic(nullptr);
    cRenderContext const context = Context(17, 13);

    // Radius 0, and a mode no list offers, copy the source.
    cubic.radius->Value(0);
    EXPECT_EQ(Render(cubic, *src, context), PixelsOf(*src));
    cubic.radius->Value(4);
    cubic.mode->Value(cFSFCubicBlur::eMode(7));
    EXPECT_EQ(Render(cubic, *src, context), PixelsOf(*src));

    for (auto mode : {cFSFCubicBlur::eRGB, cFSFCubicBlur::eAlpha}) {
        SCOPED_TRACE(int(mode));
        cubic.mode->Value(mode);
        RGBABlock want(*src);
        if (mode == cFSFCubicBlur::eRGB)
            RenderCubicBlurOnRGB(&want, 4);
        else
            RenderCubicBlurOnAlpha(&want, 4);
        // Makes sure the blur changes this noise at all; otherwise a filter that merely copied its
        // source would pass the next check.
        EXPECT_NE(PixelsOf(want), PixelsOf(*src));
        EXPECT_EQ(Render(cubic, *src, context), PixelsOf(want));
    }

    // The silhouette of an opaque frame is the frame; a lone opaque pixel vanishes.
    RGBABlock opaque(*src);
    // Alpha is the lowest byte of a pixel, so this makes every pixel opaque and leaves its colours
    // alone. The filter still has mode eAlpha and radius 4 from the last round of the loop, and
    // the checks from here on depend on that mode.
    for (int i = 0; i < 17 * 13; ++i)
        opaque.pixels[i] |= 0xffu;
    EXPECT_EQ(Render(cubic, opaque, context), PixelsOf(opaque));
    RGBABlock lone(5, 5, true);
    // Index 12 is 2 * 5 + 2, the centre of the 5 by 5 block, so clear pixels surround it on every
    // side.
    lone.pixels[12] = 0xff8040ffu;
    cubic.radius->Value(1);
    EXPECT_EQ(Render(cubic, lone, Context(5, 5)), std::vector<Pixel>(25, 0u));
}

// Keys: radius 1 at frame 10, 3 at frame 11; the second field reads frame 10.5.
TEST(BlurFilters, FieldsTakeTheSecondFieldsValuesHalfAFrameLater)
{
    auto const src = Noise(9, 12, 8);
    for (auto order : {nField::kLowerFirst, nField::kUpperFirst}) {
        SCOPED_TRACE(order);
        cRenderContext const context(9, 12, 25.0, 1.0, order, 0, 20, 10, 1.0, false);
        bool const lower = order == nField::kLowerFirst;
        nField::eFieldPosition const first = lower ? nField::kOddField : nField::kEvenField;

        cFSFCubicBlur cubic(nullptr);
        MoveTo(&cubic, 10);
        cubic.radius->Value(1);
        // Pressed while the time is still 10, so that 1 becomes the key there and the 3 set at
        // frame 11 adds a second key rather than replacing the value.
        cubic.radius->KeysStateKButton();
        MoveTo(&cubic, 11);
        cubic.radius->Value(3);
        cubic.RenderTime(10);
        std::vector<Pixel> const cubicOut = Render(cubic, *src, context);
        // Rendering leaves the filter at the second field's time, so this reads the radius that
        // field used. The test asks only that it is not 1, without fixing how an integer is
        // rounded between keys.
        int const late = cubic.radius->Value();
        EXPECT_NE(late, 1);
        EXPECT_EQ(cubicOut, ByFields(*src, order, [&](RGBABlock* b, nField::eFieldPosition f) {
                      RenderCubicBlurOnRGB(b, f == first ? 1 : late);
                  }));

        cFSFGaussianBlur gauss(nullptr);
        gauss.border->Value(cFastGauss2::kBorderExtend);
        MoveTo(&gauss, 10);
        gauss.horizontal->Value(1.0);
        gauss.horizontal->KeysStateKButton();
        MoveTo(&gauss, 11);
        gauss.horizontal->Value(4.0);
        gauss.RenderTime(10);
        std::vector<Pixel> const gaussOut = Render(gauss, *src, context);
        double const lateRadius = gauss.horizontal->Value();
        // Strictly between the two keys, so the second field took neither frame's own value.
        EXPECT_GT(lateRadius, 1.0);
        EXPECT_LT(lateRadius, 4.0);
        EXPECT_EQ(gaussOut, ByFields(*src, order, [&](RGBABlock* b, nField::eFieldPosition f) {
                      // The constructor does the blurring, so the object is not needed afterwards.
                      // Vertical was given no keys and stays at its default 5.0 in both fields.
                      cFastGauss2 blur(b, f == first ? 1.0 : lateRadius, 5.0, cFastGauss2::kBorderExtend);
                  }));
    }
}

TEST(BlurFilters, GaussianIsTheFastGaussOfACopy)
{
    auto const src = Noise(21, 15, 5);
    cFSFGaussianBlur gauss(nullptr);
    // wantRy is the vertical radius divided by the pixel aspect: 10 at aspect 2 gives 5, and 6 at
    // 0.5 gives 12. Aspects of 0 and NaN leave it at 6. The horizontal radius is not scaled.
    struct {
        double rx, ry, aspect, wantRy;
        cFastGauss2::eBorderMode border;
    } const cases[] = {
        {5, 5, 1, 5, cFastGauss2::kBorderZero},
        {0, 0, 1, 0, cFastGauss2::kBorderZero},
        {2.5, 7, 1, 7, cFastGauss2::kBorderExtend},
        {3, 10, 2, 5, cFastGauss2::kBorderWrap},
        {0, 6, 0.5, 12, cFastGauss2::kBorderExtend},
        {4, 6, 0, 6, cFastGauss2::kBorderZero}, // no pixel aspect: square pixels
        {4, 6, std::numeric_limits<double>::quiet_NaN(), 6, cFastGauss2::kBorderExtend},
        {4, 6, 1, 6, cFastGauss2::eBorderMode(9)}, // a damaged file's border: the reset one
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.rx << " " << c.ry << " aspect " << c.aspect << " border " << c.border);
        // One filter serves all the cases, so each must set all three values or it would inherit
        // those of the case before.
        gauss.horizontal->Value(c.rx);
        gauss.vertical->Value(c.ry);
        gauss.border->Value(c.border);
        cRenderContext const context(21, 15, 25.0, c.aspect, nField::kNoFieldOrder, 0, 0, 0, 1.0, false);
        RGBABlock want(*src);
        bool const known = c.border >= cFastGauss2::kBorderZero && c.border <= cFastGauss2::kBorderWrap;
        // Border value 9 lies outside the known range and is expected to act as kBorderZero.
        cFastGauss2 blur(&want, c.rx, c.wantRy, known ? c.border : cFastGauss2::kBorderZero);
        EXPECT_EQ(Render(gauss, *src, context), PixelsOf(want));
    }
    // Radii 0 copy the source.
    gauss.horizontal->Value(0);
    gauss.vertical->Value(0);
    EXPECT_EQ(Render(gauss, *src, Context(21, 15)), PixelsOf(*src));
}

TEST(BlurFilters, ScriptGaussianBlursThePageWithTheEdgeRepeated)
{
    auto page = Noise(14, 10, 12);
    RGBABlock want(*page);
    GaussianBlurMode(3.0, 2.0, &want, 1);
    // The script function works on the global page, so the test lends it a block. The old pointer
    // goes back straight after the call, before page is freed at the end of the test.
    RGBABlock* const kept = HImage.page;
    HImage.page = page.get();
    FaitQuorvelGBlur(3.0, 2.0);
    HImage.page = kept;
    EXPECT_EQ(PixelsOf(*page), PixelsOf(want));
    // The page was blurred in place, so the original is made again from its seed to show that
    // something changed.
    EXPECT_NE(PixelsOf(*page), PixelsOf(*Noise(14, 10, 12)));
}

} // namespace nBlurFiltersTest
