#include "tests/project/editfixture.h"
#include "tests/support/heard.h"

#include "core/limits.h"
#include "core/warn.h"
#include "layerpanel/lpcommands.h"
#include "layerpanel/lpstate.h"
#include "layerpanel/paneldata.h"
#include "project/clipboard.h"
#include "project/selection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class CommandTest : public EditTest {
protected:
    cHeard mHeard;
    // The last warning given; empty when none was.
    std::string Warned() const { return mHeard.Said().empty() ? std::string() : mHeard.Said().back(); }

    void SetUp() override
    {
        EditTest::SetUp();
        nLayerPanel::State() = nLayerPanel::cState();
    }
    void TearDown() override
    {
        ASelectNew(0);
        nLayerPanel::State() = nLayerPanel::cState();
        EditTest::TearDown();
    }
    // Selects exactly these layers.
    void SelectLayers(std::vector<cLayer*> const& layers)
    {
        LPInitSelection(nLayerPanel::kSelLayers);
        for (cLayer* l : layers)
            l->mSelected = 1;
    }
    // Undo and redo give back the states before and after.
    void ExpectUndoRedo(std::string const& before, std::string const& after)
    {
        ASSERT_EQ(ULUndo(), 1);
        EXPECT_EQ(State(), before);
        ASSERT_EQ(ULRedo(), 1);
        EXPECT_EQ(State(), after);
    }
};

TEST_F(CommandTest, LinkingLayersPlaysThemInTurn)
{
    cLayer* base = mProject->mCurrentLayer;
    cLayer* a = AnimLayer(nullptr, 3, 10, 5);
    cLayer* b = AnimLayer(a, 10, 20, 0);
    cLayer* c = AnimLayer(b, 4, 40, 20);
    mProject->mCurrentLayer = a;
    SelectLayers({a, b, c});
    ULReset();
    std::string const before = State();
    LPLinkLayers(false);
    EXPECT_EQ(b->Start(), 0);
    EXPECT_EQ(b->Stop(), 9);
    EXPECT_EQ(a->Start(), 10);
    EXPECT_EQ(a->Stop(), 12);
    EXPECT_EQ(c->Start(), 13);
    EXPECT_EQ(c->Stop(), 16);
    EXPECT_EQ(Frames(c), "40 41 42 43");
    EXPECT_EQ(base->mSelected, 0); // exactly the linked layers stay marked
    EXPECT_EQ(a->mSelected + b->mSelected + c->mSelected, 3);
    ExpectUndoRedo(before, State());
}

// The timing commands of several layers, over layers that reach the last frames
// a project holds: a command that would take one of them past those frames
// moves none, says so once and leaves no step.
TEST_F(CommandTest, TimingCommandsOfSeveralLayersAreRefusedWhole)
{
    constexpr int L = nLimits::kFrameNumber;
    cLayer* w = AnimLayer(nullptr, 1, 1, L - 4);
    cLayer* x = AnimLayer(w, 2, 2, L - 4);
    cLayer* y = AnimLayer(x, 4, 4, L - 4);
    cLayer* c = AnimLayer(y, 1, 8, L);
    mProject->mCurrentLayer = c;
    EXPECT_TRUE(mProject->SetCurrentFrame(L));
    SelectLayers({w, x, y, c});
    nLayerPanel::State().lSel = 1;
    ULReset();
    std::string const before = State();
    struct {
        char const* name;
        void (*command)();
    } const commands[] = {
        {"slide", [] { LPSlideSelection(1, nullptr); }},
        {"align at the start", [] { LPAlignLayers(false); }},
        {"link", [] { LPLinkLayers(false); }},
        {"retime", [] { LPRetimeLayers(2); }},
    };
    for (auto const& command : commands) {
        mHeard.Clear();
        command.command();
        EXPECT_EQ(State(), before) << command.name;
        EXPECT_EQ(mHeard.Said().size(), 1u) << command.name;
        EXPECT_FALSE(IsUndoPresent()) << command.name;
    }
}

TEST_F(CommandTest, DuplicatingARunMovesToItsLastCopy)
{
    cLayer* a = AnimLayer(nullptr, 5, 1, 8); // frames 8..12
    mProject->mCurrentLayer = a;
    EXPECT_TRUE(mProject->SetCurrentFrame(10));
    LPSelectFrame(10, 12);
    ULReset();
    std::string const before = State();
    EXPECT_NE(LPDuplicateImageAndChangePosition(2), 0);
    EXPECT_EQ(mProject->CurrentFrame(), 18);
    EXPECT_EQ(a->Stop(), 18);
    ExpectUndoRedo(before, State());
}

