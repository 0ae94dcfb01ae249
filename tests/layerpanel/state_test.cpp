#include "tests/project/editfixture.h"

#include "keyframes/keyframehooks.h"
#include "layerpanel/lpstate.h"
#include "layerpanel/lpview.h"
#include "layerpanel/paneldata.h"
#include "layerpanel/timecode.h"
#include "layerpanel/timecodemode.h"
#include "project/selection.h"

#include <gtest/gtest.h>

namespace {

class PanelStateTest : public EditTest {
protected:
    void SetUp() override
    {
        EditTest::SetUp();
        ResetState();
    }
    void TearDown() override
    {
        ASelectNew(0);
        ResetState();
        EditTest::TearDown();
    }
    static void ResetState()
    {
        nLayerPanel::State() = nLayerPanel::cState();
    }
    // Sets the current layer's range and type and selects start..stop.
    void Range(int type, int first, int last, int start, int stop)
    {
        cLayer* l = mProject->mCurrentLayer;
        l->mType = type;
        EXPECT_TRUE(l->SetRange(first, last));
        EXPECT_TRUE(mProject->SetCurrentFrame(first));
        LPInitSelection(nLayerPanel::kSelImages);
        nLayerPanel::State().iSel = 1;
        SetISelStart(start);
        SetISelStop(stop);
    }
};

TEST_F(PanelStateTest, ImageSelectionModes)
{
    struct Case {
        int type, first, last, start, stop, mode;
        int result, outStart, outStop, iSel;
    } const cases[] = {
        // Clipped to the layer and ordered.
        {2, 5, 20, 12, 3, 2, 1, 5, 12, 1},
        // Wholly outside: dropped; mode 2 leaves the outputs.
        {2, 0, 20, 30, 40, 2, 0, -9, -9, 0},
        // One frame on an animation: not a range in mode 3.
        {2, 0, 20, 7, 7, 3, 0, 7, 7, 1},
        {2, 0, 20, 4, 9, 3, 1, 4, 9, 1},
        // Mode 0 on a still layer: the current image.
        {1, 0, 20, 4, 9, 0, 1, 0, 0, 1},
        // Mode 1 and mode 0 on an animation: the range.
        {2, 0, 20, 9, 4, 1, 1, 4, 9, 1},
        {2, 0, 20, 9, 4, 0, 1, 4, 9, 1},
    };
    for (Case const& c : cases) {
        Range(c.type, c.first, c.last, c.start, c.stop);
        int start = -9, stop = -9;
        EXPECT_EQ(LPGetImageSelection(c.mode, &start, &stop), c.result) << c.start << ".." << c.stop;
        EXPECT_EQ(start, c.outStart) << c.start << ".." << c.stop << " mode " << c.mode;
        EXPECT_EQ(stop, c.outStop) << c.start << ".." << c.stop << " mode " << c.mode;
        EXPECT_EQ(ReturnISel(), c.iSel);
    }
    // Without a selection the default mode gives the whole layer.
    Range(2, 3, 8, 0, 0);
    ASelectNew(0); // the panel's unselect runs
    EXPECT_EQ(ReturnISel(), 0);
    int start = 0, stop = 0;
    EXPECT_EQ(LPGetImageSelection(1, &start, &stop), 0);
    EXPECT_EQ(start, 3);
    EXPECT_EQ(stop, 8);
}

TEST_F(PanelStateTest, SelectionRecordsFollowTheActiveSelection)
{
    cLayer* top = StillLayer(nullptr, 1);
    LPInitSelection(nLayerPanel::kSelLayers);
    ASelect* record = CurrentSelection;
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->mType, ASelect::kLayers);
    ASelectAll();
    EXPECT_EQ(top->mSelected, 1);
    // The same type again changes nothing.
    LPInitSelection(nLayerPanel::kSelLayers);
    EXPECT_EQ(CurrentSelection, record);
    EXPECT_EQ(top->mSelected, 1);

    // Another selection ends the panel's: marks cleared, record released.
    ASelect* other = ASelectNew(ASelect::kImages);
    EXPECT_EQ(ReturnLSel(), 0);
    EXPECT_EQ(top->mSelected, 0);
    EXPECT_EQ(nLayerPanel::State().selection, nullptr);
    sel_free(other);

    // Images then layers with nothing selected: the image record is released
    // and the layer record that replaced it is the panel's.
    LPInitSelection(nLayerPanel::kSelImages);
    LPInitSelection(nLayerPanel::kSelLayers);
    EXPECT_EQ(nLayerPanel::State().selection, CurrentSelection);
    EXPECT_EQ(ReturnISel(), 0);
    EXPECT_EQ(ReturnLSel(), 1);
    // Layers to images while no layer mark is left: the old record is not
    // active any more and is released, not kept.
    LPInitSelection(nLayerPanel::kSelImages);
    EXPECT_EQ(nLayerPanel::State().selection, CurrentSelection);
    EXPECT_EQ(CurrentSelection->mType, ASelect::kImages);
    // Select all of images takes the current layer's range.
    ASelectAll();
    int start = 0, stop = 0;
    EXPECT_EQ(LPGetImageSelection(2, &start, &stop), 1);
    EXPECT_EQ(start, mProject->mCurrentLayer->Start());
    EXPECT_EQ(stop, mProject->mCurrentLayer->Stop());
}

