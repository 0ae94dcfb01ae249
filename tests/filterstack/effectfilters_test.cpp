// Posterize, Solarize, Print, AddBorder, ImageSource and ScanCleanup: their
// registration, their values through a saved stack, and their pixels.
#include "core/profile.h"
#include "core/widevectors.h"
#include "filterstack/filters/effects/addborder.h"
#include "filterstack/filters/effects/imagesourcefilter.h"
#include "filterstack/filters/effects/posterize.h"
#include "filterstack/filters/effects/print.h"
#include "filterstack/filters/effects/scancleanup.h"
#include "filterstack/filters/effects/solarize.h"
#include "filterstack/gui/filtertypes.h"
#include "blend/blendingmodes.h"
#include "filterstack/parameterbool.h"
#include "filterstack/parametercolor.h"
#include "filterstack/parameterdouble.h"
#include "filterstack/parameterenum.h"
#include "filterstack/parameterinteger.h"
#include "filterstack/parameterprofile.h"
#include "filterstack/parametersource.h"
#include "core/point2d.h"
#include "stackfixture.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <random>
#include <tuple>
#include <vector>

using namespace nStackTest;

namespace nEffectFiltersTest {

// Channels are taken as already premultiplied and are not adjusted here; some cases pass a colour
// above its alpha on purpose.
Pixel Px(unsigned a, unsigned r, unsigned g, unsigned b)
{
    return nPixel::Make(a, r, g, b);
}

// The block is exactly as wide as the list, so every pixel of it is written and none keeps its
// initial content.
std::unique_ptr<RGBABlock> Row(std::vector<Pixel> const& pixels)
{
    auto block = std::make_unique<RGBABlock>(int(pixels.size()), 1, false);
    for (size_t i = 0; i < pixels.size(); ++i)
        block->pixels[i] = pixels[i];
    return block;
}

// Returns a copy, so whole images can be compared with one == and a result outlives later renders
// into the same block. The product is widened to long before it is multiplied.
std::vector<Pixel> PixelsOf(RGBABlock const& b)
{
    return std::vector<Pixel>(b.pixels, b.pixels + long(b.width) * b.height);
}

// The pixels a two-block filter makes of a row.
std::vector<Pixel> RenderRow(cFilter& filter, std::vector<Pixel> const& in)
{
    auto src = Row(in);
    RGBABlock dst(src->width, 1, true);
    filter.Render(src.get(), &dst, Context(src->width, 1));
    return PixelsOf(dst);
}

// Every call saves under the same name, so the maps of two filters have comparable keys and can be
// checked with ==. A failed save is recorded as a test failure but does not stop the caller.
std::map<std::wstring, std::wstring> Saved(cFilter& f)
{
    cFileConfig config;
    EXPECT_TRUE(f.Save(&config, cFileSystemPath(), cWString(L"TMP")));
    return Entries(config);
}

// The two ids are kept as text and parsed into cAuid where they are compared; type is the number
// handed to FilterTypeClass.
struct cClassLine {
    char const* name;
    char const* classId;
    char const* binId;
    int type;
};

// The order matters: filters are added to the stack in this order, and the saved stack test later
// fetches AddBorder as Filter(3) and ScanCleanup as Filter(5). A row put in before them shifts
// both.
cClassLine const kClasses[] = {
    {"Posterize", "329df780-bc40-11d7-9cbd-00105aafaaab", "32ce2d24-bc40-11d7-8c28-00105aafaaab", 14},
    {"Solarize", "32a35496-bc40-11d7-8a32-00105aafaaab", "32d7c096-bc40-11d7-908f-00105aafaaab", 15},
    {"Print", "329fbe08-bc40-11d7-9155-00105aafaaab", "32d1a95e-bc40-11d7-88ec-00105aafaaab", 20},
    {"AddBorder", "336406c8-bc40-11d7-8099-00105aafaaab", "3364e444-bc40-11d7-9947-00105aafaaab", 70},
    {"ImageSource", "04523B64-2B9D-11D6-9FE7-00105AAFAAAB", "045368F4-2B9D-11D6-8260-00105AAFAAAB", 76},
    {"ScanCleanup", "044C3750-2B9D-11D6-9C40-00105AAFAAAB", "044D61AC-2B9D-11D6-8A01-00105AAFAAAB", 72},
};

// Gives every parameter of a filter of the six a value other than its default.
void ChangeValues(cFilter* f)
{
    // Each cast fails quietly for the other classes, so at most the matching block runs. Solarize
    // matches none and stays as it was, which the saved stack test allows for.
    if (auto* p = dynamic_cast<cFSFPosterize*>(f))
        p->levels->Value(9);
    if (auto* p = dynamic_cast<cFSFPrint*>(f)) {
        p->mode->Value(cFSFPrint::kAlpha);
        p->size->Value(7);
    }
    if (auto* p = dynamic_cast<cFSFAddBorder*>(f)) {
        p->colour->Value(Px(255, 10, 20, 30));
        p->width->Value(6.5);
        p->borderOnly->Value(true);
    }
    if (auto* p = dynamic_cast<cFSFImageSource*>(f)) {
        p->blending->Value(kBlendingMultiply);
        p->opacity->Value(40.0);
    }
    if (auto* p = dynamic_cast<cFSFScanCleanup*>(f)) {
        // A new profile has two points, so the inserted one makes three; the count is checked
        // again after loading.
        cProfile curve(cWString(L"c"));
        curve.InsertPoint(0.5, 0.2);
        p->curve->Value(curve);
    }
}


// One stack holds a changed filter of each class, is saved and loaded into a second stack, and the
// two are then compared filter by filter through their saved entries.
TEST(EffectFilters, RegisteredClassesKeepTheirValuesThroughASavedStack)
{
    cStack stack(cWString(L"s"));
    for (cClassLine const& line : kClasses) {
        SCOPED_TRACE(line.name);
        cAuid const classId(line.classId, nullptr);
        cRegisteredFilter const* typeLine = FilterTypeClass(line.type);
        // The pointer is read on the next line, so a missing type has to end the test here rather
        // than just be recorded.
        ASSERT_NE(typeLine, nullptr);
        EXPECT_STREQ(typeLine->name, line.name);
        cFilter* f = cFilterRegistry::New(classId, cAuid(), &stack, nullptr);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->Name(), cWString(line.name, cWString::eDefault));
        EXPECT_TRUE(f->BinAUID() == cAuid(line.binId, nullptr));
        std::unique_ptr<cFilter> clone(f->Clone());
        ASSERT_NE(clone, nullptr);
        auto const defaults = Saved(*clone);
        ChangeValues(f);
        stack.AddFilter(f);
    }
    cFileConfig config;
    ASSERT_TRUE(stack.Save(&config, cWString(L"Stack"), cWString()));
    cStack loaded(cWString(L"t"));
    ASSERT_TRUE(loaded.Load(&config, cWString(L"Stack"), cWString(), false));
    // Has to be fatal: the loop below indexes both stacks by the count of the first.
    ASSERT_EQ(loaded.FilterCount(), stack.FilterCount());
    for (int i = 0; i < stack.FilterCount(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(loaded.Filter(i)->ClassAUID() == stack.Filter(i)->ClassAUID());
        auto const before = Saved(*stack.Filter(i)), after = Saved(*loaded.Filter(i));
        EXPECT_EQ(after, before);
        // Clone gives a filter with default values, not a copy of the current ones. Its entries
        // must therefore differ from the loaded ones; otherwise the comparison above would also
        // pass if ChangeValues had changed nothing or the values were never written.
        std::unique_ptr<cFilter> fresh(stack.Filter(i)->Clone());
        if (!dynamic_cast<cFSFSolarize*>(fresh.get())) {
            EXPECT_NE(Saved(*fresh), after) << "values changed";
        }
    }
    // Equal entries only show that both stacks save alike, so a few values are also read back
    // through the typed parameters.
    auto* border = dynamic_cast<cFSFAddBorder*>(loaded.Filter(3));
    ASSERT_NE(border, nullptr);
    EXPECT_EQ(border->colour->Value(), Px(255, 10, 20, 30));
    EXPECT_DOUBLE_EQ(border->width->Value(), 6.5);
    EXPECT_TRUE(border->borderOnly->Value());
    auto* clean = dynamic_cast<cFSFScanCleanup*>(loaded.Filter(5));
    ASSERT_NE(clean, nullptr);
    EXPECT_EQ(clean->curve->Value().Count(), 3);
}

// A new filter and a reset one need not agree: the border colour starts black and resets to red,
// and Print starts as colour at size 0 and resets to black and white at size 5. Changing one set
// of values must not silently change the other.
TEST(EffectFilters, NewAndResetValues)
{
    cFSFAddBorder border(nullptr);
    EXPECT_EQ(border.colour->Value(), Px(255, 0, 0, 0));
    border.width->Value(9);
    border.ResetAllValues();
    EXPECT_EQ(border.colour->Value(), Px(255, 255, 0, 0));
    EXPECT_DOUBLE_EQ(border.width->Value(), 2.0);

    cFSFPrint print(nullptr);
    EXPECT_EQ(print.mode->Value(), cFSFPrint::kColour);
    EXPECT_EQ(print.size->Value(), 0);
    print.ResetAllValues();
    EXPECT_EQ(print.mode->Value(), cFSFPrint::kBlackAndWhite);
    EXPECT_EQ(print.size->Value(), 5);

    cFSFPosterize posterize(nullptr);
    EXPECT_EQ(posterize.levels->Value(), 5);
    // The parameter limits what it is given: 300 is stored as 255, the highest level count, and no
    // error is raised.
    posterize.levels->Value(300);
    EXPECT_EQ(posterize.levels->Value(), 255);
    posterize.ResetAllValues();
    EXPECT_EQ(posterize.levels->Value(), 5);

    cFSFScanCleanup clean(nullptr);
    // Turns a profile into plain pairs, so that the number, the order and the exact positions of
    // its points are compared at once.
    auto points = [](cProfile const& c) {
        std::vector<std::pair<double, double>> v;
        for (int i = 0; i < c.Count(); ++i)
            v.emplace_back(c.Point(i).x, c.Point(i).y);
        return v;
    };
    std::vector<std::pair<double, double>> const curve = {{0, 0}, {0.25, 0}, {0.75, 1}, {1, 1}};
    EXPECT_EQ(points(clean.curve->Value()), curve);
    // A new profile has only its two end points, so it differs from the four-point default and the
    // reset has something to undo.
    cProfile other(cWString(L"o"));
    clean.curve->Value(other);
    clean.ResetAllValues();
    EXPECT_EQ(points(clean.curve->Value()), curve);

    cFSFImageSource source(nullptr);
    source.opacity->Value(20);
    source.ResetAllValues();
    EXPECT_DOUBLE_EQ(source.opacity->Value(), 100.0);
    EXPECT_EQ(source.source->Value().Type(), cImageSource::kInput);
}

TEST(EffectFilters, PosterizeLevels)
{
    unsigned char table[256];
    // Input i falls in band i * 5 / 256, and band k gives k * 255 / 4, both truncated. So 51 is
    // still in band 0, 52 starts band 1 with 63 (from 63.75), and 205 starts band 4 with 255.
    cFSFPosterize::LevelTable(5, table);
    for (auto [from, to, value] : {std::tuple{0, 51, 0}, {52, 102, 63}, {103, 153, 127}, {154, 204, 191},
                                   {205, 255, 255}})
        for (int i = from; i <= to; ++i)
            ASSERT_EQ(table[i], value) << i;
    // With 255 levels for 256 inputs one pair has to share: 0 and 1 both give 0. From 2 to 254 the
    // result is one below the input, so 254 gives 253, and 255 gives 255; the value 254 is never
    // produced.
    cFSFPosterize::LevelTable(255, table);
    EXPECT_EQ(table[0], 0);
    EXPECT_EQ(table[1], 0);
    for (int i = 2; i <= 254; ++i)
        ASSERT_EQ(table[i], (i - 1) * 255 / 254) << i;
    EXPECT_EQ(table[255], 255);

    cFSFPosterize posterize(nullptr);
    // Colours are unmultiplied, mapped and premultiplied again. With 4 levels, red 150 at alpha
    // 200 is 191 straight, falls in band 2, becomes 170 and returns as 133; green 100 becomes 127,
    // then 85, and 66.67 rounds to 67.
    struct Case {
        int levels;
        Pixel in, out;
    } const cases[] = {
        {7, Px(255, 36, 37, 255), Px(255, 0, 42, 255)},
        {4, Px(200, 150, 100, 50), Px(200, 133, 67, 0)},
        {5, Px(255, 200, 100, 30), Px(255, 191, 63, 0)},
        {2, Px(255, 127, 128, 0), Px(255, 0, 255, 0)},
        {5, Px(0, 90, 90, 90), 0},
        {2, Px(100, 200, 250, 101), Px(100, 100, 100, 100)}, // colours above alpha: read as 255
    };
    for (Case const& c : cases) {
        // One filter object serves all the cases, so a table kept from the previous level count
        // would make the next case fail.
        posterize.levels->Value(c.levels);
        EXPECT_EQ(RenderRow(posterize, {c.in}), std::vector<Pixel>{c.out}) << c.levels;
    }
}

TEST(EffectFilters, PosterizeRendersFieldsHalfAFrameApart)
{
    for (auto order : {nField::kLowerFirst, nField::kUpperFirst}) {
        SCOPED_TRACE(order);
        cFSFPosterize posterize(nullptr);
        MoveTo(&posterize, 10);
        posterize.levels->Value(2);
        // Makes the level count a keyed value at frame 10, so that the value set at frame 11 is a
        // second key. Without it the later value would replace the first, and both fields would
        // render alike.
        posterize.levels->KeysStateKButton();
        MoveTo(&posterize, 11);
        posterize.levels->Value(255);
        posterize.RenderTime(10);
        RGBABlock src(2, 4, false), dst(2, 4, true);
        src.Fill(Px(255, 100, 200, 60));
        cRenderContext context(2, 4, 25.0, 1.0, order, 0, 20, 10, 1.0, false);
        posterize.Render(&src, &dst, context);
        // Odd rows (field 1) at frame 10 or 10.5 as the order says.
        unsigned char late[256];
        // Read after Render, so this is the count in force for the later field. Were it still 2,
        // the table would give 0, 255 and 0 for this fill, the same as the early field, and the
        // check below would fail.
        cFSFPosterize::LevelTable(posterize.levels->Value(), late);
        Pixel const two = Px(255, 0, 255, 0), half = Px(255, late[100], late[200], late[60]);
        EXPECT_NE(two, half);
        for (int y = 0; y < 4; ++y) {
            bool const odd = y % 2 == 1;
            // Lower field first puts the odd rows at frame 10 and the even rows half a frame
            // later; upper field first swaps them. Comparing the two conditions covers both
            // orders.
            Pixel const want = (order == nField::kLowerFirst) == odd ? two : half;
            EXPECT_EQ(dst.pixels[y * 2], want) << y;
            EXPECT_EQ(dst.pixels[y * 2 + 1], want) << y;
        }
    }
}

TEST(EffectFilters, SolarizeFolds)
{
    cFSFSolarize solarize(nullptr);
    // Straight values below 128 stay, and the others become 256 minus themselves. Green 40 at
    // alpha 64 is 159 straight, folds to 97 and returns as 24; a full channel folds to 1, which at
    // alpha 64 rounds to 0.
    struct Case {
        Pixel in, out;
    } const cases[] = {
        {Px(64, 10, 40, 64), Px(64, 10, 24, 0)},
        {Px(255, 127, 128, 255), Px(255, 127, 128, 1)},
        {Px(128, 100, 0, 0), Px(128, 29, 0, 0)},
        {Px(0, 5, 6, 7), 0},
        {Px(255, 200, 56, 0), Px(255, 56, 56, 0)},
        {Px(10, 200, 10, 0), Px(10, 0, 0, 0)}, // a colour above its alpha: read as 255
    };
    for (Case const& c : cases)
        EXPECT_EQ(RenderRow(solarize, {c.in}), std::vector<Pixel>{c.out});
}

TEST(EffectFilters, PrintScreensWhiteAndCopiesAtSizeZero)
{
    cFSFPrint print(nullptr);
    RGBABlock white(6, 6, false), dst(6, 6, true);
    white.Fill(Px(255, 255, 255, 255));
    print.mode->Value(cFSFPrint::kBlackAndWhite);
    print.size->Value(2);
    print.Render(&white, &dst, Context(6, 6));
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) {
            // At size 2 just these two of the 36 pixels of plain white miss full strength; all the
            // others stay opaque white.
            bool const threshold6 = (x == 4 && y == 1) || (x == 1 && y == 4);
            EXPECT_EQ(dst.pixels[y * 6 + x], threshold6 ? Px(210, 172, 172, 172) : Px(255, 255, 255, 255))
                << x << "," << y;
        }
    // From size 3 on, no cell of white reaches the step below full.
    print.size->Value(3);
    print.Render(&white, &dst, Context(6, 6));
    EXPECT_EQ(PixelsOf(dst), PixelsOf(white));

