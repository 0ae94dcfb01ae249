// The ellipse and three-point circle modes turn presses and drags into one
// Ellipse call of the current tool.
#include "pagefixture.h"
#include "recordingtool.h"

#include "blend/selectionmask.h"
#include "raster/byteblock.h"
#include "tools/ellipsemodes.h"
#include "tools/newfoncdraw.h"
#include "tools/selection.h"
#include "tools/shapemodes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// The centre and radii of one Ellipse call; the angle and the other arguments are dropped.
struct Drawn {
    double cx, cy, rx, ry;
};
// Global because the tool's handlers are function pointers and their lambdas cannot capture the
// fixture.
std::vector<Drawn> gEllipses;
int gDowns = 0, gUps = 0;

class EllipseModes : public PageTest {
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        gEllipses.clear();
        gDowns = gUps = 0;
        rec.tool.Down = [](ToolContext*, cPointDevice*, int) { ++gDowns; };
        rec.tool.Up = [](ToolContext*, cPointDevice*, int) { ++gUps; };
        rec.tool.Ellipse = [](ToolContext*, double cx, double cy, double rx, double ry, double, cPointDevice*, int) {
            gEllipses.push_back({cx, cy, rx, ry});
        };
        HImage.ToolCtx.Tool = &rec.tool;
    }
    // A mode keeps its state between calls, so a test can feed part of a gesture, look at the
    // state and go on.
    void Run(NewFoncDraw* mode, std::vector<cPointDevice> samples)
    {
        mode->Context = &HImage.ToolCtx;
        for (cPointDevice& p : samples)
            mode->Event(mode, &p);
    }
    static cPointDevice Down(double x, double y)
    {
        cPointDevice p = At(x, y);
        p.Buttons = 1;
        return p;
    }
    RecordingTool rec;
};

TEST_F(EllipseModes, PressIsTheCentreAndReleaseGivesTheRadii)
{
    NewFoncDraw* mode = InitNewEllipse();
    // The radii are the distances from press to release, 70 - 50 = 20 and 55 - 40 = 15. The hover
    // and the held sample at 60,45 leave no trace in the result.
    Run(mode, {At(3, 3), Down(50, 40), Down(60, 45), At(70, 55)});
    ASSERT_EQ(gEllipses.size(), 1u);
    EXPECT_DOUBLE_EQ(gEllipses[0].cx, 50);
    EXPECT_DOUBLE_EQ(gEllipses[0].cy, 40);
    EXPECT_DOUBLE_EQ(gEllipses[0].rx, 20);
    EXPECT_DOUBLE_EQ(gEllipses[0].ry, 15);
    EXPECT_EQ(gDowns, 1);
    EXPECT_EQ(gUps, 1);
    EXPECT_EQ(EllipseModeState(), 0);

    // A click without a drag draws radii 0.
    Run(mode, {Down(5, 6), At(5, 6)});
    ASSERT_EQ(gEllipses.size(), 2u);
    EXPECT_DOUBLE_EQ(gEllipses[1].rx, 0);
    EXPECT_DOUBLE_EQ(gEllipses[1].ry, 0);
}

TEST_F(EllipseModes, AClickInTheSelectionVariantSelectsNothing)
{
    SelectionMask* mask = GetSelectionMask();
    ASSERT_NE(mask, nullptr);
    // A mask that was empty beforehand would pass the check below without the click doing
    // anything.
    mask->sm_clear(mask, 255);
    NewFoncDraw* mode = InitNewEllipseSelect();
    Run(mode, {Down(5, 5), At(5, 5)});
    EXPECT_TRUE(gEllipses.empty());
    for (int i = 0; i < W * H; ++i)
        ASSERT_EQ(mask->mask->samples[i], 0) << i;
}

TEST_F(EllipseModes, ThreePointCircleIsAnEllipseOnNonSquarePixels)
{
    // With y doubled the points are 100,200, 110,200 and 100,210, a right triangle. Its circle is
    // centred on the middle of the long side, 105,205, with radius sqrt(50). Halving y again gives
    // the centre 102.5 and a vertical radius half the horizontal one.
    mProject->mPixelRatio = 2.0;
    NewFoncDraw* mode = InitNewCircle3P();
    Run(mode, {Down(100, 100), Down(110, 100), At(110, 100), // first segment
               Down(110, 100), At(110, 100),                 // second point fixed
               Down(100, 105), At(100, 105)});               // third point, release draws
    ASSERT_EQ(gEllipses.size(), 1u);
    EXPECT_NEAR(gEllipses[0].cx, 105, 1e-9);
    EXPECT_NEAR(gEllipses[0].cy, 102.5, 1e-9);
    EXPECT_NEAR(gEllipses[0].rx, std::sqrt(50.0), 1e-9);
    EXPECT_NEAR(gEllipses[0].ry, std::sqrt(50.0) / 2, 1e-9);
    EXPECT_EQ(CircleModeState(), 0);
}

TEST_F(EllipseModes, AbortIgnoresSamplesUntilTheButtonIsUp)
{
    NewFoncDraw* mode = InitNewCircle3P();
    Run(mode, {Down(10, 10), Down(20, 10), At(20, 10)});
    // The first segment is finished and the mode waits for the second point.
    EXPECT_EQ(CircleModeState(), 2);
    mode->FoncAbort(mode);
    Run(mode, {Down(30, 30), Down(40, 40)});
    // State -1 swallows the held samples after an abort, so a drag still under way cannot start a
    // new circle; the release returns it to 0.
    EXPECT_EQ(CircleModeState(), -1);
    Run(mode, {At(40, 40)});
    EXPECT_EQ(CircleModeState(), 0);
    EXPECT_TRUE(gEllipses.empty());
}

} // namespace
