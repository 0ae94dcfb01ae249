/*
 * Checks how a tool context gathers changed rectangles, blends them and updates the undo copy.
 * ChangeCB grows a pending rectangle or finishes it when the next change is far away, RefreshCB
 * finishes what is pending, and DryCB also copies the changed zone into the undo page. A recording
 * tool notes the rectangles it is asked to blend and the dry codes it receives. The context lives
 * in the global HImage, so the fixture fills it from its own small pages and detaches them
 * afterwards.
 */
#include "recordingtool.h"

#include "blend/toolcontext.h"
#include "project/himage.h"
#include "project/preservemode.h"
#include "raster/rgbablock.h"
#include "tools/drawmodes.h"
#include "tools/fillcontext.h"
#include "tools/newfoncdraw.h"
#include "tools/pens.h"
#include "tools/tooldry.h"

#include <gtest/gtest.h>

namespace {

using Rect = Recorded::Rect;

class Context : public ::testing::Test {
protected:
    RecordingTool rec;
    RGBABlock page{64, 48, true};
    RGBABlock undo{64, 48, true};
    NewFoncDraw shape;
    // A reference to the global context: assigning to ctx overwrites HImage's own copy.
    ToolContext& ctx = HImage.ToolCtx;

    void SetUp() override
    {
        // The pages must be in place before the context is filled, since the fill takes its image
        // pointers and size from them.
        HImage.page = &page;
        HImage.undo = &undo;
        HImage.spare = nullptr;
        ctx = ToolContext{};
        ctx.Tool = &rec.tool;
        FillDefaultToolContext(&ctx);
        ctx.DryCB(&ctx); // an empty undo zone
        // Cleared last, so that nothing recorded during the setup reaches a test.
        gRecorded.Clear();
    }
    void TearDown() override
    {
        HImage.CurrentShape = nullptr;
        HImage.CurrentTool = nullptr;
        // The pages are members of the fixture and die with it, so the global must not keep
        // pointing at them.
        HImage.page = HImage.undo = nullptr;
        SetCurrentPreserveMode(0);
        ctx = ToolContext{};
    }
};

TEST_F(Context, RefillPointsAtThePensAndTheWorkspace)
{
    EXPECT_EQ(ctx.ColorA, &APen);
    EXPECT_EQ(ctx.ColorB, &BPen);
    EXPECT_EQ(ctx.Image, &page);
    EXPECT_EQ(ctx.UndoImage, &undo);
    EXPECT_EQ(ctx.Width, 64);
    EXPECT_EQ(ctx.Height, 48);
    EXPECT_NE(ctx.BlendMI, nullptr);
    EXPECT_NE(ctx.BlendMM, nullptr);
    // The context holds pointers to the pens, so a new pen colour is seen without a refill.
    APen = nPixel::Make(255, 1, 2, 3);
    EXPECT_EQ(ctx.PenA(), APen);
}

TEST_F(Context, ChangesWithinFifteenPixelsMergeAndFarOnesFinishTheUncoveredStrips)
{
    ctx.ChangeCB(&ctx, 10, 10, 5, 5);
    ctx.ChangeCB(&ctx, 20, 12, 5, 5); // every edge within 15: merged, nothing blended
    EXPECT_TRUE(gRecorded.blends.empty());
    // The union of both changes: x from 10 to 25, y from 10 to 17.
    EXPECT_EQ((Rect{ctx.DirtyX, ctx.DirtyY, ctx.DirtyW, ctx.DirtyH}), (Rect{10, 10, 15, 7}));

    ctx.ChangeCB(&ctx, 26, 10, 5, 5); // left edge 16 away: the old rectangle is finished
    EXPECT_EQ(gRecorded.blends, (std::vector<Rect>{{10, 10, 15, 7}}));
    EXPECT_EQ((Rect{ctx.DirtyX, ctx.DirtyY, ctx.DirtyW, ctx.DirtyH}), (Rect{26, 10, 5, 5}));

    // Overlapping far change: only the strips the new one leaves uncovered.
    gRecorded.Clear();
    // Drops the pending rectangle by hand, so the next change starts a new one and blends nothing.
    ctx.Dirty = 0;
    ctx.ChangeCB(&ctx, 0, 0, 40, 40);
    ctx.ChangeCB(&ctx, 10, 10, 5, 5);
    // Left, top, bottom and right strips that do not overlap: 400 + 300 + 750 + 125 = 1575 pixels,
    // which is 40 * 40 less the 5 * 5 still pending.
    EXPECT_EQ(gRecorded.blends, (std::vector<Rect>{{0, 0, 10, 40}, {10, 0, 30, 10}, {10, 15, 30, 25}, {15, 10, 25, 5}}));

    gRecorded.Clear();
    ctx.RefreshCB(&ctx);
    EXPECT_EQ(gRecorded.blends, (std::vector<Rect>{{10, 10, 5, 5}}));
    EXPECT_EQ(ctx.Dirty, 0);
}

TEST_F(Context, ChangesOutsideTheImageAreClippedBeforeBlendAndUndo)
{
    ctx.ChangeCB(&ctx, -10, -10, 5, 5); // wholly outside: nothing pending, nothing recorded
    EXPECT_EQ(ctx.Dirty, 0);
    int x1, y1, x2, y2;
    EXPECT_FALSE(GetUndoZone(&x1, &y1, &x2, &y2));

    ctx.ChangeCB(&ctx, 60, 40, 20, 20);
    EXPECT_TRUE(GetUndoZone(&x1, &y1, &x2, &y2));
    // The undo zone is given by inclusive corners, so the 4 by 8 pixels left after clipping end at
    // 63 and 47.
    EXPECT_EQ((Rect{x1, y1, x2, y2}), (Rect{60, 40, 63, 47}));
    ctx.ChangeCB(&ctx, -30, -30, 10, 10); // far, and outside: the pending part alone is finished
    ctx.RefreshCB(&ctx);
    // One blend in all: the change outside finished the pending part and left nothing for the
    // refresh.
    EXPECT_EQ(gRecorded.blends, (std::vector<Rect>{{60, 40, 4, 8}}));
}

TEST_F(Context, DryCopiesTheUndoZoneIntoTheUntouchedCopy)
{
    ctx.DryCB(&ctx); // nothing pending: nothing
    EXPECT_TRUE(gRecorded.blends.empty());
    // Pixel (6, 5), as a row holds 64 pixels.
    page.pixels[5 * 64 + 6] = 0xffffffffu;
    page.pixels[40 * 64 + 60] = 0xffffffffu; // changed but never reported
    ctx.ChangeCB(&ctx, 6, 5, 1, 1);
    ctx.DryCB(&ctx);
    EXPECT_EQ(undo.pixels[5 * 64 + 6], 0xffffffffu);
    // Only the reported zone is copied, so a page change made without ChangeCB does not reach the
    // undo page.
    EXPECT_EQ(undo.pixels[40 * 64 + 60], 0u);
    EXPECT_EQ(gRecorded.blends, (std::vector<Rect>{{6, 5, 1, 1}}));
}

TEST_F(Context, PendingChangesOfFreedPagesAreDroppedAtDry)
{
    SetCurrentPreserveMode(1);
    FillDefaultToolContext(&ctx);
    ctx.ChangeCB(&ctx, 6, 5, 2, 2);
    ASSERT_NE(ctx.Dirty, 0);
    // The project's pages go away with a change still pending.
    ctx.Image = nullptr;
    // With both images gone the dry has to forget the pending rectangle without asking the tool to
    // blend it.
    ctx.UndoImage = nullptr;
    ctx.DryCB(&ctx);
    EXPECT_EQ(ctx.Dirty, 0);
    EXPECT_TRUE(gRecorded.blends.empty());
}

TEST_F(Context, PreserveBitsProtectFieldLines)
{
    struct Case {
        int mode, line0, line1;
    } const cases[] = {{0, 0, 0}, {16, 1, 0}, {32, 0, 1}};
    for (auto const& c : cases) {
        SetCurrentPreserveMode(c.mode);
        FillDefaultToolContext(&ctx);
        EXPECT_EQ(TCIsLineProtected(&ctx, 0), c.line0) << c.mode;
        EXPECT_EQ(TCIsLineProtected(&ctx, 1), c.line1) << c.mode;
        EXPECT_EQ(ctx.Preserve, c.mode != 0);
    }
}

TEST_F(Context, ToolDryTellsTheToolAndLeavesMergeModeWithoutASparePage)
{
    // The fixture leaves CurrentShape null, so the call reaches no tool.
    ToolDry(3); // no shape mode: no tool is told
    EXPECT_TRUE(gRecorded.dries.empty());

    shape.Context = &ctx;
    HImage.CurrentShape = &shape;
    HImage.CurrentTool = &rec.tool;
    rec.tool.DrawMode = 1;
    ToolDry(0);
    EXPECT_EQ(rec.tool.DrawMode, 0); // the first line of the brush table
    // Leaving mode 1 sends the tool 65546 and 10 before the 0 passed in; with a spare page, below,
    // the mode stays and the tool gets just the code passed.
    EXPECT_EQ(gRecorded.dries, (std::vector<int>{65546, 10, 0}));

    RGBABlock spare(64, 48, true);
    HImage.spare = &spare;
    ctx.Spare = &spare;
    rec.tool.DrawMode = 1;
    gRecorded.Clear();
    ToolDry(5);
    EXPECT_EQ(rec.tool.DrawMode, 1);
    EXPECT_EQ(gRecorded.dries, (std::vector<int>{5}));
    // The spare page is local to this test and TearDown does not reset this pointer, so it is
    // cleared here.
    HImage.spare = nullptr;
}

} // namespace