    RGBABlock mixed(9, 4, false);
    std::mt19937 random(4);
    for (int i = 0; i < 36; ++i) {
        unsigned const a = random() & 0xFF;
        // Each colour is drawn from 0 to a, so the pixels are validly premultiplied. The order of
        // the three draws is not fixed by the language, but results are only compared with this
        // same block or checked for their range.
        mixed.pixels[i] = Px(a, random() % (a + 1), random() % (a + 1), random() % (a + 1));
    }
    print.size->Value(0);
    print.Render(&mixed, &dst, Context(9, 4));
    RGBABlock copy(9, 4, true);
    print.Render(&mixed, &copy, Context(9, 4));
    EXPECT_EQ(PixelsOf(copy), PixelsOf(mixed));

    // Transparent stays transparent in every mode; colour mode prints opaque.
    RGBABlock clear(5, 5, true), out(5, 5, false);
    for (auto mode : {cFSFPrint::kBlackAndWhite, cFSFPrint::kColour, cFSFPrint::kAlpha}) {
        print.mode->Value(mode);
        print.size->Value(4);
        // Filled with a non-zero pattern first, so the zeros expected below prove that Render
        // wrote each pixel and did not just skip the transparent ones.
        out.Fill(0x12345678u);
        print.Render(&clear, &out, Context(5, 5));
        for (int i = 0; i < 25; ++i)
            ASSERT_EQ(out.pixels[i], 0u) << mode;
        print.Render(&mixed, &copy, Context(9, 4));
        for (int i = 0; i < 36; ++i) {
            unsigned const a = nPixel::Alpha(copy.pixels[i]);
            // The screen gives only a few fixed strengths, whatever the alpha of the input, so any
            // value outside this list means that input alpha leaked through.
            ASSERT_TRUE(a == 0 || a == 255 || a == 150 || a == 210 || a == 88 || a == 172) << a;
            if (mode == cFSFPrint::kColour) {
                ASSERT_TRUE(a == 0 || a == 255);
            }
            // The output has to stay premultiplied, so red may not exceed alpha.
            ASSERT_LE(nPixel::Red(copy.pixels[i]), a);
        }
    }
}

