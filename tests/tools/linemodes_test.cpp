// The line, rectangle and cut-rectangle modes, driven through their event slot
// with made-up samples and a recording tool.
#include "pagefixture.h"
#include "recordingtool.h"

#include "blend/selectionmask.h"
#include "project/layerchange.h"
#include "raster/byteblock.h"
#include "raster/maskblock.h"
#include "raster/shape.h"
#include "tools/filltool.h"
#include "tools/linemodes.h"
#include "tools/newfoncdraw.h"
#include "tools/selection.h"
#include "tools/selectionbrush.h"
#include "tools/shapemodes.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The channel fields hold -1 when a sample lacks that channel, so a missing Fade or Direction
// cannot pass for a genuine 0.
struct LineCall {
    double x0, y0, x1, y1;
    int first;
    double fade0, fade1, turn0, turn1;
};
std::vector<LineCall> gLines;
struct Fill {
    std::vector<std::pair<double, double>> corners;
    // The two ends of the gradient vector, as handed to PolyFill beside the outline.
    double vx0, vy0, vx1, vy1;
};
std::vector<Fill> gFills;
int gDowns = 0, gUps = 0;
// The image range that the selection hook reports. A test sets these before it calls FoncEnter;
// SetUp puts them back to an empty answer.
int gFirst = 0, gLast = 0, gSelected = 0;

void RecordFill(ToolContext*, FShape* shape, double x0, double y0, double x1, double y1, int)
{
    Fill f{{}, x0, y0, x1, y1};
    // The corners are copied while the call runs, so the later checks need nothing of the shape
    // itself.
    for (FPoint* p = shape->First(); p; p = FShape::Next(p))
        f.corners.emplace_back(p->x, p->y);
    gFills.push_back(f);
}

class LineModes : public PageTest {
protected:
    // The callbacks capture nothing and report through the globals above, so those must be cleared
    // here or one test would count the calls of the one before.
    void SetUp() override
    {
        PageTest::SetUp();
        gLines.clear();
        gFills.clear();
        gDowns = gUps = 0;
        gFirst = gLast = gSelected = 0;
        rec.tool.Down = [](ToolContext*, cPointDevice*, int) { ++gDowns; };
        rec.tool.Up = [](ToolContext*, cPointDevice*, int) { ++gUps; };
        rec.tool.Line = [](ToolContext*, cPointDevice* a, cPointDevice* b, int first) {
            auto ch = [](cPointDevice* d, int c) {
                return d->Channels[c].Present ? d->Channels[c].Value : -1.0;
            };
            gLines.push_back({a->X, a->Y, b->X, b->Y, first, ch(a, cPointDevice::Fade), ch(b, cPointDevice::Fade),
                              ch(a, cPointDevice::Direction), ch(b, cPointDevice::Direction)});
        };
        rec.tool.PolyFill = RecordFill;
        cProjectHooks hooks;
        // Returns gSelected and fills in the range whatever its value; with 0, the value SetUp
        // leaves, the hook reports that nothing is selected.
        hooks.lpGetImageSelection = [](int, int* first, int* last) {
            *first = gFirst, *last = gLast;
            return gSelected;
        };
        SetProjectHooks(hooks);
    }
    // Tool and mode meet in HImage.ToolCtx: the tool is put into it and the mode gets its address.
    // Run must come after this, since Event works on the mode's Context.
    void Use(NewFoncDraw* mode, NewTool* tool)
    {
        HImage.ToolCtx.Tool = tool;
        HImage.ToolCtx.StrokeMask = &stroke;
        mode->Context = &HImage.ToolCtx;
    }
    // The samples are taken by value because Event wants the address of a modifiable sample.
    void Run(NewFoncDraw* mode, std::vector<cPointDevice> samples)
    {
        for (cPointDevice& p : samples)
            mode->Event(mode, &p);
    }
    static cPointDevice Down(double x, double y, unsigned buttons = 1)
    {
        cPointDevice p = At(x, y);
        p.Buttons = buttons;
        return p;
    }
    RecordingTool rec;
    MaskBlock stroke{W, H, true};
};

