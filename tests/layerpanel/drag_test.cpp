/*
 * Drives the layer panel's drags without a visible screen and checks what they leave in the
 * project, the undo list and the title. An Init function returns a drag object, its move may be
 * called repeatedly, and its release ends it, after which the tests no longer touch it. The
 * fixture fixes the scale at 40 pixels a frame, so that pointer distances can be turned into
 * frames by hand. The qualifiers passed along are 1 for shift and 2 for ctrl.
 */
#include "core/limits.h"
#include "keyframes/filter16.h"
#include "keyframes/keylist.h"
#include "keyframes/keyrecords.h"
#include "layerpanel/lpclick.h"
#include "layerpanel/lpdrag.h"
#include "layerpanel/lplayout.h"
#include "layerpanel/lppanel.h"
#include "layerpanel/lpstate.h"
#include "layerpanel/paneldata.h"
#include "project/layer.h"
#include "project/layerpick.h"
#include "project/multiproject.h"
#include "project/newlayer.h"
#include "project/projectchange.h"
#include "project/selection.h"
#include "project/undolist.h"
#include "requester/aimessage.h"
#include "requester/hmenu.h"
#include "requester/hreq.h"
#include "requester/menulookup.h"
#include "tests/requester/headlessscreen.h"
#include "tests/support/heard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The layer panel open headless on a project of three still layers; drags
// driven as the panel drives them.
class DragTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        OpenHeadlessScreen();
        // The pointer is cleared at once, so that nothing set up later finds the deleted page.
        delete HImage.page;
        HImage.page = nullptr;
        mProject = MultiProject_NewEx(32, 24, "drags", 25.0, 1.0, 0, 0);
        ASSERT_NE(mProject, nullptr);
        ASSERT_EQ(LPAllocPanelData(mProject), 1);
        nLayerPanel::State() = nLayerPanel::cState();
        // With the layer a new project already holds, these two make three.
        PUNewLayerEx(mProject, nullptr, 1);
        PUNewLayerEx(mProject, nullptr, 1);
        LPOpenLayerPanel();
        // The requester exists only once the panel is open, so it is fetched after that.
        mReq = nLayerPanel::State().req;
        ASSERT_NE(mReq, nullptr);
        LayerPanelData* d = LPPanelData(mProject);
        d->ratio = 1.0; // 40 pixels a frame
        d->axisScroll = -100;
        d->rowScroll = 0;
    }
    void TearDown() override
    {
        // The key list is detached before it is freed; otherwise the panel's code would be left
        // with a pointer to freed memory while it closes.
        Filter16_ChangeKeyList(nullptr, {}, {}, {}, {});
        if (mList)
            FreeKeyList(mList);
        LPCloseLayerPanel();
        ASelectNew(0);
        nLayerPanel::State() = nLayerPanel::cState();
        CloseHeadlessScreen();
        MultiProject_Shutdown();
        MultiProject_FreePageBuffers();
        ULShutDown();
    }
    // The layers in list order, compared before and after a drag to see what moved.
    std::vector<cLayer*> Layers()
    {
        std::vector<cLayer*> layers;
        for (cLayer* l = mProject->FirstLayer(); l; l = cMultiProject::NextLayer(l))
            layers.push_back(l);
        return layers;
    }
    // Moves to each x in turn, then releases at a position of its own, which need not be the last
    // one moved to. The assertion on a null drag leaves only this function; the calling test goes
    // on.
    static void Run(cDragLayerFonc* drag, std::vector<int> const& xs, int y, int release, int q = 0)
    {
        ASSERT_NE(drag, nullptr);
        for (int x : xs)
            drag->move(drag, x, y, 1, q);
        drag->release(drag, release, y, 1, q);
    }
    std::string Title()
    {
        // The panel shows its progress text as the label of this menu entry; without an entry or
        // label the result is empty.
        HMenu* bar = ChercheMenu(mReq->sysMenus, kSysTitle);
        return bar && bar->label ? bar->label : "";
    }

    cMultiProject* mProject = nullptr;
    HReq* mReq = nullptr;
    KeyList* mList = nullptr;
};