TEST(EffectFilters, AddBorderGrowsTheAlphaBehindTheImage)
{
    cFSFAddBorder border(nullptr);
    border.width->Value(0);
    // At width 0 the border has the shape of the image itself and lies behind it. Alpha 128 over
    // 128 gives 128 + 128 * 127 / 255, which is 191 without its fraction. The border is black in a
    // new filter, so the colours do not change.
    EXPECT_EQ(RenderRow(border, {Px(128, 100, 50, 20), Px(255, 1, 2, 3), 0}),
              (std::vector<Pixel>{Px(191, 100, 50, 20), Px(255, 1, 2, 3), 0}));
    border.borderOnly->Value(true);
    EXPECT_EQ(RenderRow(border, {Px(128, 100, 50, 20), Px(255, 1, 2, 3), 0}), (std::vector<Pixel>{0, 0, 0}));

    // A dot grows a red ring; the dot itself stays.
    border.borderOnly->Value(false);
    border.width->Value(2);
    border.colour->Value(Px(255, 255, 0, 0));
    RGBABlock src(9, 9, true), dst(9, 9, true);
    // One opaque dot in the middle of the 9 by 9 block leaves four pixels to each side, enough for
    // a ring of width 2 to end before the edge.
    src.pixels[4 * 9 + 4] = Px(255, 0, 0, 255);
    border.Render(&src, &dst, Context(9, 9));
    EXPECT_EQ(dst.pixels[4 * 9 + 4], Px(255, 0, 0, 255));
    EXPECT_EQ(dst.pixels[4 * 9 + 5], Px(255, 255, 0, 0));
    EXPECT_EQ(dst.pixels[3 * 9 + 4], Px(255, 255, 0, 0));
    // Two pixels away is the rim of the ring, so only some coverage is required there, not a full
    // one.
    EXPECT_GT(nPixel::Alpha(dst.pixels[2 * 9 + 4]), 0u);
    EXPECT_EQ(dst.pixels[0], 0u);
    EXPECT_EQ(dst.pixels[4 * 9 + 8], 0u);
    // Pixel aspect 2: half as far vertically.
    cRenderContext wide(9, 9, 25.0, 2.0, nField::kNoFieldOrder, 0, 0, 0, 1.0, false);
    border.Render(&src, &dst, wide);
    EXPECT_EQ(dst.pixels[4 * 9 + 5], Px(255, 255, 0, 0));
    EXPECT_GT(nPixel::Alpha(dst.pixels[4 * 9 + 6]), 0u);
    // Two rows up now counts as twice the distance and lies outside the ring, while two columns to
    // the right is still reached.
    EXPECT_EQ(dst.pixels[2 * 9 + 4], 0u);
}

