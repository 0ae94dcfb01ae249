/*
 * Checks three small shell helpers by comparing what they pass on or return with values worked out
 * by hand. FaitSizeUndo reports through the callback in the global HImage.ToolCtx, so its test
 * gathers the rectangles in gChanged and puts the context back afterwards. CalcAngle is a plain
 * function run over a table. cBlitPixelBlock::Blit gets its step through a pointer, and a
 * recording source block keeps the rectangle it was asked to copy and decides whether that copy
 * succeeds.
 */
#include "app/blitpixelblock.h"
#include "app/calcangle.h"
#include "app/faitsizeundo.h"
#include "platform/ospixelblock.h"
#include "project/himage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

struct Rect {
    int x, y, w, h;
    bool operator==(Rect const&) const = default;
};
std::vector<Rect> gChanged;

void Collect(ToolContext* ctx, int x, int y, int w, int h)
{
    EXPECT_EQ(ctx, &HImage.ToolCtx);
    gChanged.push_back({x, y, w, h});
}

} // namespace

TEST(FaitSizeUndo, ReportsTheInclusiveRectangleToTheContext)
{
    gChanged.clear();
    auto const setChange = HImage.ToolCtx.SetChangeCB; // a tool's, left by another test
    HImage.ToolCtx.SetChangeCB = nullptr;
    HImage.ToolCtx.ChangeCB = nullptr;
    FaitSizeUndo(10, 20, 10, 20); // nobody listens: nothing happens

    HImage.ToolCtx.ChangeCB = Collect;
    FaitSizeUndo(10, 20, 10, 20);
    FaitSizeUndo(0, 0, 640, 480); // a whole page of 640 × 480
    // The corners are taken as given, not sorted: the width is 3 - 5 + 1 = -1 and the height 9 - 7
    // + 1 = 3.
    FaitSizeUndo(5, 7, 3, 9);
    HImage.ToolCtx.ChangeCB = nullptr;
    HImage.ToolCtx.SetChangeCB = setChange;
    EXPECT_EQ(gChanged, (std::vector<Rect>{{10, 20, 1, 1}, {0, 0, 641, 481}, {5, 7, -1, 3}}));
}

TEST(CalcAngle, FullTurnFromZero)
{
    const double pi = 3.141592653589793;
    struct Case {
        double x, y, angle;
    };
    // Angles run from the positive x axis towards positive y, and the origin counts as pi / 2. For
    // (2, -1e-300) the tiny negative angle plus a full turn rounds to 2 * pi itself, so the upper
    // bound below is inclusive.
    const Case cases[] = {
        {0, 0, pi / 2},       {0, 5, pi / 2},   {0, -5, 3 * pi / 2}, {1, 0, 0},
        {1, 1, pi / 4},       {-1, 0, pi},      {-1, -1, 5 * pi / 4}, {1, -1, 7 * pi / 4},
        {2, -1e-300, 2 * pi}, {-0.0, 1, pi / 2},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        double a = CalcAngle(c.x, c.y);
        EXPECT_NEAR(a, c.angle, 1e-12);
        EXPECT_GE(a, 0.0);
        EXPECT_LE(a, 2 * pi);
    }
    EXPECT_EQ(CalcAngle(0, -1), 4.71238898038469);
}

namespace {

// A source block that records what it was asked to copy.
class RecordingBlock : public cOSPixelBlock {
public:
    void Copy(RGBABlock const*) override {}
    void Copy(VideoBlock const*) override {}
    void Blit(cOSPixelBlock const*, double, double, double, double, int, int, int, int) override {}
    void Blit(RGBABlock const*, int, int, int, int, int, int) override {}
    void Blit(RGBABlock const*, int, int, RGBABlock const*, int, int, int, int, int, int) override {}
    void Blit(cOSPixelBlock const*, cPoint2D const&, cPoint2D const&, cPoint2D const&, cPoint2D const&) override {}
    void Blend(RGBABlock const*, int, int, int, int, int, int) override {}
    void Blend(RGBABlock const*, int, int, RGBABlock const*, int, int, int, int, int, int) override {}
    int BlitToBlock(double, double, double, double, int, int, int, int, RGBABlock*) const override { return 1; }
    int BlitToScreen(double sx, double sy, double sw, double sh, int dx, int dy, int dw, int dh) const override
    {
        asked = {sx, sy, sw, sh, double(dx), double(dy), double(dw), double(dh)};
        return answer;
    }

    // Mutable because BlitToScreen is const. Each call replaces the list, so it holds the last
    // request only.
    mutable std::vector<double> asked;
    int answer = 1;
};

} // namespace

TEST(BlitPixelBlock, MapsEachScreenPieceBackIntoTheSource)
{
    RecordingBlock source;
    // A 100 × 50 source area at (10, 20) shown twice as large at (200, 100).
    cBlitPixelBlock step;
    step.source = &source;
    step.sx = 10, step.sy = 20, step.sw = 100, step.sh = 50;
    step.dx = 200, step.dy = 100, step.dw = 200, step.dh = 100;

    // The piece from (220, 150) to (259, 199).
    EXPECT_EQ(cBlitPixelBlock::Blit(220, 150, 259, 199, &step), 1);
    // The source is half the screen size: x is 10 + (220 - 200) / 2 = 20 and y is 20 + (150 - 100)
    // / 2 = 45. The piece's last column and row count, so 40 × 50 pixels take 20 × 25 of the
    // source.
    EXPECT_EQ(source.asked, (std::vector<double>{20, 45, 20, 25, 220, 150, 40, 50}));
    EXPECT_EQ(step.failed, 0);

    // A piece starting left of and above the source area asks for 0, never less.
    step.sx = 0, step.sy = 0;
    step.dx = 100, step.dy = 100;
    EXPECT_EQ(cBlitPixelBlock::Blit(90, 80, 109, 119, &step), 1);
    // Unclamped, the source would start at (-5, -10) and measure 10 × 20. The start moves to 0 and
    // the size loses the same amount, leaving 5 × 10, while the screen rectangle stays whole.
    EXPECT_EQ(source.asked, (std::vector<double>{0, 0, 5, 10, 90, 80, 20, 40}));

    // A refused copy marks the step as failed.
    source.answer = 0;
    EXPECT_EQ(cBlitPixelBlock::Blit(100, 100, 101, 101, &step), 0);
    EXPECT_EQ(step.failed, 1);
}
