// The freehand fill and line fill modes, driven through their event slot with
// made-up samples and a recording tool.
#include "pagefixture.h"
#include "recordingtool.h"

#include "blend/selectionmask.h"
#include "project/layerchange.h"
#include "raster/byteblock.h"
#include "raster/maskblock.h"
#include "raster/shape.h"
#include "tools/filltool.h"
#include "tools/freehandfill.h"
#include "tools/newfoncdraw.h"
#include "tools/selection.h"
#include "tools/selectionbrush.h"
#include "tools/shapemodes.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using Corners = std::vector<std::pair<double, double>>;
std::vector<Corners> gFills;

class FillModes : public PageTest {
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        gFills.clear();
        // Re-applies need a layer that can be painted.
        PUChangeCurrentLayer(StillLayer(nullptr, 3), 0);
        Load(0);
        rec.tool.PolyFill = [](ToolContext*, FShape* shape, double, double, double, double, int) {
            Corners c;
            for (FPoint* p = shape->First(); p; p = FShape::Next(p))
                c.emplace_back(p->x, p->y);
            gFills.push_back(c);
        };
    }
    NewFoncDraw* Use(NewFoncDraw* mode, NewTool* tool)
    {
        HImage.ToolCtx.Tool = tool;
        HImage.ToolCtx.StrokeMask = &stroke;
        mode->Context = &HImage.ToolCtx;
        // Idle whatever an earlier test left: Escape, then a hover sample.
        mode->FoncAbort(mode);
        cPointDevice hover = At(0, 0);
        mode->Event(mode, &hover);
        return mode;
    }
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

TEST_F(FillModes, AFreehandOutlineIsClosedSmoothlyAndFilledOnce)
{
    NewFoncDraw* mode = Use(InitNewFreeHandFill(), &rec.tool);
    Run(mode, {Down(10, 10), Down(40, 10), Down(40, 40), Down(10, 40), At(12, 14)});
    ASSERT_EQ(gFills.size(), 1u);
    const Corners& c = gFills[0];
    ASSERT_GT(c.size(), 4u);
    // The outline runs from the midpoint of the press and the second sample
    // and is closed back to the midpoint of the start and the second sample.
    EXPECT_DOUBLE_EQ(c.front().first, 25);
    EXPECT_DOUBLE_EQ(c.front().second, 10);
    EXPECT_DOUBLE_EQ(c.back().first, 25);
    EXPECT_DOUBLE_EQ(c.back().second, 10);
    EXPECT_EQ(FreeHandFillState(), 0);
    // Enter fills the kept outline again.
    mode->FoncEnter(mode);
    ASSERT_EQ(gFills.size(), 2u);
    EXPECT_EQ(gFills[1], gFills[0]);
}

TEST_F(FillModes, FreehandSelectionSelectsTheAreaAndAClickClearsIt)
{
    NewTool* select = GetSelectbrush16Tool();
    ASSERT_NE(select, nullptr);
    SelectionMask* mask = GetSelectionMask();
    ASSERT_NE(mask, nullptr);
    NewFoncDraw* mode = Use(InitNewFHandSelect(), select);
    Run(mode, {Down(1, 1), Down(14, 1), Down(14, 7), Down(1, 7), At(1, 2)});
    EXPECT_EQ(mask->mask->samples[4 * W + 8], 255);
    EXPECT_EQ(mask->empty, 0);
    Run(mode, {Down(5, 5), At(5, 5)});
    for (int i = 0; i < W * H; ++i)
        ASSERT_EQ(mask->mask->samples[i], 0) << i;
    select->DeleteTool(select, 1);
}

TEST_F(FillModes, APolygonClosesNearItsFirstCornerOrOnTheSecondButton)
{
    NewFoncDraw* mode = Use(InitNewLineFill(), &rec.tool);
    // A click within 5 display pixels of the first corner repeats it.
    Run(mode, {Down(10, 10), At(10, 10), Down(50, 10), At(50, 10), Down(50, 50), At(50, 50), Down(13, 12)});
    ASSERT_EQ(gFills.size(), 1u);
    EXPECT_EQ(gFills[0], (Corners{{10, 10}, {50, 10}, {50, 50}, {10, 10}}));
    EXPECT_EQ(LineFillState(), -1);
    Run(mode, {Down(13, 12), At(13, 12)});
    EXPECT_EQ(LineFillState(), 0);
    // A second-button click adds its corner and closes.
    Run(mode, {Down(0, 0), At(0, 0), Down(30, 0), At(30, 0), Down(30, 30, 2)});
    ASSERT_EQ(gFills.size(), 2u);
    EXPECT_EQ(gFills[1], (Corners{{0, 0}, {30, 0}, {30, 30}}));
    // Without a vector the default vector becomes the last corner twice.
    cPointDevice a, b;
    GetDefaultVector(&a, &b);
    EXPECT_DOUBLE_EQ(a.X, 30);
    EXPECT_DOUBLE_EQ(b.X, 30);
    EXPECT_DOUBLE_EQ(a.Y, 30);
}

TEST_F(FillModes, EnterDuringAPolygonClosesAndAppliesIt)
{
    NewFoncDraw* mode = Use(InitNewLineFill(), &rec.tool);
    Run(mode, {Down(2, 2), At(2, 2), Down(20, 2), At(20, 2), At(25, 9)});
    EXPECT_TRUE(gFills.empty());
    mode->FoncEnter(mode);
    ASSERT_EQ(gFills.size(), 1u);
    EXPECT_EQ(gFills[0], (Corners{{2, 2}, {20, 2}, {2, 2}}));
    EXPECT_EQ(LineFillState(), 0);
}

} // namespace
