// The position and wrap shape modes: the drag steps, the vanishing points and
// horizon, the preview that leaves the page as it was, and Enter, which
// applies over the image range in one undo step (never a crossed wrap).
#include "pagefixture.h"
#include "recordingtool.h"

#include "project/layerchange.h"
#include "project/undolist.h"
#include "tools/newfoncdraw.h"
#include "tools/positionmodes.h"
#include "tools/shapemodes.h"
#include "tools/wrapmodes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// Checks the geometry under the wrap and position modes first, then drives the modes themselves
// over a small page. The geometry tests call HorizonEx, WrapScale, MoveVanishingPoint and
// PositionDrag on plain parameter records and compare numbers. The mode tests make a mode current,
// set its parameters, and send pointer samples or call FoncEnter. A recording tool stands in for
// the brush: its calls go to gCalls and the last previewed image to gShown, so a test can tell
// what was previewed, what was applied, and whether the page itself was touched.
cPointDevice Sample(double x, double y, unsigned buttons)
{
    cPointDevice d = At(x, y);
    d.Buttons = buttons;
    return d;
}

// Corners run clockwise from the top left, and only the far coordinates are set here. They stop
// 1e-7 short of the full size, so comparisons against w and h need a tolerance.
WrapParams Rectangle(double w, double h)
{
    WrapParams p;
    p.x2 = p.x3 = w - 1e-7;
    p.y3 = p.y4 = h - 1e-7;
    return p;
}

// ---- Geometry ----------------------------------------------------------------

TEST(WrapGeometry, VanishingFlagsFollowWhichEdgesStopBeingParallel)
{
    // Corners are counted from 0 here while the record counts from 1: corner 1 is x2, y2 and
    // corner 2 is x3, y3. Raising corner 1 tilts the top edge against the bottom one, which sets
    // bit 1. Moving corner 2 sideways tilts the right side against the left, which sets bit 2.
    struct Case {
        char const* what;
        double dy1, dx2; // corner 1 raised, corner 2 moved right
        int flags;
    } const cases[] = {
        {"rectangle", 0, 0, 0},
        {"corner 1 up 50", 50, 0, 1},
        {"corner 2 right 50", 0, 50, 2},
        {"both", 50, 50, 3},
    };
    for (Case const& c : cases) {
        WrapParams p = Rectangle(720, 576);
        p.y2 -= c.dy1;
        p.x3 += c.dx2;
        HorizonEx(&p, -9 * 576, 10 * 576, -9 * 720, 10 * 720);
        EXPECT_EQ(p.vanishing, c.flags) << c.what;
    }
}

// The top edge falls from (720, -up) through (0, 0) and meets the bottom edge, y = 576, at x =
// -(576 / up) * 720. For 200 that is -2073.6, inside the left limit of -6480, so there is a
// horizon; for 50 it is -8294.4, so there is none. The sides are still parallel, so the horizon is
// the vertical line through that point, cut at the top and bottom limits.
TEST(WrapGeometry, ARaisedCornerGivesAHorizonThroughTheVanishingPointAlongTheSides)
{
    // Up 50 the edges meet beyond the nine pages the horizon is clipped to;
    // up 200 they meet inside them.
    for (double up : {50.0, 200.0}) {
        WrapParams p = Rectangle(720, 576);
        p.y2 = -up;
        HorizonEx(&p, -9 * 576, 10 * 576, -9 * 720, 10 * 720);
        ASSERT_EQ(p.vanishing, 1);
        EXPECT_NEAR(p.vy1, 576 - 1e-7, 1e-6);
        EXPECT_NEAR(p.vx1, -(576.0 / up) * 720, 1e-3);
        EXPECT_NEAR(p.vx2, p.vx1, 1e-6) << "the made-up point lies along the sides";
        EXPECT_EQ(p.horizon, p.vx1 >= -9 * 720 ? 1 : 0) << up;
        if (!p.horizon)
            continue;
        EXPECT_NEAR(p.hx1, p.vx1, 1e-6);
        EXPECT_NEAR(p.hx2, p.vx1, 1e-6);
        EXPECT_NEAR(p.hy1, -9 * 576, 1e-6);
        EXPECT_NEAR(p.hy2, 10 * 576, 1e-6);
    }
}

