// Cubic blur: its registration, values through a saved
// stack, and their pixels for whole frames and field by field.
#include "filterstack/filters/blur/cubicblur.h"
#include "filterstack/gui/filtertypes.h"
#include "filterstack/parameterinteger.h"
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
    auto block = std::make_unique<RGBABlock>(w, h, false);
    std::mt19937 rng(seed);
    for (int i = 0; i < w * h; ++i) {
        unsigned const a = rng() % 4 == 0 ? 0 : rng() % 256;
        block->pixels[i] = nPixel::Make(a, rng() % (a + 1), rng() % (a + 1), rng() % (a + 1));
    }
    return block;
}

std::vector<Pixel> Render(cFilter& filter, RGBABlock const& src, cRenderContext const& context)
{
    RGBABlock dst(src.width, src.height, false);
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
    bool const lower = order == nField::kLowerFirst;
    for (nField::eFieldPosition field : {lower ? nField::kOddField : nField::kEvenField,
                                         lower ? nField::kEvenField : nField::kOddField}) {
        nField::Copy(&src, field, &scratch, nField::kFrame);
        work(&scratch, field);
        nField::Copy(&scratch, nField::kFrame, &dst, field);
    }
    return PixelsOf(dst);
}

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
    };
    cStack stack(cWString(L"s"));
    for (cClassLine const& line : lines) {
        SCOPED_TRACE(line.name);
        cRegisteredFilter const* typeLine = FilterTypeClass(line.type);
        ASSERT_NE(typeLine, nullptr);
        EXPECT_STREQ(typeLine->name, line.name);
        cFilter* f = cFilterRegistry::New(cAuid(line.classId, nullptr), cAuid(), &stack, nullptr);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->Name(), cWString(line.name, cWString::eDefault));
        EXPECT_TRUE(f->BinAUID() == cAuid(line.binId, nullptr));
        EXPECT_FALSE(f->IsInPlace());
        stack.AddFilter(f);
    }
    auto* cubic = dynamic_cast<cFSFCubicBlur*>(stack.Filter(0));
    ASSERT_TRUE(cubic);
    cubic->mode->Value(cFSFCubicBlur::eAlpha);
    cubic->radius->Value(17);

    cFileConfig config;
    ASSERT_TRUE(stack.Save(&config, cWString(L"Stack"), cWString()));
    cStack loaded(cWString(L"t"));
    ASSERT_TRUE(loaded.Load(&config, cWString(L"Stack"), cWString(), false));
    auto* cubic2 = dynamic_cast<cFSFCubicBlur*>(loaded.Filter(0));
    ASSERT_TRUE(cubic2);
    EXPECT_EQ(cubic2->mode->Value(), cFSFCubicBlur::eAlpha);
    EXPECT_EQ(cubic2->radius->Value(), 17);

    // Reset gives the defaults of a new filter.
    cubic->ResetAllValues();
    EXPECT_EQ(cubic->mode->Value(), cFSFCubicBlur::eRGB);
    EXPECT_EQ(cubic->radius->Value(), 5);
    cubic->radius->Value(500);
    EXPECT_EQ(cubic->radius->Value(), 200);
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
        EXPECT_NE(PixelsOf(want), PixelsOf(*src));
        EXPECT_EQ(Render(cubic, *src, context), PixelsOf(want));
    }

    // The silhouette of an opaque frame is the frame; a lone opaque pixel vanishes.
    RGBABlock opaque(*src);
    for (int i = 0; i < 17 * 13; ++i)
        opaque.pixels[i] |= 0xffu;
    EXPECT_EQ(Render(cubic, opaque, context), PixelsOf(opaque));
    RGBABlock lone(5, 5, true);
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
        cubic.radius->KeysStateKButton();
        MoveTo(&cubic, 11);
        cubic.radius->Value(3);
        cubic.RenderTime(10);
        std::vector<Pixel> const cubicOut = Render(cubic, *src, context);
        int const late = cubic.radius->Value();
        EXPECT_NE(late, 1);
        EXPECT_EQ(cubicOut, ByFields(*src, order, [&](RGBABlock* b, nField::eFieldPosition f) {
                      RenderCubicBlurOnRGB(b, f == first ? 1 : late);
                  }));
    }
}

} // namespace nBlurFiltersTest
