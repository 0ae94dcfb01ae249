/*
 * Feeds pointer samples to the freehand and dot modes and compares the tool calls they make with
 * expected text. A logging tool and the refresh callback append to the global gCalls, so the order
 * of drawing and refreshing is checked as well as the coordinates. The modes also record each
 * stroke as a shape, which ExecApply and FoncEnter replay later. Mode must run before Feed, as it
 * sets the context and activates the mode.
 */
#include "pagefixture.h"

#include "project/layerchange.h"
#include "raster/pointdevice.h"
#include "raster/shape.h"
#include "tools/applyfilter.h"
#include "tools/drawshape.h"
#include "tools/newfoncdraw.h"
#include "tools/newtool.h"
#include "tools/shapemodes.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Every call a mode makes, as text: "Down 1,2" or "Spline 0,0 0,0 2,0 1".
std::vector<std::string> gCalls;
// One std::rand value per Spline call, used to see whether the random sequence restarts between
// images.
std::vector<int> gRandoms;

std::string P(cPointDevice const* d)
{
    char b[64];
    std::snprintf(b, sizeof b, "%g,%g", d->X, d->Y);
    return b;
}

// The handlers are plain function pointers, so the lambdas capture nothing and write to the global
// logs instead.
struct LoggingTool {
    NewTool tool{};
    LoggingTool()
    {
        FillDefaultTool(&tool);
        tool.Preview = [](ToolContext*, cPointDevice* d, int) { gCalls.push_back("Preview " + P(d)); };
        tool.Down = [](ToolContext*, cPointDevice* d, int) { gCalls.push_back("Down " + P(d)); };
        tool.Move = [](ToolContext*, cPointDevice* d, int) { gCalls.push_back("Move " + P(d)); };
        tool.Up = [](ToolContext*, cPointDevice* d, int) { gCalls.push_back("Up " + P(d)); };
        tool.Dot = [](ToolContext*, cPointDevice* d, int first) {
            gCalls.push_back("Dot " + P(d) + " " + std::to_string(first));
        };
        tool.Spline = [](ToolContext*, cPointDevice* a, cPointDevice* c, cPointDevice* b, int first) {
            gCalls.push_back("Spline " + P(a) + " " + P(c) + " " + P(b) + " " + std::to_string(first));
            gRandoms.push_back(std::rand());
        };
    }
};

// Raw and adjusted positions are set alike, so a mode may read either one; held sets the first
// button bit.
cPointDevice Sample(double x, double y, bool held)
{
    cPointDevice d;
    d.X = d.RawX = x;
    d.Y = d.RawY = y;
    d.Buttons = held ? 1u : 0u;
    return d;
}

// The image range and return value that the selection hook hands out; tests set them before they
// call FoncEnter.
int gFirst = 0, gLast = 0, gSelected = 0;

class DrawShape : public PageTest {
protected:
    LoggingTool log;
    int refreshes = 0;
    // Lets the refresh callback, which cannot capture this, reach the running fixture.
    static inline DrawShape* sgSelf = nullptr;

    void SetUp() override
    {
        PageTest::SetUp();
        sgSelf = this;
        HImage.ToolCtx.Tool = &log.tool;
        HImage.ToolCtx.RefreshCB = [](ToolContext*) {
            ++sgSelf->refreshes;
            gCalls.push_back("Refresh");
        };
        gFirst = gLast = gSelected = 0;
        cProjectHooks hooks;
        hooks.lpGetImageSelection = [](int, int* first, int* last) {
            *first = gFirst, *last = gLast;
            return gSelected;
        };
        SetProjectHooks(hooks);
        gCalls.clear();
        gRandoms.clear();
    }
    // Clears the log after activation, so a test sees just the calls caused by its own samples.
    NewFoncDraw* Mode(NewFoncDraw* (*init)())
    {
        NewFoncDraw* m = init();
        m->Context = &HImage.ToolCtx;
        m->FoncActivate(m);
        gCalls.clear();
        return m;
    }
    // Takes the samples by value because Event wants a pointer to a sample it may change.
    static void Feed(NewFoncDraw* m, std::vector<cPointDevice> samples)
    {
        for (cPointDevice& s : samples)
            m->Event(m, &s);
    }
    // Counts by walking the linked points; a null shape counts as 0.
    static int Points(FShape const* shape)
    {
        int n = 0;
        for (FPoint* p = shape ? shape->First() : nullptr; p; p = FShape::Next(p))
            ++n;
        return n;
    }
    using Calls = std::vector<std::string>;
};

