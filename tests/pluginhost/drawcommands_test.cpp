// Script commands that draw on the page: pixel writes, hard lines, tool
// strokes, area fills and brush cuts, and the redo of the last drawing.
#include "scriptfixture.h"

#include "raster/blockbudget.h"
#include "raster/shape.h"
#include "tools/drawmodes.h"
#include "tools/shapeactivate.h"

#include "tests/support/cpuclock.h"
#include "tests/support/sanitizerslowdown.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

namespace {

using DrawCommands = ScriptTest;

// The table covers three rules: colours are multiplied by alpha (255 * 128 / 255 = 128), channels
// are held within 0 to 255 (300 becomes 255, -5 becomes 0), and a fraction in a place is dropped
// (3.9 writes column 3).
TEST_F(DrawCommands, WritePixelPremultipliesClampsAndSkipsOutside)
{
    struct Case {
        char const* line;
        int x, y;
        Pixel stored;
    };
    for (Case c : {
             Case{"vl_writepixel 1 2 255 0 0 128", 1, 2, nPixel::Make(128, 128, 0, 0)},
             {"vl_writepixel 3.9 2 300 -5 10 255", 3, 2, nPixel::Make(255, 255, 0, 10)},
             {"vl_writepixel 4 2 200 100 50", 4, 2, 0}, // alpha missing: transparent
         }) {
        // The pixel starts opaque, so the transparent result of the last case proves a write and
        // not a skipped command.
        page.rows[c.y][c.x] = nPixel::Make(255, 1, 1, 1);
        Script(c.line);
        EXPECT_EQ(page.rows[c.y][c.x], c.stored) << c.line;
    }
    // Outside the page, including coordinates past 32 bits, nothing is written.
    page.Fill(nPixel::Make(255, 7, 7, 7));
    Block const before = SolidBlock(W, H, nPixel::Make(255, 7, 7, 7));
    // 4294967296 is 2 to the 32nd, which would become column 0 if it were narrowed to 32 bits
    // before the range check, and so would hit the page.
    for (char const* line : {"vl_writepixel -1 0 255 0 0 255", "vl_writepixel 32 0 255 0 0 255",
                             "vl_writepixel 0 24 255 0 0 255", "vl_writepixel 1e12 0 255 0 0 255",
                             "vl_writepixel -4294967296 0 255 0 0 255", "vl_writepixel 4294967296 0 255 0 0 255"})
        Script(line);
    EXPECT_TRUE(SamePixels(before.get(), &page));
    // The read-back divides by alpha.
    page.rows[0][0] = nPixel::Make(128, 64, 0, 0);
    // 64 * 255 / 128 = 127.5, and the reply drops the fraction. The reply order is red, green,
    // blue, alpha.
    EXPECT_EQ(Script("vl_getpixel 0 0"), "127 0 0 128");
    EXPECT_EQ(Script("vl_getpixel -1 0"), "0 0 0 0");
}

TEST_F(DrawCommands, FastLineReplacesPixelsWithoutRounding)
{
    page.Fill(nPixel::Make(255, 9, 9, 9));
    Script("vl_fastline 0 1 5 1 255 100 0 128");
    // 255 * 128 / 255 = 128, 100 * 128 / 255 = 50.19 -> 50.
    for (int x = 0; x <= 5; ++x)
        EXPECT_EQ(page.rows[1][x], nPixel::Make(128, 128, 50, 0)) << x;
    // The end point belongs to the line and the pixel after it does not: columns 0 to 5 change,
    // column 6 keeps the fill.
    EXPECT_EQ(page.rows[1][6], nPixel::Make(255, 9, 9, 9));
    // An alpha of -1 is held at 0, so the line stores fully transparent pixels in place of the
    // fill instead of leaving it visible.
    Script("vl_fastline 0 2 3 2 255 255 255 -1");
    EXPECT_EQ(page.rows[2][3], 0u);

    // A line reaching far beyond the page is cut to it before it is walked.
    auto const spentFrom = cCpuClock::now();
    Script("vl_fastline -2000000000 3 2000000000 3 0 255 0 255");
    Script("vl_fastline 1e12 -1e12 -1e12 1e12 0 0 255 255");
    // A walk over all four thousand million steps of the first line would break this limit. The
    // allowance grows with kSanitizerSlowdown, so slower instrumented builds can pass too.
    EXPECT_LT(CpuSecondsSince(spentFrom), 1.0 * kSanitizerSlowdown);
    // The second line meets the page only around its corner (0, 0), so row 3 still holds the
    // colour of the first from edge to edge.
    for (int x = 0; x < W; ++x)
        EXPECT_EQ(page.rows[3][x], nPixel::Make(255, 0, 255, 0)) << x;
}

TEST_F(DrawCommands, RectFillCoversBothCornerPixels)
{
    APen = nPixel::Make(255, 255, 0, 0);
    OpenToolAirBrush();
    ChangeCurrentDrawMode(0);
    // The corners are given in reverse and come back sorted. The far edge is moved out by 0.99999,
    // to 10.99999, so pixel 10 is wholly covered and pixel 11 not at all.
    Script("vl_rectfill 10 10 0 0");
    EXPECT_EQ(ToolTypeNumber(HImage.CurrentTool), 1001);
    ASSERT_NE(QuorvelShape, nullptr);
    double x0, y0, x1, y1;
    ASSERT_EQ(FShapeCalcBox(QuorvelShape, &x0, &y0, &x1, &y1), 1);
    EXPECT_DOUBLE_EQ(x0, 0);
    EXPECT_DOUBLE_EQ(y0, 0);
    EXPECT_DOUBLE_EQ(x1, 10.99999);
    EXPECT_DOUBLE_EQ(y1, 10.99999);
    EXPECT_EQ(Alpha(0, 0), 255u);
    EXPECT_EQ(Alpha(10, 10), 255u);
    EXPECT_EQ(Alpha(11, 5), 0u);
    EXPECT_EQ(Alpha(5, 11), 0u);
    EXPECT_EQ(page.rows[5][5], APen);
}

TEST_F(DrawCommands, AreaPointsFillUntilReplaced)
{
    OpenToolAirBrush();
    ChangeCurrentDrawMode(0);
    Script("vl_areainit");
    Script("vl_areadraw 0 0 0"); // no point yet: nothing
    EXPECT_EQ(Alpha(4, 4), 0u);
    // Each move adds one corner, and the four make a square from 2 to 20 that the next vl_areadraw
    // fills.
    for (char const* p : {"vl_areamove 2 2", "vl_areamove 20 2", "vl_areamove 20 20", "vl_areamove 2 20"})
        Script(p);
    Script("vl_areadraw 0 0 0");
    EXPECT_EQ(Alpha(10, 10), 255u);
    EXPECT_EQ(Alpha(25, 10), 0u);
    // The filled area leaves its own command line behind as the one to redo.
    EXPECT_STREQ(LastRedoFonc(), "vl_areadraw 0 0 0");

    // The erasing disc keeps draw mode 6 with "toolmode" only.
    Script("vl_circlefill 10 10 3 0 0 1");
    EXPECT_EQ(Alpha(10, 10), 0u);
    EXPECT_EQ(HImage.CurrentTool->DrawMode, 0);
    EXPECT_STREQ(LastRedoFonc(), "vl_circlefill 10 10 3 0 0 1");
    // With "toolmode" the tool stays in mode 6. The word itself is left out of the stored redo
    // line, so a redo runs the plain form.
    Script("vl_circlefill toolmode 5 5 1 0 0 1");
    EXPECT_EQ(HImage.CurrentTool->DrawMode, 6);
    EXPECT_STREQ(LastRedoFonc(), "vl_circlefill 5 5 1 0 0 1");
}

TEST_F(DrawCommands, DotEraseAndTheRedoOfBrushCuts)
{
    OpenToolAirBrush();
    // Starting from mode 3 and not 0 shows that vl_dot restores the mode it found, rather than a
    // fixed one.
    ChangeCurrentDrawMode(3);
    Script("vl_dot 10 20 1");
    EXPECT_EQ(HImage.CurrentTool->DrawMode, 3);
    Script("vl_dot toolmode 10 20 1");
    EXPECT_EQ(HImage.CurrentTool->DrawMode, 6);
    EXPECT_STREQ(LastRedoFonc(), "vl_dot 10 20 1");

    // A brush cut leaves the area fill as the command to redo; a rectangle
    // wholly off the page cuts nothing and keeps the image.
    page.Fill(nPixel::Make(255, 1, 2, 3));
    Script("vl_brush -20 -20 -10 -10 1 0");
    EXPECT_STREQ(LastRedoFonc(), "vl_areadraw ");
    EXPECT_EQ(page.rows[0][0], nPixel::Make(255, 1, 2, 3));
}

// A far filled circle or ellipse keeps only the part of its outline that can
// touch the page, in one small block, and ends at once; the script shape spans
// the whole of it.
TEST_F(DrawCommands, FarFilledShapesEndAtOnceInLittleMemory)
{
    OpenToolAirBrush();
    ChangeCurrentDrawMode(0);
    // The box is measured only where covers is true, so left has no effect in the other rows. In
    // the second row the negative radius counts by its size: the disc is centred 16777216 to the
    // left of and above the page, and its edge passes well short of the page corner. In the fourth
    // the disc reaches down to -16777000 + 16777216 = 216, below the last page row.
    struct Case {
        char const* line;
        bool covers;
        double left; // of the script shape's box
    } const cases[] = {
        {"vl_circlefill 16 12 16777216", true, 16 - 16777216.0},
        {"vl_circlefill -16777216 -16777216 -16777216", false, -2 * 16777216.0},
        {"vl_ellipsefill 16777215.5 16777215.5 16777215.5 16777215.5 16777215.5 16777215.5", false, 0},
        {"vl_areacircle 16 -16777000 16777216", true, 16 - 16777216.0},
        {"vl_areaellipse 16 12 16777216 9000000 0 0 0 0", true, 16 - 16777216.0},
    };
    for (Case const& c : cases) {
        page.Fill(0);
        ResetPeakBlockBytes();
        // The peak is compared with what was already in use, so the 16 MiB limit applies to this
        // command alone.
        const std::uint64_t before = LiveBlockBytes();
        auto const spentFrom = cCpuClock::now();
        Script(c.line);
        EXPECT_LT(CpuSecondsSince(spentFrom), 1.0 * kSanitizerSlowdown) << c.line;
        EXPECT_LT(PeakBlockBytes() - before, std::uint64_t(16) << 20) << c.line;
        // The two opposite corners stand for the whole page: both must be opaque when the shape
        // covers it, and not both when it misses.
        EXPECT_EQ(Alpha(0, 0) == 255 && Alpha(W - 1, H - 1) == 255, c.covers) << c.line;
        ASSERT_NE(QuorvelShape, nullptr) << c.line;
        int points = 0;
        for (FPoint const* p = QuorvelShape->First(); p; p = FShape::Next(p))
            ++points;
        // A full outline at this radius would need far more points, so a small count shows that
        // only the part near the page was kept.
        EXPECT_LE(points, 64) << c.line;
        double x0, y0, x1, y1;
        if (c.covers) {
            ASSERT_EQ(FShapeCalcBox(QuorvelShape, &x0, &y0, &x1, &y1), 1) << c.line;
            // The box still reaches the true left edge within one pixel, for the first row 16 -
            // 16777216 = -16777200, although few points are left.
            EXPECT_LT(x0, c.left + 1) << c.line;
            EXPECT_GT(x0, c.left - 1) << c.line;
        }
    }
}

// Far strokes with a brush cut from the page stamp only what can reach the
// page, and end at once.
TEST_F(DrawCommands, FarStrokesWithACutBrushEndAtOnce)
{
    APen = nPixel::Make(255, 250, 10, 10);
    OpenToolAirBrush();
    ChangeCurrentDrawMode(0);
    // Draws something to cut, then takes the whole 32 x 24 page as the brush. The strokes below
    // are laid with that brush, which the check for tool type 5 confirms.
    Script("vl_rectfill 2 2 20 20");
    Script("vl_brushcut 0 0 31 23");
    for (char const* line : {"vl_line -16777216 10 16777216 10", "vl_zline -16777216 10 16777216 10 0 30 100 0",
                             "vl_zspline -16777216 12 16 20 16777216 12 0 50 50 50 0",
                             "vl_rect -16777216 -16777216 16777216 16777216 0", "vl_rect -16777000 5 16777000 16 0",
                             "vl_circle 16 -4194000 4194012 0", "vl_ellipse 16 12 8388000 10 0 30"}) {
        // The page is emptied for each line, so any pixel found below was laid by that line.
        page.Fill(0);
        auto const spentFrom = cCpuClock::now();
        Script(line);
        EXPECT_LT(CpuSecondsSince(spentFrom), 1.0 * kSanitizerSlowdown) << line;
        EXPECT_EQ(ToolTypeNumber(HImage.CurrentTool), 5) << line;
        bool laid = false;
        for (int y = 0; y < H && !laid; ++y)
            for (int x = 0; x < W && !laid; ++x)
                laid = page.rows[y][x] != 0;
        // The far rectangle's sides all lie beyond the page.
        const bool reaches = std::string(line) != "vl_rect -16777216 -16777216 16777216 16777216 0";
        EXPECT_EQ(laid, reaches) << line;
    }
}

TEST_F(DrawCommands, BackgroundRepliesTheOldSetting)
{
    mProject->mBackgroundFlags = cMultiProject::kBackgroundColour;
    mProject->mBackground1 = nPixel::Make(255, 10, 20, 30);
    // Without arguments the command only reports. With arguments it changes the setting and
    // replies with the one before, so each reply below describes the previous line's effect.
    EXPECT_EQ(Script("vl_background"), "color 10 20 30");
    EXPECT_EQ(Script("vl_background check 1 2 3 4 5 6"), "color 10 20 30");
    EXPECT_EQ(Script("vl_background none"), "check 1 2 3 4 5 6");
    EXPECT_EQ(Script("vl_background color"), "none");
    // "none" hides the background but keeps its colours: the first colour of the check, 1 2 3,
    // returns when "color" is given without numbers.
    EXPECT_EQ(Script("vl_background"), "color 1 2 3");
}

} // namespace

