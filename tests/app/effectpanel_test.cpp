// The effect stack panel from the shell: its keyboard actions open and close
// it with the main bar's effects toggle; the filters its menu adds render a frame.
#include "app/menuactions.h"
#include "app/paneltoggles.h"
#include "core/error.h"
#include "core/fileconfig.h"
#include "filterstack/filter.h"
#include "filterstack/parameterinteger.h"
#include "filterstack/rendercontext.h"
#include "filterstack/stack.h"
#include "filterstack/gui/stackgui.h"
#include "keyframes/filter16state.h"
#include "project/himage.h"
#include "project/multiproject.h"
#include "project/projectchange.h"
#include "project/undolist.h"
#include "raster/rgbablock.h"
#include "tests/requester/headlessscreen.h"
#include "tests/tools/toolstate.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class EffectPanel : public ::testing::Test {
protected:
    void SetUp() override
    {
        OpenHeadlessScreen();
        delete HImage.page;
        HImage.page = nullptr;
        ASSERT_NE(MultiProject_NewEx(64, 48, "fx", 25.0, 1.0, 0, 0), nullptr);
        nFilterStack::InitStackGUI();
    }
    void TearDown() override
    {
        nFilterStack::DeleteCurrentStackGUI();
        Filter16State() = cFilter16State();
        CloseHeadlessScreen();
        MultiProject_Shutdown();
        MultiProject_FreePageBuffers();
        ULShutDown();
        Toggle_Panel_Effect = 0;
        // The new project made a current shape on the shared drawing context.
        ForgetToolState();
    }
};

TEST_F(EffectPanel, TheKeyActionsOpenAndCloseThePanelWithTheToggle)
{
    nFilterStack::cStackGUI* panel = nFilterStack::GetCurrentStackGUI();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(RunKeyAction("OpenEffectPanel"));
    EXPECT_NE(panel->Requester(), nullptr);
    EXPECT_EQ(Toggle_Panel_Effect, 1);
    EXPECT_TRUE(panel->Preview());
    ASSERT_TRUE(RunKeyAction("CloseEffectPanel"));
    EXPECT_EQ(panel->Requester(), nullptr);
    EXPECT_EQ(Toggle_Panel_Effect, 0);
    EXPECT_FALSE(panel->Preview());
    // The main bar's toggle opens and closes it too.
    ASSERT_TRUE(RunKeyAction("ToggleEffectPanel"));
    EXPECT_NE(panel->Requester(), nullptr);
    EXPECT_EQ(Toggle_Panel_Effect, 1);
    ASSERT_TRUE(RunKeyAction("ToggleEffectPanel"));
    EXPECT_EQ(panel->Requester(), nullptr);
    EXPECT_EQ(Toggle_Panel_Effect, 0);
}


// The frame through a stack: every pixel of a 32 x 24 opaque frame of one colour.
std::vector<Pixel> Rendered(nFilterStack::cStack const& stack)
{
    RGBABlock src(32, 24, false), dst(32, 24, true);
    for (int i = 0; i < 32 * 24; ++i)
        src.pixels[i] = nPixel::Make(255, 10, 200, 30);
    nFilterStack::cRenderContext context(32, 24, 25.0, 1.0, nField::kNoFieldOrder, 0, 0, 0, 1.0, false);
    cError* error = stack.Render(&src, &dst, context);
    EXPECT_EQ(error, nullptr);
    cError::Delete(error);
    return std::vector<Pixel>(dst.pixels, dst.pixels + 32 * 24);
}

TEST_F(EffectPanel, FiltersAddedFromTheMenuRenderTheFrameAndTravelWithTheStack)
{
    nFilterStack::cStackGUI* panel = nFilterStack::GetCurrentStackGUI();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(RunKeyAction("OpenEffectPanel"));
    nFilterStack::cStack* stack = panel->Stack();
    ASSERT_NE(stack, nullptr);
    panel->ManageAddFilter(13); // Negative
    panel->ManageAddFilter(28); // Black and white
    ASSERT_EQ(stack->FilterCount(), 2);
    EXPECT_EQ(stack->Filter(0)->Name(), cWString(L"Negative"));
    EXPECT_EQ(stack->Filter(1)->Name(), cWString(L"BlackAndWhite"));

    // (255, 10, 200, 30) negative is (255, 245, 55, 225); its weighted grey 130.
    std::vector<Pixel> const frame = Rendered(*stack);
    EXPECT_EQ(frame, std::vector<Pixel>(32 * 24, nPixel::Make(255, 130, 130, 130)));

    cFileConfig config;
    ASSERT_TRUE(stack->Save(&config, cWString(L"Stack"), cWString()));
    // A changed weight renders otherwise until the saved stack comes back.
    auto* green = dynamic_cast<nFilterStack::cParameterBoundedInteger*>(stack->Filter(1)->Parameter(1));
    ASSERT_NE(green, nullptr);
    green->Value(0);
    EXPECT_NE(Rendered(*stack), frame);
    // With the panel open a stack loads through the panel, into its stack.
    ASSERT_TRUE(stack->Load(&config, cWString(L"Stack"), cWString(), false));
    ASSERT_EQ(stack->FilterCount(), 2);
    EXPECT_EQ(stack->Filter(1)->Name(), cWString(L"BlackAndWhite"));
    EXPECT_EQ(Rendered(*stack), frame);
    ASSERT_TRUE(RunKeyAction("CloseEffectPanel"));
}

} // namespace