TEST(EffectFilters, ImageSourceBlendsItsPictureAtTheOpacity)
{
    // Percent goes to a weight out of 256, truncated: 99.9 gives 255.7 and so 255, and only a full
    // 100 reaches 256. A value that is not a number counts as full opacity.
    EXPECT_EQ(cFSFImageSource::Opacity(50), 128);
    EXPECT_EQ(cFSFImageSource::Opacity(99.9), 255);
    EXPECT_EQ(cFSFImageSource::Opacity(100), 256);
    EXPECT_EQ(cFSFImageSource::Opacity(std::numeric_limits<double>::quiet_NaN()), 256);

    // The source's picture (whatever it can give here) stretched over the frame:
    // copied whole at full opacity, left out at none, mixed in between.
    cFSFImageSource source(nullptr);
    RGBABlock src(4, 2, false), dst(4, 2, true), picture(4, 2, true);
    src.Fill(Px(255, 200, 100, 50));
    cRenderContext context = Context(4, 2);
    // Works on its own copy of the source value, which needs the render context set before its
    // block is locked.
    cImageSource value = source.source->Value();
    value.Set(context);
    RGBABlock* locked = value.LockImageSourceBlock(&src, false, false);
    ASSERT_NE(locked, nullptr);
    // The picture is scaled to the frame here to serve as the expected image. It has to be read
    // before the unlock that follows, since the locked block is held only until then.
    nField::BlitTrilinear(locked, nField::kFrame, &picture, nField::kFrame);
    cImageSource::UnlockImageSourceBlock(locked);
    // If the picture equalled the input, the checks below could not tell a copied picture from one
    // left out.
    ASSERT_NE(PixelsOf(picture), PixelsOf(src));

    source.blending->Value(kBlendingCopy);
    source.Render(&src, &dst, context);
    EXPECT_EQ(PixelsOf(dst), PixelsOf(picture));
    source.blending->Value(kBlendingBlend);
    source.opacity->Value(0);
    source.Render(&src, &dst, context);
    EXPECT_EQ(PixelsOf(dst), PixelsOf(src));
    source.opacity->Value(50);
    source.Render(&src, &dst, context);
    // Starts from the input and has the picture blended into it in place, over all 8 pixels, with
    // 128 being the weight that Opacity gives for 50.
    std::vector<Pixel> half = PixelsOf(src);
    Blend(picture.pixels, half.data(), 8, 128, kBlendingBlend);
    EXPECT_EQ(PixelsOf(dst), half);
}