TEST_F(CommandTest, NewLayersFromImages)
{
    cLayer* a = AnimLayer(nullptr, 3, 7, 0);
    mProject->mCurrentLayer = a;
    int const count = mProject->mLayerCount;
    LPSelectFrame(0, 2);
    LPNewLayerFromSelectedImages();
    EXPECT_EQ(mProject->mLayerCount, count + 3);
    // The last frame's layer was made first: the layers read 2, 1, 0 over a.
    cLayer* top = mProject->FirstLayer();
    EXPECT_EQ(top->Start(), 2);
    EXPECT_EQ(ColourAt(top, 2), 9);
    EXPECT_EQ(cMultiProject::NextLayer(cMultiProject::NextLayer(top))->Start(), 0);

    // More than 3001 frames: a warning and no layer.
    ASSERT_TRUE(a->SetRange(a->Start(), 3001));
    nLayerPanel::State().iSel = 1;
    SetISelStart(0);
    SetISelStop(3001);
    int const now = mProject->mLayerCount;
    LPNewLayerFromSelectedImages();
    EXPECT_EQ(Warned(), "@Too many images");
    EXPECT_EQ(mProject->mLayerCount, now);
}

TEST_F(CommandTest, DeletingImages)
{
    cLayer* a = AnimLayer(nullptr, 4, 1, 0);
    mProject->mCurrentLayer = a;
    EXPECT_TRUE(mProject->SetCurrentFrame(3));
    ULReset();
    std::string const before = State();
    // The last image without shift: the image before it becomes current.
    EXPECT_EQ(LPDeleteImages(3, 3, 0), 1);
    EXPECT_EQ(a->Stop(), 2);
    EXPECT_EQ(mProject->CurrentFrame(), 2);
    ExpectUndoRedo(before, State());
    // The whole range deletes the layer in one step.
    int const count = mProject->mLayerCount;
    EXPECT_EQ(LPDeleteImages(a->Start(), a->Stop(), 0), 1);
    EXPECT_EQ(mProject->mLayerCount, count - 1);
}

TEST_F(CommandTest, RefusalsLeaveNoStep)
{
    cLayer* a = AnimLayer(nullptr, 2, 1, 0);
    mProject->mCurrentLayer = a;
    EXPECT_TRUE(mProject->SetCurrentFrame(0));
    EXPECT_EQ(LPPrevImage(0), 0);
    EXPECT_EQ(mProject->CurrentFrame(), 0);
    a->mFlags |= 0x10;
    ULReset();
    EXPECT_EQ(LPPasteImages(), 0);
    EXPECT_FALSE(IsUndoPresent());
    EXPECT_EQ(ULCloseStack("x"), 0); // no group left open
    EXPECT_EQ(LPChangeCurrentLayer(a, 1, 0), 0);
}

TEST_F(CommandTest, ChangingLayerAndExtendingTheRange)
{
    cLayer* a = AnimLayer(nullptr, 10, 1, 0);
    mProject->mCurrentLayer = a;
    EXPECT_TRUE(mProject->SetCurrentFrame(2));
    EXPECT_EQ(LPNextImage(1), 1);
    EXPECT_EQ(LPNextImage(1), 1);
    int lo = 0, hi = 0;
    EXPECT_EQ(LPGetImageSelection(2, &lo, &hi), 1);
    EXPECT_EQ(lo, 2);
    EXPECT_EQ(hi, 4);
    // A frame past the layer's end is clamped to it.
    EXPECT_EQ(LPChangeCurrentLayer(a, 99, 0), 1);
    EXPECT_EQ(mProject->CurrentFrame(), 9);
    EXPECT_EQ(ReturnISel(), 0);
}

} // namespace

namespace {

// Copying layers marks the current layer for the copy and gives it back the
// mark it had.
TEST_F(CommandTest, CopyingLayersKeepsTheCurrentLayersMark)
{
    cLayer* a = AnimLayer(nullptr, 2, 1, 0);
    cLayer* current = mProject->mCurrentLayer;
    for (unsigned char mark : {0, 1}) {
        SelectLayers({a});
        current->mSelected = mark;
        EXPECT_EQ(LPCopyLayers(), 1);
        EXPECT_EQ(current->mSelected, mark);
        EXPECT_EQ(a->mSelected, 1);
    }
    ACBFree();
}

} // namespace