TEST(WrapGeometry, DraggingAVanishingPointMovesItByTheDelta)
{
    WrapParams p = Rectangle(720, 576);
    p.y2 = -50;
    p.x3 = 800;
    HorizonEx(&p, -5000, 6000, -7000, 8000);
    ASSERT_EQ(p.vanishing, 3);
    // Handles 5 and 6 are the two vanishing points. The drag changes corners, so HorizonEx has to
    // run again before the new points can be read, and both must be found where the drag put them.
    for (int handle : {5, 6}) {
        WrapParams q = p;
        const double vx = handle == 5 ? q.vx1 : q.vx2, vy = handle == 5 ? q.vy1 : q.vy2;
        WrapMoveHandle(&q, handle, cPoint2D(40, -30));
        HorizonEx(&q, -5000, 6000, -7000, 8000);
        EXPECT_NEAR(handle == 5 ? q.vx1 : q.vx2, vx + 40, 1e-6) << handle;
        EXPECT_NEAR(handle == 5 ? q.vy1 : q.vy2, vy - 30, 1e-6) << handle;
    }
    // A partner corner on the vanishing point: nothing moves.
    WrapParams q = p;
    q.vx1 = q.x1, q.vy1 = q.y1;
    const WrapParams before = q;
    MoveVanishingPoint(&q, 0, 1, 2, cPoint2D(10, 10));
    EXPECT_EQ(q.x2, before.x2);
    EXPECT_EQ(q.y3, before.y3);
}

// The factor is 1 + amount / 200, so 100 gives 1.5 and x1 goes from 0 to 50 - 50 * 1.5 = -25. A
// factor at or near 0 would pull all corners onto the centre, and no later scaling could undo
// that; such a step leaves the record as it was.
TEST(WrapGeometry, ScaleStepsAboutTheCentreAndRefuseCollapsingFactors)
{
    WrapParams p = Rectangle(100, 80);
    const cPoint2D centre(50, 40);
    WrapScale(&p, centre, 100);
    EXPECT_NEAR(p.x1, -25, 1e-6);
    EXPECT_NEAR(p.y1, -20, 1e-6);
    EXPECT_NEAR(p.x3, 125, 1e-6);
    const WrapParams before = p;
    WrapScale(&p, centre, -200); // factor 0
    WrapScale(&p, centre, -199.9); // factor 0.0005
    EXPECT_EQ(p.x1, before.x1);
    EXPECT_EQ(p.y3, before.y3);
}

TEST(PositionDrag, MoveScaleAndRotateSteps)
{
    PositionParams p;
    PositionDrag(&p, 100, 80, 0, At(10, 10), At(13, 6));
    EXPECT_EQ(p.x, 3);
    EXPECT_EQ(p.y, -4);
    // Only the horizontal motion counts for scaling: 100 pixels right gives 200 although the
    // pointer also rose by 10. The two drags after it run into the limits, 0.01 and 1000.
    PositionDrag(&p, 100, 80, 2, At(10, 10), At(110, 0));
    EXPECT_EQ(p.scale, 200);
    PositionDrag(&p, 100, 80, 2, At(0, 0), At(-500, 0));
    EXPECT_EQ(p.scale, 0.01);
    PositionDrag(&p, 100, 80, 2, At(0, 0), At(5000, 0));
    EXPECT_EQ(p.scale, 1000);
    // A quarter turn about the moved centre (53, 36).
    p.angle = 0;
    PositionDrag(&p, 100, 80, 1, At(63, 36), At(53, 26));
    EXPECT_NEAR(p.angle, 90, 1e-9);
    // Crossing the ray left of the centre jumps by about a full turn, unwrapped.
    p.angle = 0;
    // The pointer goes from (-10, -1) to (-10, 1) relative to the centre, a turn of only 2 *
    // atan(0.1), about 11.4 degrees, yet the angle changes by about 348.6.
    PositionDrag(&p, 100, 80, 1, At(43, 35), At(43, 37));
    EXPECT_NEAR(std::fabs(p.angle), 360 - 2 * std::atan(0.1) * 180 / 3.14159265358979323846, 1e-9);
}

// ---- The modes over a page ---------------------------------------------------

std::vector<std::string> gCalls;
// The last image handed to the preview callback. SetUp empties it, so an empty vector means that
// no preview was shown in this test.
std::vector<Pixel> gShown;

// Each pixel of the page gets its own colour, so a shift by a single pixel shows up. Being opaque,
// none equals 0, the value of a clear pixel.
Pixel Cell(int x, int y)
{
    return nPixel::Make(255, unsigned(10 + x), unsigned(100 + y), 0);
}

