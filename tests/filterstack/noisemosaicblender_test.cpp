// Noise, Mosaic and Blender: registration, values, the cases that pass the
// source unchanged, and seeded repeatability.
#include "core/localstring.h"
#include "filterstack/filters/stylize/blender.h"
#include "filterstack/filters/stylize/mosaic.h"
#include "filterstack/filters/stylize/noise.h"
#include "filterstack/gui/filtertypes.h"
#include "filterstack/parameterbool.h"
#include "filterstack/parameterdouble.h"
#include "filterstack/parameterinteger.h"
#include "noiseimage.h"
#include "stackfixture.h"

#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

using namespace nStackTest;

namespace nNoiseMosaicBlenderTest {

// dst starts as a pattern the render must overwrite.
std::vector<Pixel> Rendered(cFilter& f, RGBABlock const& src, nField::eFieldOrder order = nField::kNoFieldOrder,
                            int frame = 0)
{
    // The fill differs from typical source pixels, so a filter that returns without writing cannot
    // pass as one that copied its source. The filter's time is not set here: a caller with keyed
    // values must do that first.
    RGBABlock dst(src.width, src.height, false);
    dst.Fill(nPixel::Make(255, 1, 2, 3));
    cRenderContext context(src.width, src.height, 25.0, 1.0, order, 0, 20, frame, 1.0, false);
    f.Render(&src, &dst, context);
    return nNoiseImage::PixelsOf(dst);
}

// What one filter is expected to register: nameText is the number of its localized name, and type
// its index in the filter type table.
struct cLine {
    char const* name;
    char const* classId;
    int nameText;
    int type;
};

TEST(NoiseMosaicBlender, RegisteredByClassWithNamesAndDefaultClones)
{
    cLine const lines[] = {
        {"Noise", "329d1310-bc40-11d7-9da0-00105aafaaab", 27100, 4},
        {"Mosaic", "32998c90-bc40-11d7-83f3-00105aafaaab", 26900, 8},
        {"Blender", "328ed55c-bc40-11d7-9980-00105aafaaab", 26000, 10},
    };
    // The stack is declared before the filters made for it, so it outlives each of them.
    cStack stack(cWString(L"s"));
    for (cLine const& line : lines) {
        SCOPED_TRACE(line.name);
        ASSERT_NE(FilterTypeClass(line.type), nullptr);
        EXPECT_STREQ(FilterTypeClass(line.type)->name, line.name);
        // The filter is made from its class identifier alone, as text, so this fails if the class
        // is not registered.
        std::unique_ptr<cFilter> f(cFilterRegistry::New(cAuid(line.classId, nullptr), cAuid(), &stack, nullptr));
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->Name(), cWString(line.name, cWString::eDefault));
        EXPECT_EQ(f->LocaleName(), cWString(GetLocalString(line.nameText), cWString::eUTF8));
        EXPECT_FALSE(f->IsInPlace());
    }

    cFSFNoise noise(nullptr);
    noise.radius->Value(9);
    noise.amount->Value(30);
    // Clone gives a new filter of the same class with default values, not a copy of the settings:
    // the radius is 5 although the original holds 9.
    std::unique_ptr<cFilter> clone(noise.Clone());
    auto* fresh = dynamic_cast<cFSFNoise*>(clone.get());
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->radius->Value(), 5);
    noise.ResetAllValues();
    EXPECT_EQ(noise.radius->Value(), 5);
    EXPECT_EQ(noise.amount->Value(), 100);

    cFSFMosaic mosaic(nullptr);
    mosaic.smooth->Value(true);
    mosaic.cellWidth->Value(12);
    mosaic.ResetAllValues();
    EXPECT_FALSE(mosaic.smooth->Value());
    EXPECT_DOUBLE_EQ(mosaic.cellWidth->Value(), 5.0);
    EXPECT_DOUBLE_EQ(mosaic.cellHeight->Value(), 5.0);

    // A negative seed must survive saving and loading with its sign. The reset afterwards shows
    // that 1234 is the default and not the loaded value.
    cFSFBlender blender(nullptr);
    blender.seed->Value(-77);
    cFileConfig config;
    ASSERT_TRUE(blender.Save(&config, cFileSystemPath(), cWString(L"B")));
    cFSFBlender loaded(nullptr);
    ASSERT_TRUE(loaded.Load(&config, cFileSystemPath(), cWString(L"B")));
    EXPECT_EQ(loaded.seed->Value(), -77);
    loaded.ResetAllValues();
    EXPECT_EQ(loaded.seed->Value(), 1234);
}

