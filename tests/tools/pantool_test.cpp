// The pan tool's drag (tile, shift, rounding, fields), the move-pan mode's
// re-apply codes, the zoom mode's steps and the pick-layer function.
#include "pagefixture.h"
#include "recordingtool.h"
#include "display/navigator.h"

#include "project/layerchange.h"
#include "project/undolist.h"
#include "requester/popup.h"
#include "tools/metafonction.h"
#include "tools/newfoncdraw.h"
#include "tools/panmodes.h"
#include "tools/pantool.h"
#include "tools/shapemodes.h"
#include "tools/zoomtool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// What the lpGetImageSelection hooks below answer: the range first to last, and the return value.
// The hooks read these at the moment of the call, so a test can change the selection after its
// fixture has installed them. Both fixtures set them back to 0.
int gFirst = 0, gLast = 0, gSelected = 0;

cPointDevice Sample(double x, double y, unsigned buttons)
{
    cPointDevice d = At(x, y);
    d.Buttons = buttons;
    return d;
}

// Opaque pixels whose red tells the column and green the row.
Pixel Cell(int x, int y)
{
    // Each pixel carries its own position, so a wrong result tells where it was read from: (5, 3)
    // has red 15 and green 103.
    return nPixel::Make(255, unsigned(10 + x), unsigned(100 + y), 0);
}

class PanTool : public PageTest {
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        Start();
    }
    void ResetPage()
    {
        // Page and undo image get the same picture, so a drag starts with the two in agreement, as
        // it does after Load.
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                HImage.page->pixels[y * W + x] = HImage.undo->pixels[y * W + x] = Cell(x, y);
    }
    // Kept apart from SetUp so that PanFields can run it after it has made its own project; the
    // tool is then fetched just once, with that project current.
    void Start()
    {
        ResetPage();
        gFirst = gLast = gSelected = 0;
        cProjectHooks hooks;
        hooks.lpGetImageSelection = [](int, int* first, int* last) {
            *first = gFirst, *last = gLast;
            return gSelected;
        };
        SetProjectHooks(hooks);
        pan = static_cast<Panbrush16Tool*>(GetPanbrush16Tool());
        ASSERT_NE(pan, nullptr);
        HImage.ToolCtx.Tool = pan;
    }
    void TearDown() override
    {
        // The context lets go of the tool before the tool is deleted, so the base TearDown never
        // sees a dangling pointer there.
        HImage.ToolCtx.Tool = nullptr;
        pan->DeleteTool(pan, 0);
        PageTest::TearDown();
    }
    // A press at (2, 2), one drag step by (dx, dy), the release there.
    void Drag(double dx, double dy, unsigned buttons = 1)
    {
        ToolContext* ctx = &HImage.ToolCtx;
        // The step is relative to the press: Drag(0.5, 0) goes from x = 2 to x = 2.5. The release
        // reuses the second sample and so adds no movement of its own.
        cPointDevice a = Sample(2, 2, buttons), b = Sample(2 + dx, 2 + dy, buttons);
        pan->Down(ctx, &a, 0);
        pan->Dot(ctx, &b, 0);
        // The page shows the move before the release dries it.
        shown.assign(HImage.page->pixels, HImage.page->pixels + W * H);
        pan->Up(ctx, &b, 0);
    }
    // Reads the copy taken between the drag step and the release, so it is valid only after Drag.
    Pixel Shown(int x, int y) const { return shown[std::size_t(y * W + x)]; }
    Panbrush16Tool* pan = nullptr;
    std::vector<Pixel> shown;
};

TEST_F(PanTool, DefaultsAndDrawModes)
{
    EXPECT_EQ(pan->DrawMode, kPanShiftMode);
    EXPECT_EQ(pan->MoveImage, 1);
    EXPECT_EQ(pan->MoveSelection, 0);
    EXPECT_EQ(pan->SubPixel, 0);
    ASSERT_NE(pan->ModePopup, nullptr);
    EXPECT_EQ(pan->ModePopup[0].id, kPanTileMode);
    EXPECT_EQ(pan->ModePopup[1].id, kPanShiftMode);
    // An entry with a null text ends the popup list.
    EXPECT_EQ(pan->ModePopup[2].text, nullptr);
    NewTool* copy = pan->Duplicate(pan);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->DrawMode, kPanShiftMode);
    copy->DeleteTool(copy, 0);
}