TEST_F(LineModes, ALineCarriesFadeAndTheDirectionOfItsDrag)
{
    struct Case {
        // The expected Direction as a fraction of a full turn, counted from right through up.
        // Screen y grows downwards, so a drag from (10, 5) to (10, 0) points up and gives 0.25,
        // and one to (0, 5) points left and gives 0.5.
        double x1, y1, turn;
    } const cases[] = {
        {20, 5, 0.0},   // right
        {0, 5, 0.5},    // left
        {10, 0, 0.25},  // up on the screen
        {10, 5, 0.25},  // a click: the null vector
    };
    NewFoncDraw* mode = InitNewLine();
    Use(mode, &rec.tool);
    for (const Case& c : cases) {
        // One mode record serves all the cases, so the log is emptied for each; the check for
        // exactly one line would otherwise fail from the second case on.
        gLines.clear();
        gDowns = gUps = 0;
        // A hover, the press at (10, 5), a drag with the button held, and the release at the same
        // end point. The hover at (1, 1) must not become the start, which the check of x0
        // confirms.
        Run(mode, {At(1, 1), Down(10, 5), Down(c.x1, c.y1), At(c.x1, c.y1)});
        ASSERT_EQ(gLines.size(), 1u) << c.x1 << "," << c.y1;
        const LineCall& l = gLines[0];
        EXPECT_EQ(l.first, 1);
        EXPECT_DOUBLE_EQ(l.x0, 10);
        EXPECT_DOUBLE_EQ(l.x1, c.x1);
        EXPECT_DOUBLE_EQ(l.y1, c.y1);
        // Fade falls from 1 at the start to 0 at the end, while Direction is the same at both
        // ends.
        EXPECT_DOUBLE_EQ(l.fade0, 1.0);
        EXPECT_DOUBLE_EQ(l.fade1, 0.0);
        EXPECT_NEAR(l.turn0, c.turn, 1e-12);
        EXPECT_NEAR(l.turn1, c.turn, 1e-12);
        EXPECT_EQ(gDowns, 1);
        EXPECT_EQ(gUps, 1);
        EXPECT_EQ(LineModeState(), 0);
    }
}

TEST_F(LineModes, EscapeDuringALineDrawsNothingUntilTheRelease)
{
    NewFoncDraw* mode = InitNewLine();
    Use(mode, &rec.tool);
    Run(mode, {Down(1, 1), Down(5, 5)});
    // The abort comes while the button is still down. The held samples after it must not start a
    // new line, so the state stays at -1 until a sample without buttons brings it back to 0.
    mode->FoncAbort(mode);
    Run(mode, {Down(8, 8), Down(9, 9)});
    EXPECT_EQ(LineModeState(), -1);
    Run(mode, {At(9, 9)});
    EXPECT_EQ(LineModeState(), 0);
    EXPECT_TRUE(gLines.empty());
}

TEST_F(LineModes, EnterRedrawsTheLastLineOnEachImageOfTheRange)
{
    cLayer* anim = AnimLayer(nullptr, 4, 10);
    PUChangeCurrentLayer(anim, 0);
    Load(0);
    NewFoncDraw* mode = InitNewLine();
    Use(mode, &rec.tool);
    Run(mode, {Down(1, 1), Down(6, 2), At(6, 2)});
    ASSERT_EQ(gLines.size(), 1u);
    // Both ends of the range count: images 0, 1 and 2 get a line each, which with the one drawn by
    // hand makes four.
    gFirst = 0, gLast = 2, gSelected = 1;
    mode->FoncEnter(mode);
    ASSERT_EQ(gLines.size(), 4u);
    for (std::size_t i = 1; i < gLines.size(); ++i) {
        EXPECT_DOUBLE_EQ(gLines[i].x0, 1);
        EXPECT_DOUBLE_EQ(gLines[i].x1, 6);
    }
}

TEST_F(LineModes, ARectangleFillCoversTheWholePixelsTouched)
{
    NewFoncDraw* mode = InitNewRectFill();
    Use(mode, &rec.tool);
    // The drag runs from the lower right to the upper left, so the corners must also be put in
    // order. The smaller coordinates drop to the pixel's start (3.2 becomes 3) and the larger ones
    // reach almost to the pixel's end (10.4 becomes 10.99999, 20.7 becomes 20.99999).
    Run(mode, {Down(10.4, 20.7), Down(3.2, 5.0), At(3.2, 5.0)});
    ASSERT_EQ(gFills.size(), 1u);
    const std::vector<std::pair<double, double>> want = {
        {3, 5}, {10.99999, 5}, {10.99999, 20.99999}, {3, 20.99999}};
    ASSERT_EQ(gFills[0].corners.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(gFills[0].corners[i].first, want[i].first, 1e-9) << i;
        EXPECT_NEAR(gFills[0].corners[i].second, want[i].second, 1e-9) << i;
    }
    EXPECT_EQ(RectModeState(), 0);
}

