// The Background generator and Lumix end to end: added from the Effects menu
// of the stack panel and applied to a one-layer project.
#include "filterstack/filters/glow/backgroundgen.h"
#include "filterstack/filters/glow/lumix.h"
#include "filterstack/imagesource.h"
#include "filterstack/parametersource.h"
#include "filterstack/rendercontext.h"
#include "project/himage.h"
#include "filterstack/gui/stackgui.h"
#include "filterstack/stack.h"
#include "project/layer.h"
#include "project/multiproject.h"
#include "raster/rgbablock.h"

#include "stackpanelfixture.h"

#include <gtest/gtest.h>

using namespace nFilterStack;

namespace nGlowApplyTest {

// Width and height of the frame, which the tests use as kW and kH; the gradient test lists one
// expected colour for each of its four rows.
class BackgroundApply : public cStackPanelTest<3, 4> {};
class LumixApply : public cStackPanelTest<4, 3> {};

TEST_F(BackgroundApply, TheDefaultGradientRunsFromRedToGreenDownTheFrame)
{
    // Every pixel differs, so any of the old image left under the generated gradient would show.
    Block image(AllocBlock(kW, kH));
    for (int i = 0; i < kW * kH; ++i)
        image->pixels[i] = nPixel::Make(255, 7 * i, 40, 200 - 9 * i);
    cLayer* still = HoldImage(image.get());
    ASSERT_NE(still, nullptr);

    OpenEffectStackPanel(false);
    panel->ManageAddFilter(21);
    ASSERT_EQ(panel->Stack()->FilterCount(), 1);
    // Checks that menu number 21 added the generator before its output is judged.
    ASSERT_NE(dynamic_cast<cFSFBackgroundGenerator*>(panel->Stack()->Filter(0)), nullptr);
    panel->DoApply();

    Block out(AllocBlock(kW, kH));
    ASSERT_EQ(still->DisplayRead(out.get(), 0), 1);
    // Row y lies at y / 4 of the way, with fractions dropped: row 1 has red 255 * 3 / 4 = 191 and
    // green 255 / 4 = 63. The last row stops at three quarters, so pure green is never reached.
    Pixel const rows[kH] = {nPixel::Make(255, 255, 0, 0), nPixel::Make(255, 191, 63, 0),
                            nPixel::Make(255, 127, 127, 0), nPixel::Make(255, 63, 191, 0)};
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            EXPECT_EQ(out->pixels[y * kW + x], rows[y]) << x << "," << y;
}

TEST_F(LumixApply, TheSparePageLightensAtTheFramesSize)
{
    Pixel const grey = nPixel::Make(255, 90, 90, 90);
    Block image(AllocBlock(kW, kH));
    for (int i = 0; i < kW * kH; ++i)
        image->pixels[i] = grey;
    cLayer* still = HoldImage(image.get());
    ASSERT_NE(still, nullptr);

    OpenEffectStackPanel(false);
    panel->ManageAddFilter(12);
    ASSERT_EQ(panel->Stack()->FilterCount(), 1);
    auto* lumix = dynamic_cast<cFSFLumix*>(panel->Stack()->Filter(0));
    ASSERT_NE(lumix, nullptr);
    // A white spare page of another size adds 127 everywhere.
    RGBABlock* const spare = HImage.spare;
    // 3 x 2 against a frame of 4 x 3: the result has to be even over all twelve pixels, including
    // those outside the spare page's own size.
    Block white(AllocBlock(3, 2));
    for (int i = 0; i < 6; ++i)
        white->pixels[i] = nPixel::Make(255, 255, 255, 255);
    // The global page points at this local block only while the effect is applied. It is put back
    // right after, because the block is freed at the end of the test.
    HImage.spare = white.get();
    panel->DoApply();
    HImage.spare = spare;
    Block out(AllocBlock(kW, kH));
    ASSERT_EQ(still->DisplayRead(out.get(), 0), 1);
    // White lies 127 above the middle grey of 128, so 90 + 127 = 217.
    for (int i = 0; i < kW * kH; ++i)
        EXPECT_EQ(out->pixels[i], nPixel::Make(255, 217, 217, 217)) << i;

    // Both sources the input: grey 90 is 38 below middle grey and loses 38.
    lumix->luminance->Value(cImageSource(cImageSource::kInput));
    // A fresh grey frame, rendered in place by the filter itself without the panel, so the
    // lightened layer plays no part.
    RGBABlock frame(kW, kH, false);
    for (int i = 0; i < kW * kH; ++i)
        frame.pixels[i] = grey;
    nFilterStack::cRenderContext context(kW, kH, 25.0, 1.0, nField::kNoFieldOrder, 0, 0, 0, 1.0, false);
    lumix->Render(&frame, context);
    // 90 - 128 = -38, and 90 - 38 = 52 in each colour; alpha stays 255.
    for (int i = 0; i < kW * kH; ++i)
        EXPECT_EQ(frame.pixels[i], nPixel::Make(255, 52, 52, 52)) << i;
}

} // namespace nGlowApplyTest
