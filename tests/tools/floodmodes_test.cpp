// The flood modes: the click's preview, the automatic colour pick from the
// previous frame, the gradient vector stages, Escape, and Enter over a range.
#include "pagefixture.h"
#include "recordingtool.h"

#include "project/layerchange.h"
#include "project/undolist.h"
#include "raster/maskblock.h"
#include "tools/filltool.h"
#include "tools/floodmodes.h"
#include "tools/newfoncdraw.h"
#include "tools/pens.h"
#include "tools/shapemodes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// What the selection hook reports: first and last image, and a flag that a range is selected.
// SetUp zeroes them, and a test can change them later because the hook reads them at each call.
int gFirst = 0, gLast = 0, gSelected = 0;

cPointDevice Sample(double x, double y, unsigned buttons)
{
    cPointDevice d = At(x, y);
    d.Buttons = buttons;
    return d;
}

// Points the shared tool context at the fill tool and at a mask owned by the fixture, and
// remembers the started mode so that Send and TearDown can reach it.
class FloodModes : public PageTest {
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        gFirst = gLast = gSelected = 0;
        cProjectHooks hooks;
        hooks.lpGetImageSelection = [](int, int* first, int* last) {
            *first = gFirst, *last = gLast;
            return gSelected;
        };
        SetProjectHooks(hooks);
        fill = AsFillTool(GetFillbrush16Tool());
        ASSERT_NE(fill, nullptr);
        fill->FloodKind = 2;
        fill->Range = 0;
        HImage.ToolCtx.Tool = fill;
        HImage.ToolCtx.StrokeMask = &mask;
    }
    void TearDown() override
    {
        // The mode is aborted while its context still holds the tool; only then is the pointer
        // cleared and the tool deleted.
        if (mode)
            mode->FoncAbort(mode);
        HImage.ToolCtx.Tool = nullptr;
        fill->DeleteTool(fill, 0);
        CurrentRange = 0;
        PageTest::TearDown();
    }
    void Start(NewFoncDraw* m)
    {
        mode = m;
        // The context has to be set before the first event, since the mode works on the tool it
        // finds there.
        mode->Context = &HImage.ToolCtx;
    }
    void Send(double x, double y, unsigned buttons)
    {
        cPointDevice d = Sample(x, y, buttons);
        mode->Event(mode, &d);
    }
    fill16Tool* fill = nullptr;
    NewFoncDraw* mode = nullptr;
    MaskBlock mask{W, H, true};
};

TEST_F(FloodModes, AutomaticPickTakesThePreviousFrameUnpremultiplied)
{
    cLayer* anim = AnimLayer(nullptr, 3, 10);
    PUChangeCurrentLayer(anim, 1);
    fill->AutoPickColor = 1;
    // Stored colours are premultiplied, so the pick scales them by 255 / alpha and drops the
    // fraction: 64 * 255 / 128 is 127.5 and gives 127, 32 gives 63. With alpha 128, 200 would
    // become 398 and is held at 255.
    struct Case {
        int current;   // the image clicked on
        int source;    // the image the pick reads
        Pixel there;   // its pixel at the click
        Pixel pen;     // the A pen after the click
    } const cases[] = {
        {1, 0, nPixel::Make(128, 64, 32, 0), nPixel::Make(255, 127, 63, 0)},
        {1, 0, nPixel::Make(255, 9, 8, 7), nPixel::Make(255, 9, 8, 7)},
        // Colour channels above alpha are clamped rather than wrapped.
        {2, 1, nPixel::Make(128, 200, 128, 255), nPixel::Make(255, 255, 255, 255)},
        // The first image reads itself.
        {0, 0, nPixel::Make(200, 100, 0, 0), nPixel::Make(255, 127, 0, 0)},
        // Alpha 25 or less leaves the pen alone.
        {1, 0, nPixel::Make(25, 255, 255, 255), nPixel::Make(255, 1, 2, 3)},
    };
    for (Case const& c : cases) {
        RGBABlock frame(W, H, true);
        // The rest of the frame gets another colour, so only a read of pixel (3, 2), where the
        // click at (3.5, 2.5) lands, gives the expected pen.
        frame.Fill(Colour(10 + c.source));
        frame.pixels[2 * W + 3] = c.there;
        ASSERT_EQ(anim->mAnim->PutImage(&frame, c.source, 0), 1);
        EXPECT_TRUE(mProject->SetCurrentFrame(c.current));
        // A known pen before each click makes "left alone" visible in the last row.
        APen = nPixel::Make(255, 1, 2, 3);
        Start(InitNewFloodFill());
        Send(3.5, 2.5, 1);
        EXPECT_EQ(APen, c.pen) << "image " << c.current;
        mode->FoncAbort(mode);
    }
    // Outside the page nothing is picked.
    APen = nPixel::Make(255, 1, 2, 3);
    Send(-1.5, 2.5, 1);
    EXPECT_EQ(APen, nPixel::Make(255, 1, 2, 3));
}