TEST_F(LineModes, AGradientFillWaitsForItsVector)
{
    NewTool* fill = GetFillbrush16Tool();
    ASSERT_NE(fill, nullptr);
    fill->UseGradient = 1;
    CurrentRange = 0;
    // The recorder takes the place of the tool's own fill, so that the vector passed with the
    // outline can be read back.
    fill->PolyFill = RecordFill;
    NewFoncDraw* mode = InitNewRectFill();
    Use(mode, fill);
    // Releasing the rectangle does not fill yet: the mode stays in state 3 with its own cursor
    // until a second drag gives the vector.
    Run(mode, {Down(2, 2), Down(6, 5), At(6, 5)});
    EXPECT_TRUE(gFills.empty());
    EXPECT_EQ(RectModeState(), 3);
    EXPECT_EQ(mode->CursorMode, 15);
    // The second drag. The vector starts at the press (0, 1), not at the hover (1, 1), and its
    // release makes the fill and resets the cursor.
    Run(mode, {At(1, 1), Down(0, 1), Down(12, 3), At(12, 3)});
    ASSERT_EQ(gFills.size(), 1u);
    EXPECT_DOUBLE_EQ(gFills[0].vx0, 0);
    EXPECT_DOUBLE_EQ(gFills[0].vy0, 1);
    EXPECT_DOUBLE_EQ(gFills[0].vx1, 12);
    EXPECT_DOUBLE_EQ(gFills[0].vy1, 3);
    EXPECT_EQ(mode->CursorMode, 0);
    cPointDevice a, b;
    // The vector just drawn has also been stored as the default, which the second Enter below
    // relies on.
    GetDefaultVector(&a, &b);
    EXPECT_DOUBLE_EQ(a.X, 0);
    EXPECT_DOUBLE_EQ(b.X, 12);

    // Enter asks for a vector again; Enter once more fills with the stored one.
    mode->FoncEnter(mode);
    EXPECT_EQ(RectModeState(), 2);
    mode->FoncEnter(mode);
    ASSERT_EQ(gFills.size(), 2u);
    EXPECT_DOUBLE_EQ(gFills[1].vx1, 12);
    EXPECT_EQ(RectModeState(), 0);
    fill->DeleteTool(fill, 1);
}

TEST_F(LineModes, RectangleSelectionSelectsTouchedPixelsAndAClickClears)
{
    NewTool* select = GetSelectbrush16Tool();
    ASSERT_NE(select, nullptr);
    SelectionMask* mask = GetSelectionMask();
    ASSERT_NE(mask, nullptr);
    NewFoncDraw* mode = InitNewRectSelect();
    Use(mode, select);
    // A one-pixel jitter selects the pixels touched.
    Run(mode, {Down(4.5, 2.5), Down(5.5, 3.5), At(5.5, 3.5)});
    int selected = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const int v = mask->mask->samples[y * W + x];
            // The touched pixels go from the whole part of one corner to that of the other: x from
            // 4.5 to 5.5 gives columns 4 and 5, y from 2.5 to 3.5 gives rows 2 and 3, four pixels
            // in all.
            const bool inside = x >= 4 && x <= 5 && y >= 2 && y <= 3;
            EXPECT_EQ(v, inside ? 255 : 0) << x << "," << y;
            selected += v != 0;
        }
    EXPECT_EQ(selected, 4);
    // A click without moving clears it.
    Run(mode, {Down(8, 4), At(8, 4)});
    // Both samples lie at (8, 4), so there is no rectangle, and the four pixels selected before
    // must be gone as well.
    for (int i = 0; i < W * H; ++i)
        ASSERT_EQ(mask->mask->samples[i], 0) << i;
    select->DeleteTool(select, 1);
}

} // namespace
