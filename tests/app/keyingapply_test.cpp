// A keying filter end to end: added from the Effects menu of the stack panel,
// its key picked from the screen and its tolerance and softness typed into its
// lines, the stack applied to a one-layer project, and a stack file holding the
// filter loaded back.
#include "core/filesystempath.h"
#include "filterstack/filters/keying/colorkeyer.h"
#include "filterstack/gui/colorgui.h"
#include "filterstack/gui/integergui.h"
#include "filterstack/parametercolor.h"
#include "filterstack/parameterinteger.h"
#include "filterstack/stack.h"
#include "project/layer.h"
#include "raster/rgbablock.h"
#include "requester/aiclosereq.h"
#include "requester/aiopenreq.h"
#include "tests/app/stackpanelfixture.h"
#include "tests/requester/queuedinput.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace nFilterStack;

namespace {

int NoMessages(HReq*, int, void*)
{
    return 1;
}

using KeyingApply = cStackPanelTest<8, 6>;

TEST_F(KeyingApply, TheColourKeyerSetInItsLinesKeysTheLayerAndLoadsBack)
{
    Pixel const source = nPixel::Make(255, 0, 3, 250);
    Block solid = SolidBlock(kW, kH, source);
    cLayer* still = HoldImage(solid.get());
    ASSERT_NE(still, nullptr);

    OpenEffectStackPanel(false);
    panel->ManageAddFilter(47);
    cStack* stack = panel->Stack();
    ASSERT_EQ(stack->FilterCount(), 1);
    auto* keyer = dynamic_cast<cFSFColorKeyer*>(stack->Filter(0));
    ASSERT_NE(keyer, nullptr);
    ASSERT_TRUE(keyer->Disclosed());

    // The key colour is picked from a board of pure blue on the screen.
    HReq* board = AIOpenReq(150, 120, 600, 400, 0, "", NoMessages);
    ASSERT_NE(board, nullptr);
    board->background = nPixel::Make(255, 0, 0, 255);
    board->RedrawBG();
    auto* swatch = WidgetOf<cParameterColorDefaultGUI>(keyer->key);
    ASSERT_NE(swatch, nullptr);
    nQueued::Move(670, 470);
    nQueued::Click(670, 470);
    Send(kAIMsgGadgetUp, swatch->SwatchId());
    EXPECT_EQ(keyer->key->Value(), nPixel::Make(255, 0, 0, 255));
    AICloseReq(board);

    auto* tolerance = WidgetOf<cParameterIntegerDefaultGUI>(keyer->tolerance);
    ASSERT_NE(tolerance, nullptr);
    Type(tolerance->FieldId(), L"5");
    auto* softness = WidgetOf<cParameterIntegerDefaultGUI>(keyer->softness);
    ASSERT_NE(softness, nullptr);
    Type(softness->FieldId(), L"12");
    EXPECT_EQ(keyer->tolerance->Value(), 5);
    EXPECT_EQ(keyer->softness->Value(), 12);

    panel->DoApply();
    Block out(AllocBlock(kW, kH));
    ASSERT_EQ(still->DisplayRead(out.get(), 0), 1);
    for (int i = 0; i < kW * kH; ++i)
        ASSERT_EQ(out->pixels[i], nPixel::Make(15, 0, 0, 15)) << i;

    // A stack file holding the filter brings the same values back.
    cFileSystemPath const file(cWString((mFolder / "keyer.stk").c_str(), cWString::eUTF8));
    panel->Export(file);
    panel->DeleteAllFilters();
    ASSERT_EQ(stack->FilterCount(), 0);
    panel->Import(file);
    ASSERT_EQ(panel->Stack()->FilterCount(), 1);
    auto* back = dynamic_cast<cFSFColorKeyer*>(panel->Stack()->Filter(0));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->key->Value(), nPixel::Make(255, 0, 0, 255));
    EXPECT_EQ(back->tolerance->Value(), 5);
    EXPECT_EQ(back->softness->Value(), 12);
}

} // namespace