class TransformModes : public PageTest {
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        gCalls.clear();
        gShown.clear();
        cProjectHooks hooks;
        // Reports images 1 to 2 as selected, which is why an Enter is expected to dot the page
        // twice.
        hooks.lpGetImageSelection = [](int, int* first, int* last) {
            *first = 1, *last = 2;
            return 1;
        };
        SetProjectHooks(hooks);
        rec.tool.DrawMode = 26;
        rec.tool.Down = [](ToolContext*, cPointDevice*, int) { gCalls.push_back("down"); };
        rec.tool.Dot = [](ToolContext*, cPointDevice*, int code) { gCalls.push_back("dot " + std::to_string(code)); };
        rec.tool.Up = [](ToolContext*, cPointDevice*, int) { gCalls.push_back("up"); };
        HImage.ToolCtx.Tool = &rec.tool;
        // The context is refilled by every dry notice, which ends at the tool.
        rec.tool.Dry = [](ToolContext* ctx, int) {
            ctx->PreviewChangeCB = [](ToolContext* c, int, int, int, int) {
                gShown.assign(c->Image->pixels, c->Image->pixels + W * H);
            };
        };
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                HImage.page->rows[y][x] = HImage.undo->rows[y][x] = Cell(x, y);
    }
    // The current mode is dropped before the page goes, so that nothing reaches the mode through
    // HImage afterwards.
    void TearDown() override
    {
        HImage.CurrentShape = nullptr;
        PageTest::TearDown();
    }
    void Current(NewFoncDraw* mode)
    {
        mode->Context = &HImage.ToolCtx;
        HImage.CurrentShape = mode;
    }
    // One pointer event. With buttons 1 or 2 it is a press or a drag step, depending on what came
    // before; with 0 it is the release that ends the drag.
    void Send(NewFoncDraw* mode, double x, double y, unsigned buttons)
    {
        cPointDevice d = Sample(x, y, buttons);
        mode->Event(mode, &d);
    }
    bool PageIsSource() const
    {
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                if (HImage.page->rows[y][x] != Cell(x, y))
                    return false;
        return true;
    }
    RecordingTool rec;
};

TEST_F(TransformModes, PositionQuadOnAPalPage)
{
    NewFoncDraw* mode = InitNewPosition();
    ToolContext ctx;
    ctx.Width = 720, ctx.Height = 576;
    mode->Context = &ctx;
    // Second case: the centre (360, 288) moves to (370, 283) and the half sizes shrink to 180 and
    // 144. The quarter turn is counter-clockwise on a page with y down, taking an offset (x, y) to
    // (y, -x), so the top-left corner (-180, -144) lands at (370 - 144, 283 + 180) = (226, 463).
    struct Case {
        double x, y, angle, scale;
        double quad[8];
    } const cases[] = {
        {0, 0, 0, 100, {0, 0, 720, 0, 720, 576, 0, 576}},
        {10, -5, 90, 50, {226, 463, 226, 103, 514, 103, 514, 463}},
    };
    for (Case const& c : cases) {
        PositionParams p;
        // The preview has to be on, because the mode ignores presses without it. Press and release
        // fall on the same point, so the drag adds nothing to the parameters.
        p.x = c.x, p.y = c.y, p.angle = c.angle, p.scale = c.scale, p.preview = 1;
        PosShapeSetParam(&p);
        Send(mode, 1, 1, 1); // a press recomputes the quad
        Send(mode, 1, 1, 0);
        for (int i = 0; i < 8; ++i)
            EXPECT_NEAR(PositionModeQuad()[i], c.quad[i], 1e-9) << c.angle << " " << i;
    }
}

TEST_F(TransformModes, PositionDragPreviewsAtReleaseAndLeavesThePage)
{
    NewFoncDraw* mode = InitNewPosition();
    Current(mode);
    PositionParams p;
    p.preview = 1;
    PosShapeSetParam(&p);
    Send(mode, 2, 1, 1);
    Send(mode, 4, 2, 1);
    Send(mode, 5, 3, 1);
    // This also shows that setting the parameters draws no preview in this mode, unlike
    // WrapShapeSetParam in the crossed wrap test.
    EXPECT_TRUE(gShown.empty()) << "no preview while dragging";
    EXPECT_EQ(PositionModeState(), 1);
    Send(mode, 5, 3, 0);
    EXPECT_EQ(PositionModeState(), 0);
    EXPECT_EQ(PositionModeParams().x, 3);
    EXPECT_EQ(PositionModeParams().y, 2);
    ASSERT_EQ(gShown.size(), std::size_t(W * H));
    EXPECT_EQ(gShown[0], 0u) << "uncovered pixels are clear";
    // The drag went from (2, 1) to (5, 3), so every source pixel that stays on the page must
    // appear 3 to the right and 2 down.
    for (int y = 0; y + 2 < H; ++y)
        for (int x = 0; x + 3 < W; ++x)
            ASSERT_EQ(gShown[(y + 2) * W + x + 3], Cell(x, y)) << x << "," << y;
    EXPECT_TRUE(PageIsSource());

    // While the preview is off the mode ignores the pointer.
    p.preview = 0;
    PosShapeSetParam(&p);
    Send(mode, 2, 1, 1);
    EXPECT_EQ(PositionModeState(), 0);
}