TEST(NoiseMosaicBlender, SwitchedOffSettingsPassTheSource)
{
    auto const src = nNoiseImage::PremultipliedNoise(13, 9, 5);
    std::vector<Pixel> const source = nNoiseImage::PixelsOf(*src);
    for (auto order : {nField::kNoFieldOrder, nField::kLowerFirst, nField::kUpperFirst}) {
        SCOPED_TRACE(order);
        // Either setting at zero is enough to switch the noise off. The other one is kept well
        // above zero each time, so it cannot be the cause.
        cFSFNoise noise(nullptr);
        noise.amount->Value(0);
        noise.radius->Value(40);
        EXPECT_EQ(Rendered(noise, *src, order), source) << "amount 0";
        noise.amount->Value(60);
        noise.radius->Value(0);
        EXPECT_EQ(Rendered(noise, *src, order), source) << "radius 0";
    }
    cFSFMosaic mosaic(nullptr);
    // The two modes switch off differently. Smooth passes the source for cells of one pixel or
    // less, while a sharp mosaic does so when either side is 0, even if the other is 6 or 7.
    for (auto [smooth, w, h] : {std::tuple{true, 1.0, 1.0}, {true, 0.5, 1.0}, {true, 0.0, 0.0}, {false, 0.0, 7.0},
                                {false, 6.0, 0.0}}) {
        SCOPED_TRACE(w);
        mosaic.smooth->Value(smooth);
        mosaic.cellWidth->Value(w);
        mosaic.cellHeight->Value(h);
        EXPECT_EQ(Rendered(mosaic, *src), source) << smooth;
    }
    cFSFBlender blender(nullptr);
    // An image one pixel wide or one pixel high comes back unchanged, even with the default seed.
    for (auto [w, h] : {std::pair{1, 9}, {11, 1}}) {
        auto const line = nNoiseImage::PremultipliedNoise(w, h, 8);
        EXPECT_EQ(Rendered(blender, *line), nNoiseImage::PixelsOf(*line)) << w << " x " << h;
    }
}

// Whether the noise is off is decided once, from the values at the frame, and not again for each
// field.
TEST(NoiseMosaicBlender, FieldsOfNoiseSwitchedOffAtTheFrameStayTheSource)
{
    auto const src = nNoiseImage::PremultipliedNoise(10, 8, 3);
    cFSFNoise noise(nullptr);
    // Keys of 0 at frame 10 and 100 at frame 11 give 50 at 10.5, the time of the second field.
    // That field would be noisy if it were judged by its own amount.
    MoveTo(&noise, 10);
    noise.amount->Value(0);
    noise.amount->KeysStateKButton();
    MoveTo(&noise, 11);
    noise.amount->Value(100);
    // Puts the values back to frame 10, since setting the keys left the filter at frame 11.
    noise.RenderTime(10);
    ASSERT_EQ(noise.amount->Value(), 0);
    ASSERT_EQ(noise.amount->ValueTime(10.5), 50);
    EXPECT_EQ(Rendered(noise, *src, nField::kUpperFirst, 10), nNoiseImage::PixelsOf(*src));
    EXPECT_EQ(noise.amount->Value(), 0) << "the parameters stay at the frame";

    // Switched on at the frame: the second field is rendered half a frame later.
    cFSFNoise later(nullptr);
    MoveTo(&later, 10);
    later.amount->Value(20);
    later.amount->KeysStateKButton();
    MoveTo(&later, 11);
    later.amount->Value(100);
    later.RenderTime(10);
    ASSERT_EQ(later.amount->Value(), 20);
    EXPECT_NE(Rendered(later, *src, nField::kUpperFirst, 10), nNoiseImage::PixelsOf(*src));
    // Rendering the second field moved the parameters to 10.5 and left them there: (20 + 100) / 2
    // = 60. Code that reads values after a field render must expect this.
    EXPECT_EQ(later.amount->Value(), 60);
}

TEST(NoiseMosaicBlender, TheSameSeedGivesTheSamePicture)
{
    auto const src = nNoiseImage::PremultipliedNoise(40, 30, 11);
    cFSFBlender blender(nullptr);
    blender.seed->Value(99);
    std::vector<Pixel> const first = Rendered(blender, *src);
    std::srand(1); // the filter seeds the generator itself
    EXPECT_EQ(Rendered(blender, *src), first);
    // Without this check, a blender that just copied its source would pass the repeat test.
    EXPECT_NE(first, nNoiseImage::PixelsOf(*src));
    blender.seed->Value(100);
    EXPECT_NE(Rendered(blender, *src), first);

    cFSFNoise noise(nullptr);
    noise.radius->Value(3);
    // Noise draws on the shared generator without seeding it, so the caller must seed it the same
    // way before each render to get the same picture.
    std::srand(21);
    std::vector<Pixel> const scattered = Rendered(noise, *src);
    std::srand(21);
    EXPECT_EQ(Rendered(noise, *src), scattered);
    EXPECT_NE(scattered, nNoiseImage::PixelsOf(*src));

    // A sharp mosaic of 40 x 30 cells over the image is one flat cell.
    cFSFMosaic mosaic(nullptr);
    // The cell is exactly the size of the image, so every pixel falls into the same cell. Just the
    // sameness is tested, not which colour the cell gets.
    mosaic.cellWidth->Value(40);
    mosaic.cellHeight->Value(30);
    std::vector<Pixel> const flat = Rendered(mosaic, *src);
    for (Pixel p : flat)
        ASSERT_EQ(p, flat[0]);
}

} // namespace nNoiseMosaicBlenderTest
