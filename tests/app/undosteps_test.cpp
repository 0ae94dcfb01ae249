// Every undo step undoes something seen: strokes drawn in a display window by
// queued input, the current frame typed into the layer panel's frame field, an
// effect applied; the steps are counted and the page checked after each undo.
#include "pagewindowfixture.h"

#include "layerpanel/lppanel.h"
#include "layerpanel/lpstate.h"
#include "layerpanel/paneldata.h"
#include "platform/keymap.h"
#include "project/layer.h"
#include "project/layerattr.h"
#include "project/layerrules.h"
#include "project/selection.h"
#include "project/undolist.h"
#include "requester/hmenu.h"
#include "requester/menulookup.h"
#include "tools/applyfilter.h"

#include <cstring>

namespace {

constexpr int kFrameField = 151; // the layer panel's current frame

class UndoSteps : public PageWindowTest {
protected:
    void SetUp() override
    {
        PageWindowTest::SetUp();
        Calibrate();
        ASSERT_TRUE(project->SetFirstFrame(1)); // as a new project numbers its frames
        ASSERT_EQ(LPAllocPanelData(project), 1);
        nLayerPanel::State() = nLayerPanel::cState();
        // Below the display window, as on a person's screen.
        nLayerPanel::State().reqX = 0;
        nLayerPanel::State().reqY = zoom->req->bottom + 20;
        LPOpenLayerPanel();
        panel = nLayerPanel::State().req;
        ASSERT_NE(panel, nullptr);
        ASSERT_GT(panel->top, zoom->req->bottom);
        ULReset();
    }
    void TearDown() override
    {
        LPCloseLayerPanel();
        ASelectNew(0);
        nLayerPanel::State() = nLayerPanel::cState();
        ULReset();
        PageWindowTest::TearDown();
    }
    static int Steps()
    {
        int n = 0;
        for (VLListEntry* e = cMultiProject::Current()->mUndoList->mFirst; e; e = e->mNext)
            ++n;
        return n;
    }
    // As a person types a frame: a click in the field, Ctrl+A, the digit, Return.
    void TypeFrame(std::uint32_t code, wchar_t digit)
    {
        HMenu* field = ChercheBoutonReq(panel, kFrameField);
        ASSERT_NE(field, nullptr);
        int const x = panel->left + (field->left + field->right) / 2;
        int const y = panel->top + (field->top + field->bottom) / 2;
        HeadlessMouseMove(x, y);
        HeadlessMouseButton(x, y, 1, true);
        HeadlessMouseButton(x, y, 1, false);
        RunQueued();
        Key(kVK_ANSI_A, L'a', kQualControl);
        Key(code, digit);
        Key(kVK_Return, L'\r');
        HeadlessMouseMove(SX(150), SY(150)); // back over the canvas
        RunQueued();
    }
    void Key(std::uint32_t code, wchar_t c, std::uint32_t qualifiers = 0)
    {
        QueueKey(code, c, qualifiers);
        QueueKey(code | kKeyReleased, 0, qualifiers);
        RunQueued();
    }
    // Whether the page shows the black paint at (x, y) (not white, not clear).
    static bool Painted(int x, int y)
    {
        Pixel const p = HImage.page->rows[y][x];
        return nPixel::Alpha(p) > 128 && nPixel::Red(p) < 128;
    }
    HReq* panel = nullptr;
};

// An effect through the apply driver: the page inverted.
int Invert(int, int, void*)
{
    for (int i = 0; i < HImage.page->width * HImage.page->height; ++i)
        HImage.page->pixels[i] ^= 0xffffff00u; // the colour, not the alpha
    return 1;
}

TEST_F(UndoSteps, AFrameTypedIntoTheFieldLeavesNoStepThatChangesNothing)
{
    APen = nPixel::Make(255, 0, 0, 0);
    Stroke(40, 120, 50, 1, 5);
    ASSERT_TRUE(Painted(80, 50));
    ASSERT_EQ(Steps(), 1);

    // One image only: frame 2 is frame 1 again.
    TypeFrame(kVK_ANSI_2, L'2');
    EXPECT_EQ(project->CurrentFrame(), 0);
    EXPECT_EQ(Steps(), 1);

    ASSERT_EQ(ExecSequenceFilter("Invert", "Invert", Invert, nullptr), 1);
    EXPECT_TRUE(Painted(200, 150));
    EXPECT_FALSE(Painted(80, 50));
    EXPECT_EQ(Steps(), 2);

    ASSERT_EQ(ULUndo(), 1); // the effect
    EXPECT_FALSE(Painted(200, 150));
    EXPECT_TRUE(Painted(80, 50));
    ASSERT_EQ(ULUndo(), 1); // the stroke
    EXPECT_FALSE(Painted(80, 50));
    EXPECT_FALSE(IsUndoPresent());
}

// Frames typed on an animation: a step back to the frame it came from; a run
// of frames that ends where it began leaves no step.
TEST_F(UndoSteps, FramesTypedOnAnAnimationUndoToTheFrameBefore)
{
    cLayer* anim = project->mCurrentLayer;
    PULayerMakeAnim(anim);
    ASSERT_EQ(anim->mType, kLayerAnimation);
    anim->AddImage(anim->Stop());
    anim->AddImage(anim->Stop());
    ASSERT_EQ(anim->Stop() - anim->Start(), 2);
    ULReset();
    APen = nPixel::Make(255, 0, 0, 0);
    Stroke(40, 120, 50, 1, 5);
    ASSERT_EQ(Steps(), 1);

    TypeFrame(kVK_ANSI_2, L'2');
    EXPECT_EQ(project->CurrentFrame(), 1);
    EXPECT_FALSE(Painted(80, 50));
    EXPECT_EQ(Steps(), 2);
    ASSERT_EQ(ULUndo(), 1);
    EXPECT_EQ(project->CurrentFrame(), 0);
    EXPECT_TRUE(Painted(80, 50));
    ASSERT_EQ(ULRedo(), 1);
    EXPECT_EQ(project->CurrentFrame(), 1);

    TypeFrame(kVK_ANSI_1, L'1');
    EXPECT_EQ(project->CurrentFrame(), 0);
    EXPECT_TRUE(Painted(80, 50));
    EXPECT_EQ(Steps(), 1);
    ASSERT_EQ(ULUndo(), 1); // the stroke
    EXPECT_FALSE(Painted(80, 50));
    EXPECT_FALSE(IsUndoPresent());
}

} // namespace
