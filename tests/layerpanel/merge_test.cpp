/*
 * Tests merging layers by mode, in pairs and across the whole display, together with undo. Each
 * merge is judged by comparing State() text taken before it, after it and after an undo. The
 * fixture points the global tool context at the test project and installs a progress hook that
 * reads gStop, which lets a test interrupt a merge.
 */
#include "tests/project/editfixture.h"

#include "blend/toolcontext.h"
#include "layerpanel/lpmerge.h"
#include "layerpanel/lpstate.h"
#include "project/workgauge.h"

#include <gtest/gtest.h>

namespace {

// At namespace scope because the hook is a lambda without captures; a nonzero return from it asks
// the work to stop.
bool gStop = false;

class MergeTest : public EditTest {
protected:
    void SetUp() override
    {
        EditTest::SetUp();
        nLayerPanel::State() = nLayerPanel::cState();
        ToolContext& ctx = HImage.ToolCtx;
        ctx = ToolContext();
        ctx.Width = W;
        ctx.Height = H;
        ctx.Image = HImage.page;
        ctx.UndoImage = HImage.undo;
        ctx.Project = mProject;
        gStop = false;
        cWorkGaugeHooks gauge;
        gauge.trace = [](int, int) { return gStop ? 1 : 0; };
        SetWorkGaugeHooks(gauge);
    }
    void TearDown() override
    {
        SetWorkGaugeHooks(cWorkGaugeHooks());
        HImage.ToolCtx = ToolContext();
        nLayerPanel::State() = nLayerPanel::cState();
        EditTest::TearDown();
    }
};

TEST_F(MergeTest, ModeNames)
{
    EXPECT_EQ(LayerMergeFindMode("Multiply"), 24);
    EXPECT_EQ(LayerMergeFindMode("panto"), 18 | kMergeStamp);
    EXPECT_EQ(LayerMergeFindMode("no such mode"), 0);
    EXPECT_EQ(LayerMergeFindMode(nullptr), 0);
}

TEST_F(MergeTest, OneFrameLayersMergeInPlace)
{
    cLayer* dst = StillLayer(nullptr, 3);
    cLayer* src = StillLayer(nullptr, 5);
    // Drops the undo steps left by building the layers, so that the single ULUndo below can only
    // take back the merge.
    ULReset();
    std::string const before = State();
    ULOpenStack();
    EXPECT_EQ(LayerMerge(src, 0, dst), 1);
    ULCloseStack("Merge Layers");
    EXPECT_EQ(dst->mType, 1);
    EXPECT_EQ(ColourAt(dst, 0), 5); // colour mode at full opacity: the source
    std::string const after = State();
    ASSERT_EQ(ULUndo(), 1);
    EXPECT_EQ(State(), before);
    ASSERT_EQ(ULRedo(), 1);
    EXPECT_EQ(State(), after);
}

TEST_F(MergeTest, DisplayMergeNeedsTwoLayersAndAStopChangesNothing)
{
    // One visible layer: nothing to merge.
    for (cLayer* l = mProject->FirstLayer(); l; l = cMultiProject::NextLayer(l))
        l->mFlags |= 1;
    // Created after the loop has set the hidden bit on the existing layers, so it is the one layer
    // left visible.
    cLayer* a = AnimLayer(nullptr, 3, 1, 0);
    EXPECT_EQ(LayerMergeDisplay(1), 0);

    AnimLayer(a, 2, 10, 1);
    for (cLayer* l = mProject->FirstLayer(); l; l = cMultiProject::NextLayer(l))
        l->mFlags &= ~1;
    ULReset();
    std::string const before = State();
    gStop = true;
    EXPECT_EQ(LayerMergeDisplay(0), 0);
    EXPECT_EQ(State(), before);
    // The undo list was emptied just before, so this shows that the stopped merge left no step
    // behind.
    EXPECT_FALSE(IsUndoPresent());

    gStop = false;
    int const count = mProject->mLayerCount;
    EXPECT_EQ(LayerMergeDisplay(0), 1);
    EXPECT_EQ(mProject->mLayerCount, 1);
    EXPECT_LT(mProject->mLayerCount, count);
    ASSERT_EQ(ULUndo(), 1);
    EXPECT_EQ(State(), before);
}

} // namespace
