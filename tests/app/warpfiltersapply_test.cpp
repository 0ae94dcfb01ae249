// Shadow and WrappingGrid end to end: added from the Effects menu with their
// canvas handles installed, and the stack applied with its key to a still
// layer in one undo step; the time code's counter in the shell's time-code form.
#include "app/menuactions.h"
#include "filterstack/filters/effects/shadow.h"
#include "filterstack/filters/effects/timecodegenerator.h"
#include "filterstack/filters/warps/wrappinggrid.h"
#include "filterstack/gui/stackgui.h"
#include "filterstack/meta/metaangle.h"
#include "filterstack/meta/metaboundingbox.h"
#include "filterstack/meta/metagridhandle.h"
#include "filterstack/meta/metahandle.h"
#include "filterstack/meta/metahudcontext.h"
#include "filterstack/parameterdouble.h"
#include "filterstack/parameterenum.h"
#include "filterstack/parametergroup.h"
#include "filterstack/parametertimecode.h"
#include "filterstack/rendercontext.h"
#include "filterstack/stack.h"
#include "keyframes/filter16state.h"
#include "project/himage.h"
#include "project/layer.h"
#include "project/multiproject.h"
#include "project/projectchange.h"
#include "project/undolist.h"
#include "raster/rgbablock.h"
#include "tests/app/stackpanelproject.h"
#include "tests/project/packfixture.h"
#include "tests/requester/headlessscreen.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace nFilterStack;

namespace nWarpFiltersApplyTest {

// The wrapping grid has 4 by 4 points, hence three steps along each side: 12 / 3 = 4 and 9 / 3 =
// 3.
constexpr int kW = 12, kH = 9; // lattice steps of 4 and 3: exact in single precision

// Opens a small project with its stack panel for each test. Tests prepare the layer with Still,
// set filter parameters through the panel's stack, apply with the key action and read the result
// back from the layer with At.
class WarpFiltersApply : public PackTest {
protected:
    void SetUp() override
    {
        PackTest::SetUp();
        // The project is opened after the base fixture is ready and closed before it is taken
        // down. GoogleTest runs TearDown even when the assertion below fails, so closing must cope
        // with a project that did not open.
        panel = OpenStackPanelProject(kW, kH, "warps");
        ASSERT_NE(panel, nullptr);
    }
    void TearDown() override
    {
        CloseStackPanelProject();
        PackTest::TearDown();
    }
    // The still layer holds one opaque white pixel at (6, 4) on clear.
    cLayer* Still()
    {
        cMultiProject* p = cMultiProject::Current();
        cLayer* still = p->mCurrentLayer;
        Block image(AllocBlock(kW, kH));
        image->Clear();
        // Pixels lie row by row, so (6, 4) is index 4 * 12 + 6 = 54.
        image->pixels[4 * kW + 6] = nPixel::Make(255, 255, 255, 255);
        EXPECT_EQ(still->Compress(image.get(), 0, nullptr), 1);
        EXPECT_TRUE(p->SetCurrentFrame(0));
        // The image stored in the layer is brought into the page for editing, after the project
        // has gone to the frame that holds it.
        EXPECT_EQ(still->Edit(HImage.page, 0), 1);
        // The undo image must equal the page before an operation starts; a difference left here
        // would look like part of the change being applied.
        std::memcpy(HImage.undo->pixels, HImage.page->pixels, sizeof(Pixel) * kW * kH);
        return still;
    }
    Pixel At(cLayer* layer, int x, int y)
    {
        Block b(AllocBlock(kW, kH));
        // A failed read gives Pixel(1), a value that no test here expects, so it cannot pass for a
        // clear pixel.
        return layer->DisplayRead(b.get(), 0) == 1 ? b->pixels[y * kW + x] : Pixel(1);
    }
    // Null when the panel has no installed meta or one of another type. Ask again after changing a
    // parameter that swaps the handles, instead of keeping an old pointer.
    cMetaHudContext* Handles() const { return dynamic_cast<cMetaHudContext*>(panel->InstalledMeta()); }