TEST_F(DragTest, ADrop3PixelsBelowARowsTopGoesAboveIt)
{
    std::vector<cLayer*> const before = Layers();
    cLayer* moved = before[2];
    int const top = LayerLineTop(before[1]);
    cDragLayerFonc* drag = InitLayerMoveDrag(moved, 2, 80, LayerLineTop(moved) + 30, 0, 0);
    ASSERT_NE(drag, nullptr);
    // The first move points well into the row and the second near its top, so the outcome shows
    // that the last position decides.
    drag->move(drag, 80, top + 20, 1, 0);
    drag->move(drag, 80, top + 3, 1, 0);
    drag->release(drag, 80, top + 3, 1, 0);
    std::vector<cLayer*> const after = Layers();
    EXPECT_EQ(after[0], before[0]);
    EXPECT_EQ(after[1], moved);
    EXPECT_EQ(after[2], before[1]);
    // The whole drag is a single undo step, however many moves it took.
    ASSERT_EQ(ULUndo(), 1);
    EXPECT_EQ(Layers(), before);
}

TEST_F(DragTest, ASlideStopsAtFrameZeroUnlessShiftIsHeld)
{
    cLayer* layer = Layers()[0];
    ASSERT_TRUE(layer->SetRange(3, 5));
    int const x = static_cast<int>(FrameX(4));
    // 400 pixels to the left are ten frames, which would put the start at 3 - 10 = -7. It stops at
    // 0 and the layer keeps its length of three frames, giving 0 to 2.
    Run(InitSlideDrag(layer, x, 10), {x - 200, x - 400}, 10, x - 400);
    EXPECT_EQ(layer->Start(), 0);
    EXPECT_EQ(layer->Stop(), 2);
    ASSERT_TRUE(layer->SetRange(3, 5));
    // The coordinate is taken afresh, as it has to match the panel's position after the first
    // drag.
    int const x2 = static_cast<int>(FrameX(4));
    Run(InitSlideDrag(layer, x2, 10), {x2 - 400}, 10, x2 - 400, 1);
    EXPECT_EQ(layer->Start(), -7);
}

// Layers dragged together past the last frame a project holds: drawn where the
// drag asks while it moves, left as they were, the refusal said once.
TEST_F(DragTest, ADragOfSeveralLayersPastTheLastFrameMovesNoneAndSaysSoOnce)
{
    constexpr int L = nLimits::kFrameNumber;
    std::vector<cLayer*> const layers = Layers();
    ASSERT_TRUE(layers[0]->SetRange(0, 2));
    ASSERT_TRUE(layers[1]->SetRange(L - 3, L - 1));
    LPInitSelection(nLayerPanel::kSelLayers);
    // The layers are marked by hand below, so the state is told by hand too that a layer selection
    // exists.
    nLayerPanel::State().lSel = 1;
    layers[0]->mSelected = layers[1]->mSelected = 1;
    ULReset();
    cHeard heard;
    int const x = static_cast<int>(FrameX(1));
    // Five frames on: slid, then stretched at the end.
    for (bool slide : {true, false}) {
        heard.Clear();
        cDragLayerFonc* drag = slide ? InitSlideDrag(layers[0], x, 10) : InitStretchDrag(layers[0], x, 10, 2);
        ASSERT_NE(drag, nullptr);
        // 200 pixels are five frames. The first layer has room for them, but the second would end
        // at L + 4, so neither may move.
        drag->move(drag, x + 200, 10, 1, 0);
        EXPECT_EQ(layers[1]->Stop(), L - 1) << slide; // drawn, not moved
        drag->release(drag, x + 200, 10, 1, 0);
        EXPECT_EQ(layers[0]->Start(), 0) << slide;
        EXPECT_EQ(layers[0]->Stop(), 2) << slide;
        EXPECT_EQ(layers[1]->Start(), L - 3) << slide;
        EXPECT_EQ(layers[1]->Stop(), L - 1) << slide;
        EXPECT_EQ(heard.Said().size(), 1u) << slide;
        // A refused drag must not leave an empty step that the user could undo without effect.
        EXPECT_FALSE(IsUndoPresent()) << slide;
    }
}