TEST_F(PanTool, TileWrapsShiftEmptiesAndTheSecondButtonShifts)
{
    // moved is the whole number of columns expected from dx: 2.6 gives 3 and -3.4 gives -3. tile
    // is the expected behaviour, not the mode set: in the third case the mode is tile, but the
    // second button makes it shift.
    struct Case {
        int mode;
        unsigned buttons;
        double dx;
        int moved;
        bool tile;
    } const cases[] = {
        {kPanTileMode, 1, 10, 10, true},
        {kPanShiftMode, 1, 10, 10, false},
        {kPanTileMode, 2, 10, 10, false},
        {kPanShiftMode, 1, 2.6, 3, false},  // rounded without sub-pixel
        {kPanTileMode, 1, -3.4, -3, true},
    };
    for (Case const& c : cases) {
        // The previous case left its moved picture in the page, and the expected values assume
        // untouched cells.
        ResetPage();
        pan->DrawMode = c.mode;
        Drag(c.dx, 0, c.buttons);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                // The column that lands on x. With moved = 10, x = 12 shows column 2, while x = 4
                // gives -6, which is empty (0) in shift mode and column W - 6 in tile mode.
                int sx = x - c.moved;
                Pixel want = sx >= 0 && sx < W ? Cell(sx, y) : 0;
                if (c.tile)
                    want = Cell((sx + W) % W, y);
                ASSERT_EQ(Shown(x, y), want) << "mode " << c.mode << " by " << c.dx << " at " << x << "," << y;
            }
    }
}

TEST_F(PanTool, AMoveIsOneUndoStepAndAZeroMoveChangesNothing)
{
    cLayer* anim = AnimLayer(nullptr, 1, 30);
    PUChangeCurrentLayer(anim, 0);
    Load(0);
    // Clears the list after the layer and frame changes, so the single ULUndo below can only
    // concern the drags.
    ULReset();
    // The zero move comes first, while the frame still reads 30; after the real move its effect
    // could not be told apart.
    Drag(0, 0);
    EXPECT_EQ(Frames(anim), "30");
    pan->DrawMode = kPanShiftMode;
    Drag(4, 0);
    EXPECT_EQ(Frames(anim), "-1") << "part of the image moved out";
    ASSERT_EQ(ULUndo(), 1);
    EXPECT_EQ(Frames(anim), "30");
}

TEST_F(PanTool, SubPixelResamplesAtTheFraction)
{
    pan->SubPixel = 1;
    pan->DrawMode = kPanTileMode;
    // Column 5 moved by 0.5 lies between source columns 4 and 5, with reds 14 and 15. The integer
    // division gives 14, so the half is dropped.
    Drag(0.5, 0);
    // Red halfway between the columns on either side.
    EXPECT_EQ(nPixel::Red(Shown(5, 3)), (unsigned(10 + 4) + unsigned(10 + 5)) / 2);
}

class PanFields : public PanTool {
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        MakeProject(1);
        // MakeProject replaces the project the base SetUp prepared for, so the undo restart and
        // the context fill are repeated before the tool is fetched.
        MultiUndo_Restart();
        Refill();
        Start();
    }
};

TEST_F(PanFields, AVerticalMoveKeepsEachFieldInItsOwnRows)
{
    // Green tells the field, red the row.
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            HImage.page->pixels[y * W + x] = HImage.undo->pixels[y * W + x] =
                nPixel::Make(255, unsigned(10 + 2 * y), y % 2 ? 200u : 0u, 0);
    pan->DrawMode = kPanTileMode;
    Drag(0, 1);
    // This check is the one that tells fields apart: a plain move by one row would give the same
    // reds as below, but would bring green from the other field.
    for (int y = 0; y < H; ++y)
        ASSERT_EQ(nPixel::Green(Shown(3, y)), y % 2 ? 200u : 0u) << "row " << y << " read the other field";
    // A row moves by half of its field's step: halfway from the row two above.
    EXPECT_EQ(nPixel::Red(Shown(3, 4)), unsigned(10 + 2 * 3));
    // Row 5 mixes rows 3 and 5 of its field, reds 16 and 20, giving 18. Row 4 likewise mixes rows
    // 2 and 4, 14 and 18, giving 16.
    EXPECT_EQ(nPixel::Red(Shown(3, 5)), unsigned(10 + 2 * 4));
}

// ---- The modes ---------------------------------------------------------------

std::vector<std::string> gCalls;

// Runs the modes against a recording tool, so the tests compare the order of tool calls, with x
// cut to an integer and the code of each Dot, instead of pixels.
class PanModes : public PageTest {
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        // The list is global and would otherwise still hold the calls of the test before.
        gCalls.clear();
        gFirst = gLast = gSelected = 0;
        cProjectHooks hooks;
        hooks.lpGetImageSelection = [](int, int* first, int* last) {
            *first = gFirst, *last = gLast;
            return gSelected;
        };
        SetProjectHooks(hooks);
        rec.tool.Down = [](ToolContext*, cPointDevice* d, int) {
            gCalls.push_back("down " + std::to_string(int(d->X)));
        };
        rec.tool.Dot = [](ToolContext*, cPointDevice* d, int code) {
            gCalls.push_back("dot " + std::to_string(int(d->X)) + " " + std::to_string(code));
        };
        rec.tool.Up = [](ToolContext*, cPointDevice*, int) { gCalls.push_back("up"); };
        HImage.ToolCtx.Tool = &rec.tool;
        mNavFactor = NavFactor();
        NavOutline(mNavOutline);
    }
    void TearDown() override
    {
        // The zoom mode steps the navigator's factor, which sizes what other modes grab.
        SetNavigatorPosition(mNavOutline[0], mNavOutline[1], mNavOutline[2], mNavOutline[3], mNavFactor, 0.0, false,
                             nullptr);
        PageTest::TearDown();
    }
    void Send(NewFoncDraw* mode, double x, double y, unsigned buttons)
    {
        // Event and FoncEnter take only the mode, so the context has to be set on it first; the
        // test that calls FoncEnter directly does this itself.
        mode->Context = &HImage.ToolCtx;
        cPointDevice d = Sample(x, y, buttons);
        mode->Event(mode, &d);
    }
    RecordingTool rec;
    double mNavFactor = 0;
    cPoint2D mNavOutline[4];
};