TEST(EffectFilters, ScanCleanupTurnsLightnessIntoInk)
{
    cFSFScanCleanup clean(nullptr);
    auto block = Row({Px(255, 0, 0, 0), Px(255, 255, 255, 255), Px(128, 0, 0, 0), Px(0, 9, 9, 9), 0,
                      Px(255, 64, 64, 64), Px(128, 128, 128, 128)});
    // This filter renders in a single block, so the input is overwritten. Black keeps its alpha as
    // ink and white turns clear; grey 128 at alpha 128 is white once unmultiplied, so it vanishes
    // as well.
    clean.Render(block.get(), Context(7, 1));
    EXPECT_EQ(PixelsOf(*block), (std::vector<Pixel>{Px(255, 0, 0, 0), 0, Px(128, 0, 0, 0), 0, 0, Px(255, 0, 0, 0),
                                                    0}));

    // A curve that stops short of input 1 leaves the darkest entries to the
    // nearest entry it draws.
    cProfile shortCurve(cWString(L"s"));
    // Moves the end point, so the curve runs from 0, 0 to 0.75, 0.5. Its input is darkness:
    // lightness 255 is input 0 and gives no ink, and entries below 64 lie past 0.75. Entry 64 is
    // close to the end, about half of 255.
    shortCurve.Point(1, cPoint2D(0.75, 0.5));
    unsigned char ink[256];
    cFSFScanCleanup::InkTable(shortCurve, ink);
    for (int i = 0; i < 64; ++i)
        ASSERT_EQ(ink[i], ink[64]) << i;
    EXPECT_NEAR(ink[64], 127, 2);
    EXPECT_EQ(ink[255], 0);
}