    cStackGUI* panel = nullptr;
};

TEST_F(WarpFiltersApply, ShadowFromTheMenuShowsItsHandlesAndAppliesInOneUndoStep)
{
    cLayer* still = Still();
    ASSERT_NE(still, nullptr);
    OpenEffectStackPanel(true);
    panel->ManageAddFilter(9);
    ASSERT_EQ(panel->Stack()->FilterCount(), 1);
    // The cast proves that menu value 9 added a shadow and not some other filter.
    auto* shadow = dynamic_cast<cFSFShadow*>(panel->Stack()->Filter(0));
    ASSERT_NE(shadow, nullptr);
    cMetaHudContext* hud = Handles();
    ASSERT_NE(hud, nullptr);
    ASSERT_EQ(hud->ObjectCount(), 2);
    EXPECT_NE(dynamic_cast<cMetaHandle*>(hud->Object(0)), nullptr);
    EXPECT_NE(dynamic_cast<cMetaAngle*>(hud->Object(1)), nullptr);

    // An angle of 180 with distance 3 throws the shadow left, from (6, 4) to (3, 4). Softness 0
    // keeps it one hard, opaque black pixel that can be compared exactly.
    shadow->angle->Value(180);
    shadow->distance->Value(3);
    shadow->softness->Value(0);
    // Reset just before the apply, so that the single ULUndo below has to take back the whole of
    // it.
    ULReset();
    ASSERT_TRUE(RunKeyAction("FXStackApply"));
    EXPECT_EQ(At(still, 3, 4), nPixel::Make(255, 0, 0, 0));
    EXPECT_EQ(At(still, 6, 4), nPixel::Make(255, 255, 255, 255));
    ASSERT_EQ(ULUndo(), 1);
    // The shadow's place is clear again after one undo, so the apply was recorded as one step.
    EXPECT_EQ(At(still, 3, 4), 0u);
}

TEST_F(WarpFiltersApply, WrappingGridFromTheMenuShowsItsGridAndAppliesInOneUndoStep)
{
    cLayer* still = Still();
    ASSERT_NE(still, nullptr);
    OpenEffectStackPanel(true);
    panel->ManageAddFilter(48);
    auto* grid = dynamic_cast<cFSFWrappingGrid*>(panel->Stack()->Filter(0));
    ASSERT_NE(grid, nullptr);
    cMetaHudContext* hud = Handles();
    ASSERT_NE(hud, nullptr);
    // One handle for each of the 4 by 4 grid points.
    ASSERT_EQ(hud->ObjectCount(), 16);
    for (int i = 0; i < 16; ++i)
        ASSERT_NE(dynamic_cast<cMetaGridHandle*>(hud->Object(i)), nullptr) << i;
    grid->editMode->Value(cFSFWrappingGrid::kEditBox);
    // Changing the edit mode replaces the sixteen point handles with one bounding box at once,
    // without reopening the panel; hence the fresh call to Handles.
    ASSERT_EQ(Handles()->ObjectCount(), 1);
    EXPECT_NE(dynamic_cast<cMetaBoundingBox*>(Handles()->Object(0)), nullptr);

    // The whole destination grid two pixels to the left.
    grid->Move(cPoint2D(-2, 0));
    ULReset();
    ASSERT_TRUE(RunKeyAction("FXStackApply"));
    EXPECT_EQ(At(still, 4, 4), nPixel::Make(255, 255, 255, 255));
    EXPECT_EQ(At(still, 6, 4), 0u);
    ASSERT_EQ(ULUndo(), 1);
    EXPECT_EQ(At(still, 6, 4), nPixel::Make(255, 255, 255, 255));
}

TEST_F(WarpFiltersApply, TimeCodeCounterShowsTheShellsTimeCode)
{
    OpenEffectStackPanel(true);
    panel->ManageAddFilter(40);
    auto* tc = dynamic_cast<cFSFTimeCodeGenerator*>(panel->Stack()->Filter(0));
    ASSERT_NE(tc, nullptr);
    cMetaHudContext* hud = Handles();
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->ObjectCount(), 2);
    tc->source->Value(cFSFTimeCodeGenerator::kCounter);
    tc->counterStart->Value(0);
    tc->counterRate->Value(25);
    tc->counterDisplay->Value(cFSFTimeCodeGenerator::kTimeCode);
    cRenderContext context(kW, kH, 25.0, 1.0, nField::kNoFieldOrder, 10, 100, 40, 1.0, false);
    // At a rate of 25, one second and five frames are 25 + 5 = 30 counts. That is the distance
    // from the context's 10 to its 40, with the counter starting at 0.
    EXPECT_EQ(std::wstring(tc->Text(context).Chars()), L"00:00:01:05");
}

} // namespace nWarpFiltersApplyTest