TEST_F(DragTest, CtrlPressedDuringAKeyMoveShowsTheFraction)
{
    mList = NewKeyList("keys", "Test");
    mList->ops.addparams(mList, 1, "a", kKeyScalar, 0.0);
    // Adding a key takes two calls: changepos sets the current time, then addkey places a key
    // there.
    for (double at : {0.0, 10.0}) {
        mList->ops.changepos(mList, at, 0);
        mList->ops.addkey(mList, 1);
    }
    Filter16_ChangeKeyList(mList, {}, {}, {}, {});
    // Index -1 stands for all keys, so this clears the selection before key 1 alone is chosen.
    mList->ops.setselkey(mList, 1, -1, 0);
    mList->ops.setselkey(mList, 1, 1, 1); // the key at 10
    int const x = 200;
    cDragLayerFonc* drag = InitKeyMoveDrag(x, 80, 0, 1, 1, 0);
    ASSERT_NE(drag, nullptr);
    // Ten pixels are 10 / 40 = 0.25 frame, which rounds to no movement while ctrl is up.
    drag->move(drag, x + 10, 80, 1, 0); // a quarter frame without ctrl: whole frames
    EXPECT_NE(Title().substr(Title().size() - 7), " (0.25)");
    drag->move(drag, x + 10, 80, 1, 2); // ctrl pressed now: fractions
    std::string const title = Title();
    ASSERT_GE(title.size(), 7u);
    EXPECT_EQ(title.substr(title.size() - 7), " (0.25)");
    // While the drag is under way the list itself stays at 10; the shifted key is only shown. The
    // release is what stores 10.25.
    EXPECT_DOUBLE_EQ(mList->ops.getkeypos(mList, 1, 1), 10.0); // the move is taken back
    drag->release(drag, x + 10, 80, 1, 2);
    EXPECT_DOUBLE_EQ(mList->ops.getkeypos(mList, 1, 1), 10.25);
}

TEST_F(DragTest, SelectedKeysStopShortOfTheirNeighbours)
{
    mList = NewKeyList("keys", "Test");
    mList->ops.addparams(mList, 1, "a", kKeyScalar, 0.0);
    for (double at : {2.0, 4.0, 5.0, 9.0}) {
        mList->ops.changepos(mList, at, 0);
        mList->ops.addkey(mList, 1);
    }
    Filter16_ChangeKeyList(mList, {}, {}, {}, {});
    mList->ops.setselkey(mList, 1, -1, 0);
    mList->ops.setselkey(mList, 1, 1, 1);
    mList->ops.setselkey(mList, 1, 2, 1);
    struct Case {
        double offset;
        int qualifiers;
        double applied;
    } const cases[] = {{-5, 2, -1.9999}, {5, 2, 3.9999}, {-5, 0, -1}, {5, 0, 3}};
    for (Case const& c : cases) {
        double const a = movekeysel(c.offset, c.qualifiers, 1);
        EXPECT_NEAR(a, c.applied, 1e-9) << c.offset << " " << c.qualifiers;
        // Puts the keys back at 4 and 5 for the next case. Ctrl is passed because a shift such as
        // 1.9999 could not be undone in whole frames.
        movekeysel(-a, 2, 1);
    }
}

// A drag alive when the panel closes goes with it (no leak under ASan).
TEST_F(DragTest, ClosingThePanelDropsADragInProgress)
{
    cLayer* layer = Layers()[0];
    AIGadgetMsg press{};
    press.id = nLayerPanel::kTimeLines;
    press.x = static_cast<double>(FrameX(0)) + 5;
    press.y = 10;
    press.buttons = 1;
    // The press goes through the panel's own message handler, which starts the drag. No release
    // follows, so the drag is still alive when the panel closes.
    AILayerFonc(mReq, kAIMsgGadgetDown, &press);
    EXPECT_TRUE(LPCloseLayerPanel());
    EXPECT_EQ(layer->Start(), 0);
}

// Selecting images by dragging shows the image under the pointer in the row
// header: the icon block stays the project's, drag after drag.
TEST_F(DragTest, SelectingImagesShowsEachImageInTheHeader)
{
    cLayer* layer = Layers()[0];
    layer->ConvertToAnim();
    // Each image is added after the current last one, so that the drag has several frames to pass
    // over.
    for (int i = 0; i < 4; ++i)
        layer->AddImage(layer->Stop());
    mProject->mCurrentLayer = layer;
    EXPECT_TRUE(mProject->SetCurrentFrame(0));
    for (int pass = 0; pass < 2; ++pass) {
        int const x0 = static_cast<int>(FrameX(1)) + 5;
        // The drag starts in frame 1 and reaches frame 4 at x0 + 120, but is released at x0 + 80,
        // in frame 3. The selection therefore ends at 3: it shrinks again when the pointer goes
        // back.
        Run(InitImageSelectDrag(layer, x0, 0), {x0 + 40, x0 + 80, x0 + 120}, 10, x0 + 80);
        EXPECT_EQ(ReturnISelStop(), 3);
    }
    // Had a drag taken over or freed the project's icon block, the second pass or this lookup
    // would meet it.
    EXPECT_NE(PUGetLayerIcon(mProject, layer, 2), nullptr);
}

} // namespace