// Every alpha with colours at, below and above it, over several rows, against
// the rule written with plain division: unmultiply (truncated, at most 255),
// map, premultiply (rounded).
TEST(EffectFilters, TablesMatchThePlainRuleAtEveryAlpha)
{
    // Per alpha: 100 random pixels, then every colour byte in each channel.
    constexpr int kRandom = 100, kPerAlpha = kRandom + 256; // sixteen-pixel groups and a tail
    // One row per alpha. The width of 356 makes 22 groups of sixteen and 4 pixels over, so both
    // the grouped path and the tail run on each row.
    RGBABlock src(kPerAlpha, 256, false);
    std::mt19937 rng(76);
    for (unsigned a = 0; a < 256; ++a) {
        for (int x = 0; x < kRandom; ++x) {
            unsigned const top = x < kRandom / 2 ? a : 255; // the second half may pass alpha
            src.pixels[a * kPerAlpha + x] = Px(a, rng() % (top + 1), rng() % (top + 1), rng() % (top + 1));
        }
        // All three channels pass through every byte value: 255 - c runs backwards, and c * 7
        // modulo 256 hits each value once because 7 is odd. Many of these colours lie above alpha.
        for (unsigned c = 0; c < 256; ++c)
            src.pixels[a * kPerAlpha + kRandom + c] = Px(a, c, 255 - c, (c * 7) & 255);
    }
    // Divides by alpha, so callers deal with alpha 0 first. Colours above alpha are held at 255:
    // 101 at alpha 100 would give 257.
    auto straight = [](unsigned c, unsigned a) { return std::min(255u, c * 255 / a); };
    // Rounds c * a / 255 to the nearest whole number in integers: 85 at alpha 200 is 66.67, and
    // 34255 / 510 gives 67.
    auto premultiplied = [](unsigned c, unsigned a) { return (2 * c * a + 255) / 510; };
    auto mapped = [&](Pixel p, unsigned char const* table) -> Pixel {
        unsigned const a = nPixel::Alpha(p);
        if (a == 0)
            return 0;
        return Px(a, premultiplied(table[straight(nPixel::Red(p), a)], a),
                  premultiplied(table[straight(nPixel::Green(p), a)], a),
                  premultiplied(table[straight(nPixel::Blue(p), a)], a));
    };
    // Kept apart from the blocks, as the in-place filter further down needs a fresh copy of the
    // input for each run.
    std::vector<Pixel> const in = PixelsOf(src);
    auto rendered = [&](cFilter& filter) {
        RGBABlock dst(src.width, src.height, true);
        filter.Render(&src, &dst, Context(src.width, src.height));
        return PixelsOf(dst);
    };

    // With and without the 512-bit form where the processor has it.
    for (bool wide : {false, true}) {
        SCOPED_TRACE(wide);
        // The expected values do not depend on this switch, so both passes have to match the same
        // rule bit for bit.
        nWideVectors::SetEnabled(wide);
        cFSFPosterize posterize(nullptr);
        for (int levels : {2, 7, 255}) {
            posterize.levels->Value(levels);
            unsigned char table[256];
            cFSFPosterize::LevelTable(levels, table);
            std::vector<Pixel> const out = rendered(posterize);
            for (size_t i = 0; i < in.size(); ++i)
                ASSERT_EQ(out[i], mapped(in[i], table)) << levels << " " << i;
        }

        cFSFSolarize solarize(nullptr);
        unsigned char fold[256];
        // The upper half starts at 256 - 128, which is 128 again, so the fold has no jump and the
        // largest input gives 1, not 0.
        for (int i = 0; i < 256; ++i)
            fold[i] = static_cast<unsigned char>(i < 128 ? i : 256 - i);
        std::vector<Pixel> const solarized = rendered(solarize);
        for (size_t i = 0; i < in.size(); ++i)
            ASSERT_EQ(solarized[i], mapped(in[i], fold)) << i;

        // The default curve, and the straight line, whose ink differs at every lightness.
        cFSFScanCleanup clean(nullptr);
        // The default curve has to come first: once the diagonal is set, the filter keeps it for
        // the rest of its life.
        for (bool line : {false, true}) {
            if (line) {
                cProfile diagonal(cWString(L"d"));
                clean.curve->Value(diagonal);
            }
            unsigned char ink[256];
            cFSFScanCleanup::InkTable(clean.curve->Value(), ink);
            RGBABlock image(src.width, src.height, false);
            std::copy(in.begin(), in.end(), image.pixels);
            clean.Render(&image, Context(src.width, src.height));
            for (size_t i = 0; i < in.size(); ++i) {
                unsigned const a = nPixel::Alpha(in[i]);
                Pixel want = 0;
                if (a != 0) {
                    // Green counts twice, so the sum is at most 1020 and the shift by two keeps
                    // the index within 0 to 255. Pure green gives 127, pure red or blue 63.
                    unsigned const l = (straight(nPixel::Red(in[i]), a) + 2 * straight(nPixel::Green(in[i]), a) +
                                        straight(nPixel::Blue(in[i]), a)) >> 2;
                    // Ink is black, so alpha is the only byte that is not zero. It sits in the
                    // lowest byte of a pixel, which is why the plain number can be compared with
                    // the whole pixel.
                    want = premultiplied(ink[l], a);
                }
                ASSERT_EQ(image.pixels[i], want) << line << " " << i;
            }
        }
    }
    nWideVectors::SetEnabled(true);
}

} // namespace nEffectFiltersTest
