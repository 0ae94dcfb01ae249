// Cubic blur end to end: added from the Effects menu of the stack panel, set
// to the silhouette with a radius of 1 in its lines, and applied to a one-layer
// project holding a small white square.
#include "filterstack/filters/blur/cubicblur.h"
#include "filterstack/gui/enumgui.h"
#include "filterstack/gui/integergui.h"
#include "filterstack/parameterinteger.h"
#include "filterstack/stack.h"
#include "project/layer.h"
#include "raster/rgbablock.h"
#include "tests/app/stackpanelfixture.h"

#include <gtest/gtest.h>

using namespace nFilterStack;

namespace {

using CubicBlurApply = cStackPanelTest<7, 7>;

TEST_F(CubicBlurApply, TheSilhouetteOfASquareLosesItsCornersAndSoftensItsEdges)
{
    // The square covers 2 to 4 on both axes of the 7 x 7 page, which leaves two clear pixels on
    // each side, so anything a radius of 1 spreads outwards would still land on the page and be
    // seen.
    Block square = SolidBlock(kW, kH, 0);
    for (int y = 2; y <= 4; ++y)
        for (int x = 2; x <= 4; ++x)
            square->pixels[y * kW + x] = 0xffffffffu;
    cLayer* still = HoldImage(square.get());
    ASSERT_NE(still, nullptr);

    OpenEffectStackPanel(false);
    panel->ManageAddFilter(11);
    cStack* stack = panel->Stack();
    ASSERT_EQ(stack->FilterCount(), 1);
    // The cast gives null if entry 11 adds another kind of filter, so this ties the number to the
    // class.
    auto* cubic = dynamic_cast<cFSFCubicBlur*>(stack->Filter(0));
    ASSERT_NE(cubic, nullptr);
    ASSERT_TRUE(cubic->Disclosed());

    auto* mode = WidgetOf<cParameterEnumDefaultGUI>(cubic->mode);
    ASSERT_NE(mode, nullptr);
    mode->Choose(cFSFCubicBlur::eAlpha);
    auto* radius = WidgetOf<cParameterIntegerDefaultGUI>(cubic->radius);
    ASSERT_NE(radius, nullptr);
    Type(radius->FieldId(), L"1");
    // The values went in through the widgets, so they are read back from the parameters before
    // applying.
    EXPECT_EQ(cubic->mode->Value(), cFSFCubicBlur::eAlpha);
    EXPECT_EQ(cubic->radius->Value(), 1);

    panel->DoApply();
    Block out(AllocBlock(kW, kH));
    ASSERT_EQ(still->DisplayRead(out.get(), 0), 1);
    // Colour falls together with alpha: white at alpha 86 has 86 in each channel.
    Pixel const soft = nPixel::Make(86, 86, 86, 86);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            bool const centre = x == 3 && y == 3;
            // (3,2) is an edge middle and expects soft; the corner (2,2) matches neither test and
            // expects 0, like the pixels outside the square.
            bool const edgeMiddle = (x == 3 && (y == 2 || y == 4)) || (y == 3 && (x == 2 || x == 4));
            EXPECT_EQ(out->pixels[y * kW + x], centre ? 0xffffffffu : edgeMiddle ? soft : 0u) << x << "," << y;
        }
}

} // namespace