TEST_F(TransformModes, EnterAppliesOverTheRangeInOneUndoStep)
{
    cLayer* anim = AnimLayer(nullptr, 4, 40);
    PUChangeCurrentLayer(anim, 1);
    Load(1);
    ULReset();
    // The wrap needs a proper quadrilateral before its Enter, since a crossed one is refused
    // without any call to the tool.
    WrapParams square = Rectangle(W, H);
    WrapShapeSetParam(&square);
    using Calls = std::vector<std::string>;
    NewFoncDraw* position = InitNewPosition();
    Current(position);
    position->FoncEnter(position);
    // One down and one up enclose the whole range, with a dot for each of the two selected images.
    EXPECT_EQ(gCalls, (Calls{"down", "dot 3", "dot 3", "up"}));
    // The wrap also moves the selection; its brush tests its own flag.
    gCalls.clear();
    NewFoncDraw* wrap = InitNewWrap();
    Current(wrap);
    wrap->FoncEnter(wrap);
    // Code 3 leaves the selection alone and code 5 leaves the page alone, so the selection is
    // moved once, after the images.
    EXPECT_EQ(gCalls, (Calls{"down", "dot 3", "dot 3", "dot 5", "up"}));
}

TEST_F(TransformModes, ACrossedWrapIsNeitherPreviewedNorApplied)
{
    NewFoncDraw* mode = InitNewWrap();
    Current(mode);
    WrapParams p = Rectangle(W, H);
    std::swap(p.x3, p.x4); // bottom corners swapped: a bow-tie
    p.preview = 1;
    WrapShapeSetParam(&p);
    ASSERT_EQ(gShown.size(), std::size_t(W * H));
    for (int i = 0; i < W * H; ++i)
        ASSERT_EQ(gShown[i], Cell(i % W, i / W)) << "the preview shows the page unchanged";
    // Setting the parameters may already have reached the tool, so the record is emptied to leave
    // only what Enter does.
    gCalls.clear();
    mode->FoncEnter(mode);
    EXPECT_TRUE(gCalls.empty());
    EXPECT_TRUE(PageIsSource());
    EXPECT_EQ(WrapModeParams().preview, 1) << "the brush's preview stays on";
}

TEST_F(TransformModes, WrapPressGrabsTheNearestHandleAndScalingAtFactorZeroChangesNothing)
{
    NewFoncDraw* mode = InitNewWrap();
    Current(mode);
    WrapParams p = Rectangle(W, H);
    p.preview = 1;
    WrapShapeSetParam(&p);
    // Corner 1 (top right) grabbed and raised: only the first vanishing point.
    Send(mode, W - 1, 0, 1);
    // WrapModeHandle counts corners from 1, so the top-right corner, x2 and y2, is handle 2.
    EXPECT_EQ(WrapModeHandle(), 2);
    Send(mode, W - 1, -3, 1);
    Send(mode, W - 1, -3, 0);
    EXPECT_NEAR(WrapModeParams().y2, -3, 1e-9);
    EXPECT_EQ(WrapModeParams().y1, 0);
    WrapParams q = WrapModeParams();
    HorizonEx(&q, -9 * H, 10 * H, -9 * W, 10 * W);
    EXPECT_EQ(q.vanishing, 1);
    // Second button: -200 pixels of motion is a factor 0.
    const WrapParams before = WrapModeParams();
    // The motion from 100 to -100 asks for the factor 1 - 200 / 200 = 0, which WrapScale refuses,
    // so the corners keep the shape the first drag gave them.
    Send(mode, 100, 4, 2);
    Send(mode, -100, 4, 2);
    Send(mode, -100, 4, 0);
    EXPECT_EQ(WrapModeParams().x1, before.x1);
    EXPECT_EQ(WrapModeParams().x3, before.x3);
    EXPECT_EQ(WrapModeParams().y2, before.y2);
}

} // namespace