namespace {

// Collects what the replaced tool functions receive, in calling order; the codes passed to Dry are
// kept apart so that the order of the strokes can be compared exactly.
struct Stroke {
    std::vector<std::string> calls;
    std::vector<int> dries;
};
// Global because the tool's functions are plain pointers, so the lambdas put there cannot capture
// a local record. Every check must start from a fresh one.
Stroke gStroke;

// Writes a sample as place and buttons, with the pressure only if the device has it: "0,0 b1
// p0.1". %g keeps six significant digits, so very large places are compared in rounded form.
std::string Sample(cPointDevice const* d)
{
    auto const& p = d->Channels[cPointDevice::Pressure];
    char text[96];
    std::snprintf(text, sizeof text, "%g,%g b%u", d->X, d->Y, d->Buttons);
    std::string s = text;
    if (p.Present) {
        std::snprintf(text, sizeof text, " p%g", p.Value);
        s += text;
    }
    return s;
}

using StrokeCommands = ScriptTest;

TEST_F(StrokeCommands, SamplesFlagsAndThePowerConnection)
{
    OpenToolPencilBrush();
    // The tool's own functions are replaced below, so the commands draw nothing and only leave a
    // record.
    NewTool* tool = HImage.CurrentTool;
    gStroke = Stroke{};
    tool->Down = [](ToolContext*, cPointDevice* d, int) { gStroke.calls.push_back("down " + Sample(d)); };
    tool->Up = [](ToolContext*, cPointDevice* d, int) { gStroke.calls.push_back("up " + Sample(d)); };
    tool->Line = [](ToolContext*, cPointDevice* a, cPointDevice* b, int first) {
        gStroke.calls.push_back("line " + Sample(a) + " " + Sample(b) + " " + std::to_string(first));
    };
    tool->Ellipse = [](ToolContext*, double cx, double cy, double rx, double ry, double, cPointDevice*, int) {
        char text[96];
        std::snprintf(text, sizeof text, "ellipse %g %g %g %g", cx, cy, rx, ry);
        gStroke.calls.push_back(text);
    };
    tool->Dry = [](ToolContext*, int code) { gStroke.dries.push_back(code); };
    tool->ToolCMD = [](NewTool*, char const* command, char* reply, int size) {
        gStroke.calls.push_back(std::string("cmd ") + command);
        // Answers the query with a setting of its own, so the test can see that the command puts
        // back exactly this text when the stroke is over.
        if (std::string(command) == "con_power P")
            std::snprintf(reply, std::size_t(size), "con_power N");
        return 1;
    };
    // The context must name the same tool, because strokes are sent through it.
    HImage.ToolCtx.Tool = tool;

    Script("vl_zline 0 0 100 0 0 10 100 0");
    // The connection is asked for before the stroke and restored after it. Pressures come in
    // percent, so 10 and 100 arrive as 0.1 and 1, and the closing 1 in the line entry marks the
    // start of a new stroke.
    EXPECT_EQ(gStroke.calls, (std::vector<std::string>{"cmd con_power P", "down 0,0 b1 p0.1",
                                                       "line 0,0 b1 p0.1 100,0 b1 p1 1", "up 100,0 b1 p1",
                                                       "cmd con_power N"}));
    EXPECT_NE(std::find(gStroke.dries.begin(), gStroke.dries.end(), 0), gStroke.dries.end());

    // Continuing a stroke neither dries nor starts it; button 5 is the second button.
    gStroke = Stroke{};
    Script("vl_line 1 2 3 4 5 1");
    EXPECT_EQ(gStroke.calls, (std::vector<std::string>{"down 1,2 b2", "line 1,2 b2 3,4 b2 0", "up 3,4 b2"}));
    // Only code 0 must be absent; other codes may be sent to Dry while a stroke continues.
    EXPECT_EQ(std::find(gStroke.dries.begin(), gStroke.dries.end(), 0), gStroke.dries.end());

    // The vertical radius follows the stored pixel ratio.
    mProject->mPixelRatio = 2;
    gStroke = Stroke{};
    Script("vl_circle 8 9 -10 0");
    // The sign of the radius is dropped, and the height is divided by the ratio: 10 across, 10 / 2
    // = 5 down. The samples around it carry no place, as the centre goes to Ellipse directly.
    EXPECT_EQ(gStroke.calls, (std::vector<std::string>{"down 0,0 b1", "ellipse 8 9 10 5", "up 0,0 b1"}));
}

// A place, size or pressure that is no number, or infinite, reaches no tool and
// the command answers a failure; a place however far is held where the tools'
// whole pixels stay within an int.
TEST_F(StrokeCommands, PlacesThatAreNoNumberReachNoToolAndFarOnesAreHeld)
{
    OpenToolPencilBrush();
    NewTool* tool = HImage.CurrentTool;
    tool->Down = [](ToolContext*, cPointDevice* d, int) { gStroke.calls.push_back("down " + Sample(d)); };
    tool->Up = [](ToolContext*, cPointDevice* d, int) { gStroke.calls.push_back("up " + Sample(d)); };
    tool->Dot = [](ToolContext*, cPointDevice* d, int) { gStroke.calls.push_back("dot " + Sample(d)); };
    tool->Line = [](ToolContext*, cPointDevice* a, cPointDevice* b, int) {
        gStroke.calls.push_back("line " + Sample(a) + " " + Sample(b));
    };
    tool->Spline = [](ToolContext*, cPointDevice*, cPointDevice*, cPointDevice*, int) {
        gStroke.calls.push_back("spline");
    };
    tool->Ellipse = [](ToolContext*, double, double, double, double, double, cPointDevice*, int) {
        gStroke.calls.push_back("ellipse");
    };
    tool->ToolCMD = [](NewTool*, char const*, char*, int) { return 1; };
    HImage.ToolCtx.Tool = tool;
    // Each line spoils one value in a different way: a word, an infinity, a nan or 1e999, which is
    // too large for a double. The other values are valid, so the refusal must come from that one.
    for (char const* line : {"vl_dot 10 abc", "vl_dot inf 3", "vl_zdot 1 2 0 nan", "vl_line 0 0 -inf 4",
                             "vl_zline 0 0 1 1 0 x 100 0", "vl_zspline 0 0 1 1 2 2 0 10 50 1e999 0",
                             "vl_rect 0 0 q 4 0", "vl_circle 1 1 inf 0", "vl_ellipse 1 1 2 2 0 nan",
                             "vl_fill toolmode 1 . 0 0 0"}) {
        gStroke = Stroke{};
        // The record and the context's tool are set again for each line, so every line is judged
        // on its own.
        HImage.ToolCtx.Tool = tool;
        EXPECT_EQ(Script(line), "ERROR -1") << line;
        // Not even the opening press may arrive, so the values have to be checked before the
        // stroke begins.
        EXPECT_EQ(gStroke.calls, std::vector<std::string>{}) << line;
    }
    gStroke = Stroke{};
    // -1e300, 3e9 and 1e308 are held at about 536870000 either way, while the 2 passes unchanged.
    // The distance between two held places is then about 1.07 thousand million, still below the
    // largest int of 2147483647.
    Script("vl_line -1e300 2 3e9 1e308 0 0");
    EXPECT_EQ(gStroke.calls,
              (std::vector<std::string>{"down -5.36871e+08,2 b1", "line -5.36871e+08,2 b1 5.36871e+08,5.36871e+08 b1",
                                        "up 5.36871e+08,5.36871e+08 b1"}));
}

} // namespace