TEST_F(PanModes, MovePanDragsAndEnterMovesTheSelectionOnceThenEachImage)
{
    cLayer* anim = AnimLayer(nullptr, 4, 40);
    PUChangeCurrentLayer(anim, 1);
    Load(1);
    NewFoncDraw* mode = InitNewMovePan();
    mode->Context = &HImage.ToolCtx;
    mode->FoncEnter(mode);
    EXPECT_TRUE(gCalls.empty()) << "Enter before any drag";
    Send(mode, 1, 1, 0);
    Send(mode, 2, 1, 1);
    Send(mode, 5, 1, 1);
    Send(mode, 7, 1, 1);
    Send(mode, 7, 1, 0);
    // The hover without a button makes no call, and the release gives only "up", with no further
    // Dot.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"down 2", "dot 5 0", "dot 7 0", "up"}));
    EXPECT_EQ(MovePanModeState(), 0);
    gCalls.clear();
    gFirst = 1, gLast = 3, gSelected = 1;
    mode->FoncEnter(mode);
    // Enter replays the last drag from its press at 2 to its end at 7, once with code 5, then
    // sends one Dot with code 3 for each image of the selection: 1 to 3 makes three.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"down 2", "dot 7 5", "up", "dot 7 3", "dot 7 3", "dot 7 3"}));
}

TEST_F(PanModes, ZoomStepsOncePerPress)
{
    NewFoncDraw* mode = InitNewZoom();
    EXPECT_EQ(mode->CursorMode, 13);
    EXPECT_EQ(mode->DrawsOnImage, 0);
    Send(mode, 4, 4, 2);
    EXPECT_EQ(mode->CursorMode, 14) << "the second button zooms out";
    EXPECT_EQ(ZoomModeState(), 1);
    // Still the same press: a move with the button held leaves the state at 1, and only the
    // release takes it back to 0.
    Send(mode, 5, 4, 2);
    EXPECT_EQ(ZoomModeState(), 1);
    Send(mode, 5, 4, 0);
    EXPECT_EQ(ZoomModeState(), 0);
    EXPECT_EQ(mode->CursorMode, 13);
    Send(mode, 4, 4, 1);
    EXPECT_EQ(mode->CursorMode, 13);
    Send(mode, 4, 4, 0);
}

TEST_F(PanModes, PickLayerRestoresTheStartingLayerOutsideTheImageOrOnTheSecondButton)
{
    cLayer* bottom = StillLayer(nullptr, 5);
    cLayer* top = StillLayer(bottom, 6);
    PUChangeCurrentLayer(bottom, 0);
    Load(0);
    NewFoncDraw* freehand = InitNewDraw();
    freehand->Context = &HImage.ToolCtx;
    // The mode in place when ShapePickLayer is called is the one expected back at the end.
    HImage.CurrentShape = freehand;
    ShapePickLayer();
    // The state is 0 while waiting for a press, 1 while the button is held and -1 once the pick
    // has ended.
    ASSERT_EQ(PickLayerState(), 0);
    NewFoncDraw* pick = HImage.CurrentShape;
    ASSERT_NE(pick, nullptr);
    EXPECT_EQ(pick->CursorMode, 4);
    Send(pick, 3, 3, 1);
    EXPECT_EQ(PickLayerState(), 1);
    EXPECT_NE(mProject->mCurrentLayer, nullptr);
    // A drag outside the image brings back the starting layer; the release ends.
    Send(pick, -4, 3, 1);
    EXPECT_EQ(mProject->mCurrentLayer, bottom);
    Send(pick, -4, 3, 0);
    EXPECT_EQ(PickLayerState(), -1);
    EXPECT_EQ(mProject->mCurrentLayer, bottom);

    PUChangeCurrentLayer(top, 0);
    ShapePickLayer();
    pick = HImage.CurrentShape;
    // Moves away from top behind the mode's back, so that finding top current again proves the
    // second button restored it.
    PUChangeCurrentLayer(bottom, 0);
    Send(pick, 3, 3, 2);
    EXPECT_EQ(PickLayerState(), -1) << "the second button ends it";
    EXPECT_EQ(mProject->mCurrentLayer, top);
    EXPECT_EQ(HImage.CurrentShape, freehand) << "the interrupted mode is back";
    // Leaves no pointer to this test's mode in the global image state.
    HImage.CurrentShape = nullptr;
}

} // namespace
