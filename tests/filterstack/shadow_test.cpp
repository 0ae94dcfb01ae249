// The drop shadow: where it falls, how dark it is, and what it leaves alone.
#include "filterstack/filters/effects/shadow.h"
#include "filterstack/meta/metaangle.h"
#include "filterstack/meta/metahandle.h"
#include "filterstack/meta/metahudcontext.h"
#include "filterstack/parameterbool.h"
#include "filterstack/parameterdouble.h"
#include "filterstack/parameterpoint.h"
#include "raster/rgbablock.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

using namespace nFilterStack;

namespace nShadowTest {

Pixel const kWhite = nPixel::Make(255, 255, 255, 255);

struct cShadowCase {
    char const* name;
    double angle, distance, opacity;
    bool only;
    double aspect;
    int x, y;
    Pixel expected;
};

// One opaque white pixel at (4, 4) of a clear 10 x 10 block, softness 0.
Pixel ShadowAt(cShadowCase const& c)
{
    RGBABlock src(10, 10, true), dst(10, 10, true);
    src.pixels[4 * 10 + 4] = kWhite;
    cFSFShadow shadow(nullptr);
    shadow.angle->Value(c.angle);
    shadow.distance->Value(c.distance);
    shadow.opacity->Value(c.opacity);
    shadow.softness->Value(0);
    shadow.shadowOnly->Value(c.only);
    cRenderContext context(10, 10, 25.0, c.aspect, nField::kNoFieldOrder, 0, 0, 0, 1.0, false);
    shadow.Render(&src, &dst, context);
    return dst.pixels[c.y * 10 + c.x];
}

TEST(Shadow, FallsByTheDistanceInTheDirection)
{
    double const nan = std::numeric_limits<double>::quiet_NaN();
    Pixel const black = nPixel::Make(255, 0, 0, 0);
    cShadowCase const cases[] = {
        {"left", 180, 3, 100, false, 1.0, 1, 4, black},
        {"left, opacity 40", 180, 3, 40, false, 1.0, 1, 4, nPixel::Make(102, 0, 0, 0)},
        {"the image stays over its shadow", 180, 0, 100, false, 1.0, 4, 4, kWhite},
        {"shadow only hides the image", 180, 0, 100, true, 1.0, 4, 4, black},
        {"up is 90", 90, 2, 100, false, 1.0, 4, 2, black},
        {"aspect 2 halves the drop", 90, 4, 100, false, 2.0, 4, 2, black},
        {"a damaged aspect reads as 1", 90, 2, 100, false, nan, 4, 2, black},
        {"a zero aspect reads as 1", 90, 2, 100, false, 0.0, 4, 2, black},
        {"opacity 0 draws nothing", 180, 3, 0, false, 1.0, 1, 4, 0},
        {"nothing beside the shadow", 180, 3, 100, false, 1.0, 2, 4, 0},
        {"beyond the frame", 0, 50, 100, false, 1.0, 4, 4, kWhite},
    };
    for (auto const& c : cases)
        EXPECT_EQ(ShadowAt(c), c.expected) << c.name;
}

TEST(Shadow, ShadowOnlyOfAnOpaqueImageIsTheShiftedFrame)
{
    RGBABlock src(6, 4, false), dst(6, 4, false);
    for (int i = 0; i < 24; ++i)
        src.pixels[i] = nPixel::Make(255, 9, 80, 200);
    cFSFShadow shadow(nullptr);
    shadow.softness->Value(0);
    shadow.angle->Value(0);
    shadow.distance->Value(2);
    cRenderContext context(6, 4, 25.0, 1.0, nField::kNoFieldOrder, 0, 0, 0, 1.0, false);
    shadow.Render(&src, &dst, context);
    for (int i = 0; i < 24; ++i)
        ASSERT_EQ(dst.pixels[i], src.pixels[i]) << "nothing shows behind an opaque image";
    shadow.shadowOnly->Value(true);
    shadow.Render(&src, &dst, context);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(dst.pixels[y * 6 + x], x < 2 ? 0u : nPixel::Make(255, 0, 0, 0)) << x << "," << y;
}

TEST(Shadow, FieldsCastTheirOwnShadows)
{
    // One opaque pixel on odd row 3, the shadow one row up. Whole frames put
    // it on row 2; by fields the even rows come from the even field, which is
    // clear, and odd row 1 takes the odd field's rebuilt row 2, a half mix.
    auto render = [](nField::eFieldOrder order, int row) {
        RGBABlock src(8, 8, true), dst(8, 8, true);
        src.pixels[3 * 8 + 4] = kWhite;
        cFSFShadow shadow(nullptr);
        shadow.softness->Value(0);
        shadow.angle->Value(90);
        shadow.distance->Value(1);
        cRenderContext context(8, 8, 25.0, 1.0, order, 0, 0, 0, 1.0, false);
        shadow.Render(&src, &dst, context);
        return nPixel::Alpha(dst.pixels[row * 8 + 4]);
    };
    EXPECT_EQ(render(nField::kNoFieldOrder, 2), 255u);
    EXPECT_EQ(render(nField::kNoFieldOrder, 1), 0u);
    for (auto order : {nField::kLowerFirst, nField::kUpperFirst}) {
        EXPECT_EQ(render(order, 2), 0u);
        EXPECT_NEAR(render(order, 1), 128, 1);
    }
}

TEST(Shadow, ResetAndCanvasHandles)
{
    cFSFShadow shadow(nullptr);
    EXPECT_DOUBLE_EQ(shadow.centre->Value().x, 360.0);
    EXPECT_DOUBLE_EQ(shadow.centre->Value().y, 288.0);
    shadow.centre->Value(cPathPoint2D{1, 2, 0});
    shadow.distance->Value(40);
    shadow.ResetParameter(shadow.distance);
    EXPECT_DOUBLE_EQ(shadow.distance->Value(), 40.0);
    shadow.ResetParameter(shadow.centre);
    EXPECT_DOUBLE_EQ(shadow.centre->Value().x, 360.0);
    shadow.ResetAllValues();
    EXPECT_DOUBLE_EQ(shadow.distance->Value(), 15.0);
    EXPECT_DOUBLE_EQ(shadow.angle->Value(), -45.0);

    std::unique_ptr<cMetaContext> meta(shadow.InstallMeta());
    auto* hud = dynamic_cast<cMetaHudContext*>(meta.get());
    ASSERT_NE(hud, nullptr);
    ASSERT_EQ(hud->ObjectCount(), 2);
    EXPECT_NE(dynamic_cast<cMetaHandle*>(hud->Object(0)), nullptr);
    auto* arrow = dynamic_cast<cMetaAngle*>(hud->Object(1));
    ASSERT_NE(arrow, nullptr);
    EXPECT_TRUE(arrow->GlobalDrag());
}

} // namespace
