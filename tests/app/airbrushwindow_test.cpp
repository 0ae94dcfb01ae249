// The airbrush stroked in a display window by queued pointer input: the page
// follows the wet stroke mask and a right-button stroke with dry off takes the
// wet paint away.
#include "pagewindowfixture.h"

#include "platform/screen.h"
#include "platform/screenshot.h"
#include "project/projectchange.h"
#include "raster/maskblock.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace {

class AirbrushWindow : public PageWindowTest {
protected:
    void SetUp() override
    {
        PageWindowTest::SetUp();
        project->RefreshDisplay();
    }
    // Red of the screen where the page point (x, y) is shown.
    unsigned ScreenRed(int x, int y) const
    {
        RGBABlock const* s = HScreenBackBuffer();
        return s ? nPixel::Red(s->rows[SY(y)][SX(x)]) : 1000u;
    }
};

TEST_F(AirbrushWindow, StrokePaintsWetAndTheRightButtonTakesItAway)
{
    Calibrate();
    ASSERT_GT(sx, 0.1);
    ASSERT_GT(sy, 0.1);
    Stroke(100, 200, 100, 1, 4);
    ASSERT_EQ(tool->Dirty, 1);
    const int cx = (tool->DirtyX0 + tool->DirtyX1) / 2, cy = (tool->DirtyY0 + tool->DirtyY1) / 2;
    ASSERT_TRUE(cx >= 0 && cx < 300 && cy >= 0 && cy < 200);
    EXPECT_GT(HImage.ToolCtx.StrokeMask->rows[cy][cx], 0);
    EXPECT_LT(Red(cx, cy), 128u);
    EXPECT_EQ(Red(cx, (cy + 100) % 200), 255u);
    // The window shows it.
    EXPECT_LT(ScreenRed(cx, cy), 128u);
    EXPECT_EQ(ScreenRed(cx, (cy + 100) % 200), 255u);
    const std::string shot = ::testing::TempDir() + "airbrush_screen.png";
    EXPECT_TRUE(HSaveScreenPNG(shot.c_str()));
    std::remove(shot.c_str());

    // With dry off the right button removes the wet paint.
    Stroke(40, 260, 100, 2, 4);
    EXPECT_EQ(HImage.ToolCtx.StrokeMask->rows[cy][cx], 0);
    EXPECT_EQ(Red(cx, cy), 255u);
    EXPECT_EQ(ScreenRed(cx, cy), 255u);
}

} // namespace