TEST_F(DrawShape, FreehandCurveRunsThroughMidpoints)
{
    NewFoncDraw* m = Mode(InitNewDraw);
    EXPECT_EQ(m->DrawsOnImage, 1);
    EXPECT_EQ(m->FoncTicks, nullptr);

    // A click: one piece from the press point to the midpoint of press and release.
    Feed(m, {Sample(2, 2, true), Sample(4, 2, false)});
    EXPECT_EQ(gCalls, (Calls{"Down 2,2", "Move 4,2", "Spline 2,2 2,2 3,2 1", "Refresh", "Up 4,2", "Refresh"}));
    EXPECT_EQ(Points(nDraw16LOCAL::RecordedShape()), 2);

    // Press, one held sample, release: the held sample is the control point.
    gCalls.clear();
    Feed(m, {Sample(0, 0, true), Sample(4, 0, true), Sample(4, 4, false)});
    // The end point 4,2 is the midpoint of the held sample 4,0 and the release 4,4. The first held
    // sample draws nothing yet, because a piece needs a following sample to fix its end.
    EXPECT_EQ(gCalls, (Calls{"Down 0,0", "Move 4,0", "Refresh", "Move 4,4", "Spline 0,0 4,0 4,2 1", "Refresh",
                             "Up 4,4", "Refresh"}));
    EXPECT_EQ(Points(nDraw16LOCAL::RecordedShape()), 3);

    // A longer drag: each piece starts where the last one ended, first only once.
    gCalls.clear();
    Feed(m, {Sample(0, 0, true), Sample(2, 0, true), Sample(4, 0, true), Sample(6, 2, true), Sample(6, 2, false)});
    std::vector<std::string> splines;
    for (auto& c : gCalls)
        if (c.rfind("Spline", 0) == 0)
            splines.push_back(c);
    // The joints are midpoints of neighbouring samples: 3,0 lies between 2,0 and 4,0, and 5,1
    // between 4,0 and 6,2. The release repeats 6,2, so the last piece ends exactly there.
    EXPECT_EQ(splines, (Calls{"Spline 0,0 2,0 3,0 1", "Spline 3,0 4,0 5,1 0", "Spline 5,1 6,2 6,2 0"}));
    EXPECT_EQ(Points(nDraw16LOCAL::RecordedShape()), 5);

    // Hovering only previews, records nothing, and the preview refresh shows the ghost there.
    gCalls.clear();
    Feed(m, {Sample(9, 9, false)});
    m->RefreshDrawPreview(m, 0, 0, 1, 1);
    // The first preview comes from the hover sample and the second from RefreshDrawPreview, which
    // reuses the hover position.
    EXPECT_EQ(gCalls, (Calls{"Preview 9,9", "Preview 9,9"}));
    EXPECT_EQ(Points(nDraw16LOCAL::RecordedShape()), 5);
}

TEST_F(DrawShape, FreehandReplaysItsStroke)
{
    NewFoncDraw* m = Mode(InitNewDraw);
    FilterFonc op;
    op.user1 = m;
    op.context = &HImage.ToolCtx;

    Feed(m, {Sample(0, 0, true), Sample(4, 0, true), Sample(4, 4, false)});
    gCalls.clear();
    EXPECT_EQ(nDraw16LOCAL::ExecApply(&op, 0, 0), 1);
    // Unlike the live stroke, the replay sends no Move, starts with Down at the second sample and
    // refreshes once after the pieces.
    EXPECT_EQ(gCalls, (Calls{"Down 4,0", "Spline 0,0 4,0 4,2 1", "Refresh", "Up 4,4"}));

    // A click replays as one dab at its second sample.
    Feed(m, {Sample(1, 1, true), Sample(3, 1, false)});
    gCalls.clear();
    nDraw16LOCAL::ExecApply(&op, 0, 0);
    EXPECT_EQ(gCalls, (Calls{"Down 3,1", "Dot 3,1 1", "Refresh", "Up 3,1"}));
}

