// Making a project current with the shell's hooks: the preview of the project
// left goes inactive, the one of the project made current active.
#include "blend/toolcontext.h"
#include "playback/proxy.h"
#include "tests/project/projectswitchfixture.h"
#include "tools/newfoncdraw.h"
#include "tools/shapeactivate.h"
#include "tools/tooltype.h"

#include <gtest/gtest.h>

namespace {

// A preview that records whether it was last activated or inactivated.
class cActivePreview : public cPPreview {
public:
    cActivePreview(cMultiProject* project, bool active) : cPPreview(project), active(active) {}
    void Activate() override { active = true; }
    void Inactivate() override { active = false; }
    bool active;
};

// Puts a recording preview in place of the project's own.
cActivePreview* Record(cMultiProject* p, bool active)
{
    ProxyDelete(p->mProxy);
    auto* r = new cActivePreview(p, active);
    p->mProxy = r;
    return r;
}

} // namespace

TEST_F(ProjectSwitch, PageBuffersFollowTheCurrentProject)
{
    EXPECT_EQ(cMultiProject::Current(), mA);
    EXPECT_TRUE(PageIs(8, 6));
    RGBABlock* frame = AllocBlock(8, 6);
    Fill(frame, kFrame);
    ASSERT_EQ(mA->mCurrentLayer->Compress(frame, 0, nullptr), 1);
    rgbablock_free(frame);
    cActivePreview* previewA = Record(mA, true);

    cMultiProject* b = MultiProject_NewEx(4, 3, "B", 30.0, 2.0, 1, 5);
    ASSERT_NE(b, nullptr);
    b->mCurrentField = 1;
    EXPECT_EQ(cMultiProject::Current(), b);
    EXPECT_EQ(b->mActive, 1);
    EXPECT_EQ(mA->mActive, 0);
    EXPECT_TRUE(PageIs(4, 3));
    EXPECT_TRUE(All(HImage.page, 0));
    EXPECT_FALSE(previewA->active);
    cActivePreview* previewB = Record(b, true);

    // The frame of the project made current is loaded into the page and the undo image.
    EXPECT_EQ(MultiProject_Change(mA->mID), mA->mID);
    EXPECT_TRUE(PageIs(8, 6));
    EXPECT_TRUE(All(HImage.page, kFrame));
    EXPECT_TRUE(All(HImage.undo, kFrame));
    EXPECT_EQ(GetCurrentPreserveMode() & 0x30, 0);
    EXPECT_TRUE(previewA->active);
    EXPECT_FALSE(previewB->active);

    // The edited field of a lower-first project sets the field bit of the preserve mode.
    EXPECT_EQ(MultiProject_Change(b->mID), b->mID);
    EXPECT_EQ(GetCurrentPreserveMode() & 0x30, 0x10);
}

TEST_F(ProjectSwitch, OwnOrUnknownIdChangesNothing)
{
    Display(mA, 0x4 | 0x8 | 0x100);
    HImage.spare = AllocBlock(8, 6);
    RGBABlock* page = HImage.page;
    cMultiProject* dying = new cMultiProject(4, 4, "dying", 25.0, 1.0, 0, 0);
    dying->mDying = 1;
    cActivePreview* preview = Record(mA, true);
    struct Case {
        int id, result;
    };
    const Case cases[] = {{mA->mID, 1}, {0, 0}, {mA->mID + 100000, 0}, {dying->mID, 0}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(MultiProject_Change(c.id), c.result);
        EXPECT_EQ(cMultiProject::Current(), mA);
        EXPECT_EQ(mA->mActive, 1);
        EXPECT_TRUE(preview->active);
        EXPECT_EQ(HImage.page, page);
        EXPECT_EQ(mA->mSpareStore, nullptr);
        EXPECT_TRUE(gCommands.empty());
    }
    dying->mDying = 0;
    delete dying;
}

// A shape tool chosen, then projects opened and closed under it: each time it is
// used its context names the project current then, never one closed.
TEST_F(ProjectSwitch, TheToolContextFollowsTheCurrentProjectThroughClosesAndOpens)
{
    ChangeToolType(0, 0);
    Shape_Activate_Ellipse();
    NewFoncDraw* shape = HImage.CurrentShape;
    ASSERT_NE(shape, nullptr);
    ToolContext* ctx = shape->Context;
    ASSERT_NE(ctx, nullptr);
    auto follows = [ctx] {
        cMultiProject* current = cMultiProject::Current();
        EXPECT_NE(current, nullptr);
        EXPECT_EQ(ctx->Project, current);
        EXPECT_EQ(ctx->Hud, current ? current->HudContext() : nullptr);
        EXPECT_EQ(ctx->Image, HImage.page);
        if (ctx->Project)
            ctx->Project->RefreshHud();
    };
    follows();

    cMultiProject* b = MultiProject_NewEx(4, 3, "B", 30.0, 1.0, 0, 0);
    ASSERT_NE(b, nullptr);
    follows();
    // Closing B goes back to A; closing the last one opens a fresh project.
    MultiProject_Delete_Current();
    EXPECT_EQ(cMultiProject::Current(), mA);
    follows();
    Final = 1;
    MultiProject_Delete_Current();
    EXPECT_EQ(cMultiProject::ProjectCount(), 1);
    follows();
    EXPECT_EQ(HImage.CurrentShape, shape);

    HImage.CurrentShape = nullptr;
    HImage.CurrentTool = nullptr;
    HImage.ToolCtx.Tool = nullptr;
    FreeAllToolType(); // the ellipse's type stays current else
}
