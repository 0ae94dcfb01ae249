// Half tone end to end: added from the Effects menu of the stack panel, set to
// square spots over 2 x 2 cells in its lines and applied to a one-layer
// project of opaque grey; a stack file whose spot shape stands under the older
// "enum" key loads that shape.
#include "core/fileconfig.h"
#include "core/filesystempath.h"
#include "filterstack/filters/stylize/halftone.h"
#include "filterstack/gui/anglegui.h"
#include "filterstack/gui/doublegui.h"
#include "filterstack/gui/enumgui.h"
#include "filterstack/parameterdouble.h"
#include "filterstack/parameterenum.h"
#include "filterstack/stack.h"
#include "project/layer.h"
#include "raster/rgbablock.h"
#include "tests/app/stackpanelfixture.h"

#include <gtest/gtest.h>


namespace nHalfToneApplyTest {

using namespace nFilterStack;

using HalfToneApply = cStackPanelTest<16, 8>;

TEST_F(HalfToneApply, SquareSpotsLightFourPixelsOfEachEightByEight)
{
    ::Block grey = SolidBlock(kW, kH, nPixel::Make(255, 64, 64, 64));
    cLayer* still = HoldImage(grey.get());
    ASSERT_NE(still, nullptr);

    OpenEffectStackPanel(false);
    panel->ManageAddFilter(34);
    cStack* stack = panel->Stack();
    ASSERT_EQ(stack->FilterCount(), 1);
    auto* tone = dynamic_cast<cFSFHalfTone*>(stack->Filter(0));
    ASSERT_NE(tone, nullptr);
    ASSERT_TRUE(tone->Disclosed());

    // Two cells over each 8 pixels: 4 across the 16 pixels of the frame.
    for (auto [p, text] : {std::pair{tone->cellsAcross, L"4"}, {tone->cellsDown, L"2"}}) {
        auto* field = WidgetOf<cParameterDoubleFieldGUI>(p);
        ASSERT_NE(field, nullptr);
        Type(field->FieldId(), text);
    }
    auto* angle = WidgetOf<cParameterAngleDefaultGUI>(tone->angle);
    ASSERT_NE(angle, nullptr);
    Type(angle->DegreesId(), L"0");
    auto* shape = WidgetOf<cParameterEnumDefaultGUI>(tone->type);
    ASSERT_NE(shape, nullptr);
    shape->Choose(cRenderHalfTone::eSquare);
    auto* mode = WidgetOf<cParameterEnumDefaultGUI>(tone->mode);
    ASSERT_NE(mode, nullptr);
    mode->Choose(cRenderHalfTone::eGrey);
    EXPECT_DOUBLE_EQ(tone->cellsAcross->Value(), 4.0);
    EXPECT_DOUBLE_EQ(tone->cellsDown->Value(), 2.0);
    EXPECT_DOUBLE_EQ(tone->angle->Value(), 0.0);
    EXPECT_EQ(tone->type->Value(), cRenderHalfTone::eSquare);
    EXPECT_EQ(tone->mode->Value(), cRenderHalfTone::eGrey);

    panel->DoApply();
    ::Block out(AllocBlock(kW, kH));
    ASSERT_EQ(still->DisplayRead(out.get(), 0), 1);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            int const cx = x % 8;
            bool const white = (y == 2 && (cx == 2 || cx == 6)) || (y == 6 && (cx == 0 || cx == 4));
            EXPECT_EQ(out->pixels[y * kW + x], white ? 0xffffffffu : nPixel::Make(255, 0, 0, 0)) << x << ", " << y;
        }

    // A stack file of an older format names the shape under "enum".
    cFileSystemPath const file(cWString((mFolder / "halftone.stk").c_str(), cWString::eUTF8));
    panel->Export(file);
    {
        cFileConfig config(file);
        cWString const section = config.Get(cWString(L"Stack"), cWString(L"Filter_00"), L"");
        ASSERT_FALSE(section.IsEmpty());
        ASSERT_EQ(config.Get(section, cWString(L"Param_5__value"), -1), int(cRenderHalfTone::eSquare));
        config.Set(section, cWString(L"Param_5_enum"), 7);
        ASSERT_EQ(config.SaveFile(), nullptr);
    }
    panel->DeleteAllFilters();
    panel->Import(file);
    ASSERT_EQ(panel->Stack()->FilterCount(), 1);
    auto* back = dynamic_cast<cFSFHalfTone*>(panel->Stack()->Filter(0));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->type->Value(), cRenderHalfTone::eCrossHatch);
    EXPECT_EQ(back->mode->Value(), cRenderHalfTone::eGrey);
    EXPECT_DOUBLE_EQ(back->cellsAcross->Value(), 4.0);
}

} // namespace nHalfToneApplyTest