TEST_F(DrawShape, DotsOnePerSampleOrOnePerPress)
{
    NewFoncDraw* m = Mode(InitNewDot);
    Feed(m, {Sample(0, 0, true), Sample(1, 0, true), Sample(2, 0, true), Sample(3, 0, true), Sample(4, 0, true),
             Sample(5, 0, false)});
    // Counts the dots whose first flag is 1. Six samples give five dots because the release lays
    // none.
    int dots = 0;
    for (auto& c : gCalls)
        dots += c.rfind("Dot", 0) == 0 && c.back() == '1';
    EXPECT_EQ(dots, 5);
    EXPECT_EQ(gCalls.back(), "Up 5,0");
    EXPECT_EQ(gCalls[gCalls.size() - 2], "Refresh");
    EXPECT_EQ(Points(nDot16LOCAL::RecordedShape()), 5);

    FilterFonc op;
    op.user1 = m;
    op.context = &HImage.ToolCtx;
    gCalls.clear();
    nDot16LOCAL::ExecApply(&op, 0, 0);
    // The replay works from the recorded points and ends with Up at the first of them, not at the
    // live release position 5,0.
    EXPECT_EQ(gCalls, (Calls{"Down 0,0", "Dot 0,0 1", "Dot 1,0 1", "Dot 2,0 1", "Dot 3,0 1", "Dot 4,0 1", "Refresh",
                             "Up 0,0"}));

    NewFoncDraw* one = Mode(InitNewDotOnePoint);
    // Since the object is shared, initialising one variant changes how the pointer from the other
    // behaves.
    EXPECT_EQ(one, m); // one object for both variants
    Feed(one, {Sample(7, 7, true), Sample(8, 7, true), Sample(9, 7, true), Sample(9, 7, false)});
    // The held samples at 8,7 and 9,7 add neither a dot nor a recorded point.
    EXPECT_EQ(gCalls, (Calls{"Down 7,7", "Dot 7,7 1", "Refresh", "Refresh", "Up 9,7"}));
    EXPECT_EQ(Points(nDot16LOCAL::RecordedShape()), 1);
}

TEST_F(DrawShape, EnterReappliesTheLastStrokeToEachSelectedImage)
{
    cLayer* anim = AnimLayer(nullptr, 4, 10);
    PUChangeCurrentLayer(anim, 0);
    Load(0);
    NewFoncDraw* m = Mode(InitNewDraw);
    Feed(m, {Sample(0, 0, true), Sample(4, 0, true), Sample(4, 4, false)});
    Feed(m, {Sample(1, 1, true), Sample(5, 1, true), Sample(5, 5, false)}); // replaces the first stroke
    // Images 0 to 2 inclusive are selected, so the stroke must be applied three times.
    gFirst = 0, gLast = 2, gSelected = 1;
    gCalls.clear();
    gRandoms.clear();
    m->FoncEnter(m);
    int downs = 0, splines = 0;
    for (auto& c : gCalls) {
        // Just the second stroke may appear: its replay begins at 5,1, and its piece ends at 5,3,
        // halfway between 5,1 and 5,5.
        downs += c == "Down 5,1";
        splines += c == "Spline 1,1 5,1 5,3 1";
    }
    EXPECT_EQ(downs, 3);
    EXPECT_EQ(splines, 3);
    // Randomised tools repeat identically on every image.
    ASSERT_EQ(gRandoms.size(), 3u);
    // std::rand moves on with each call, so equal values mean that the same seed is set before
    // each image.
    EXPECT_EQ(gRandoms[0], gRandoms[1]);
    EXPECT_EQ(gRandoms[1], gRandoms[2]);

    // The title is cut to its buffer.
    char title[8];
    // Eight bytes hold seven characters and the terminating zero.
    ShapeApplyTitle(title, int(sizeof title), "A very long mode name");
    EXPECT_EQ(std::strlen(title), 7u);
}

} // namespace