TEST_F(FloodModes, GradientFillWaitsForItsVectorAndEscapeFillsNothing)
{
    HImage.page->Fill(nPixel::Make(255, 9, 9, 9));
    HImage.undo->Fill(nPixel::Make(255, 9, 9, 9));
    fill->UseGradient = 1;
    CurrentRange = 0;
    Start(InitNewFloodFill());
    Send(4.5, 4.5, 1);
    // The states seen here are 1 while the click is held, 2 when waiting for the vector, 4 while
    // the vector is dragged and 0 when idle.
    EXPECT_EQ(FloodModeState(), 1);
    Send(4.5, 4.5, 0);
    EXPECT_EQ(FloodModeState(), 2) << "the release asks for the vector";
    EXPECT_EQ(mode->CursorMode, 15);
    Send(1.5, 1.5, 1);
    EXPECT_EQ(FloodModeState(), 4);
    Send(9.5, 1.5, 1);
    // The button is still down, so the vector is unfinished and the pending flood must be dropped
    // with it.
    mode->FoncAbort(mode);
    EXPECT_EQ(FloodModeState(), 0);
    EXPECT_EQ(mode->CursorMode, 0);
    EXPECT_EQ(HImage.page->pixels[4 * W + 4], nPixel::Make(255, 9, 9, 9)) << "Escape filled";

    // Enter after a click asks for the vector too.
    Send(4.5, 4.5, 1);
    // The button has not been released here; Enter moves state 1 to 2 just as the release did
    // above.
    mode->FoncEnter(mode);
    EXPECT_EQ(FloodModeState(), 2);
}

TEST_F(FloodModes, SelectVariantActsOnceAtTheLastHeldPoint)
{
    RecordingTool rec;
    // Static so that the lambdas can append to it without capturing anything, which is also why it
    // is cleared first.
    static std::vector<std::string> calls;
    calls.clear();
    rec.tool.Preview = [](ToolContext*, cPointDevice* d, int flag) {
        calls.push_back("preview " + std::to_string(int(d->X)) + " " + std::to_string(flag));
    };
    rec.tool.Down = [](ToolContext*, cPointDevice*, int) { calls.push_back("down"); };
    rec.tool.Dot = [](ToolContext*, cPointDevice* d, int code) {
        calls.push_back("dot " + std::to_string(int(d->X)) + " " + std::to_string(code));
    };
    rec.tool.Up = [](ToolContext*, cPointDevice*, int) { calls.push_back("up"); };
    HImage.ToolCtx.Tool = &rec.tool;
    Start(InitNewFloodSelect());
    Send(2, 2, 0);
    Send(3, 2, 1);
    Send(5, 2, 1);
    // The release at x = 6 only triggers the action. Down, Dot and Up run once, with Dot at x = 5,
    // the last point sampled with the button held; the hover at x = 2 calls nothing.
    Send(6, 2, 0);
    EXPECT_EQ(calls, (std::vector<std::string>{"preview 3 1", "preview 5 1", "down", "dot 5 2", "up"}));
    calls.clear();
    // Enter re-applies at the same point.
    mode->FoncEnter(mode);
    EXPECT_EQ(calls, (std::vector<std::string>{"down", "dot 5 2", "up"}));
    // The recording tool is local to this test, so the context gets the fixture's tool back before
    // TearDown aborts the mode.
    HImage.ToolCtx.Tool = fill;
}

TEST_F(FloodModes, EnterFloodsEverySelectedImageFromTheClickInOneUndoStep)
{
    cLayer* anim = AnimLayer(nullptr, 3, 20);
    PUChangeCurrentLayer(anim, 0);
    Load(0);
    ULReset();
    APen = Colour(90);
    Start(InitNewFloodFill());
    Send(3.5, 3.5, 1);
    Send(3.5, 3.5, 0);
    HImage.ToolCtx.DryCB(&HImage.ToolCtx);
    // Writes the flooded page back into the layer, which Frames reads. The images start as 20, 21
    // and 22, and only the clicked one becomes 90.
    MultiUndo_DoUndoAndCompressImage(mProject);
    EXPECT_EQ(Frames(anim), "90 21 22");
    // Drops the click's own undo step, so the single undo below can only take back what Enter did.
    ULReset();
    // The range includes both ends, so images 0, 1 and 2 are all flooded.
    gFirst = 0, gLast = 2, gSelected = 1;
    APen = Colour(91);
    mode->FoncEnter(mode);
    EXPECT_EQ(Frames(anim), "91 91 91");
    ASSERT_EQ(ULUndo(), 1);
    // One undo restores all three images, and the first returns to 90, its colour before Enter,
    // not to 20.
    EXPECT_EQ(Frames(anim), "90 21 22");
}

} // namespace