TEST_F(PanelStateTest, ShowHideAllLayers)
{
    cLayer* a = StillLayer(nullptr, 1);
    cLayer* b = StillLayer(a, 2);
    cLayer* current = mProject->mCurrentLayer;
    current->mFlags |= 1;
    LPShowHideAllLayer(0);
    EXPECT_EQ(a->mFlags & 1, 1);
    EXPECT_EQ(b->mFlags & 1, 1);
    EXPECT_EQ(current->mFlags & 1, 1); // left as it was
    current->mFlags &= ~1;
    LPShowHideAllLayer(0);
    EXPECT_EQ(current->mFlags & 1, 0);
    LPShowHideAllLayer(7);
    EXPECT_EQ(a->mFlags & 1, 1);
    LPShowHideAllLayer(1);
    for (cLayer* l = mProject->FirstLayer(); l; l = cMultiProject::NextLayer(l))
        EXPECT_EQ(l->mFlags & 1, 0);
}

TEST_F(PanelStateTest, BackgroundAndOnionSkinToggles)
{
    int const start = mProject->mBackgroundFlags;
    ToggleBGMode();
    EXPECT_TRUE(mProject->mBackgroundFlags & cMultiProject::kBackgroundChecker);
    ToggleBGMode();
    EXPECT_FALSE(mProject->mBackgroundFlags & (cMultiProject::kBackgroundChecker | cMultiProject::kBackgroundColour));
    ToggleBGMode();
    EXPECT_EQ(mProject->mBackgroundFlags, start);

    // With the panel closed the onion skin does not change.
    cLayer* l = AnimLayer(nullptr, 3, 1);
    mProject->mCurrentLayer = l;
    TogglePelureMode();
    EXPECT_EQ(l->mFlags & 2, 0);
}

TEST_F(PanelStateTest, ExpandCollapse)
{
    cLayer* a = StillLayer(nullptr, 1);
    cLayer* current = mProject->mCurrentLayer;
    LPExpandCollapseLayer();
    EXPECT_EQ(current->mCollapsed, 1);
    EXPECT_EQ(a->mCollapsed, 0);
    // Selected rows follow the current one.
    LPInitSelection(nLayerPanel::kSelLayers);
    ASelectAll();
    LPExpandCollapseLayer();
    EXPECT_EQ(current->mCollapsed, 0);
    EXPECT_EQ(a->mCollapsed, 0);
    LPExpandCollapseLayer();
    EXPECT_EQ(current->mCollapsed, 1);
    EXPECT_EQ(a->mCollapsed, 1);
}

TEST_F(PanelStateTest, SoundCommandsWithoutATrackOrAChoice)
{
    int const undo = IsUndoPresent();
    EXPECT_EQ(LPDeleteSound(), 1);
    EXPECT_EQ(LPLoadSound(), 0); // no file browser: nothing chosen
    EXPECT_EQ(IsUndoPresent(), undo);
    EXPECT_EQ(mProject->mSound, nullptr);
}

TEST_F(PanelStateTest, PanelDataLivesWithTheProject)
{
    ASSERT_EQ(LPAllocPanelData(mProject), 1);
    LayerPanelData* data = LPPanelData(mProject);
    ASSERT_NE(data, nullptr);
    EXPECT_DOUBLE_EQ(data->ratio, 1.0);
    EXPECT_EQ(data->fitted, 0);
    EXPECT_EQ(LPSetPanelData(mProject), 1); // panel closed: nothing set
    EXPECT_EQ(data->fitted, 0);
    LPFreePanelData(mProject);
    EXPECT_EQ(mProject->mPanelData, nullptr);
    LPFreePanelData(mProject);
}

TEST_F(PanelStateTest, TimeCodeModeAndShownText)
{
    ASSERT_TRUE(mProject->SetFirstFrame(1));
    ChangeModeTimeCode(0);
    EXPECT_EQ(TimeCode(24).ToInt(), 24);
    char text[kTimeCodeSize];
    DrawTCText(24, text, sizeof text);
    EXPECT_STREQ(text, "25");
    ChangeModeTimeCode(5);
    EXPECT_EQ(ReturnModeTimeCode(), 1);
    DrawTCText(24, text, sizeof text);
    EXPECT_STREQ(text, "00:00:01:00");
    ChangeModeTimeCode(5);
    EXPECT_EQ(ReturnModeTimeCode(), 0);
}

} // namespace
