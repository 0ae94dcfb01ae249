// Script commands that move the page's pixels: panning, twirl, wave, drop
// shadow, speed trails, the perspective wrap of the custom brush, the panto
// offset, the field copies and the page flips.
#include "scriptfixture.h"

#include "blend/kernels_colour.h"
#include "filterstack/filters/classic/classicspeed.h"
#include "pluginhost/hosthooks.h"
#include "pluginhost/scripthooks.h"
#include "raster/rgbablock.h"
#include "tools/custombrush/brushimage.h"
#include "tools/custombrush/custombrushtool.h"
#include "tools/tooltype.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace nWarpTest {

// Sends script lines to a small page and compares the resulting pixels with expected spots, with a
// reference picture or with the page before. Run first makes the undo image equal to the page,
// because the warps take their source from it, then clears the report count and runs the line. The
// faitSizeUndo hook counts reports in gReports, which separates a command that ran without effect
// from one that gave up early. The counters are globals so that hooks without captures can reach
// them. Hooks, spare page and custom brush outlast a test, so TearDown clears them.
Pixel const kRed = nPixel::Make(255, 255, 0, 0);
Pixel const kBlue = nPixel::Make(255, 0, 0, 255);
Pixel const kGreen = nPixel::Make(255, 0, 255, 0);

int gReports = 0;
int gFlipsX = 0, gFlipsY = 0;

// The defaulted comparison lets whole vectors of spots be compared at once.
struct Spot {
    int x, y;
    Pixel p;
    bool operator==(Spot const&) const = default;
};

// Lists every pixel that is not 0, half-transparent ones included, row by row from the top and
// left to right within a row. Expected lists must follow that order: (10, 8) comes before (10,
// 10).
std::vector<Spot> Opaque(RGBABlock const& b)
{
    std::vector<Spot> spots;
    for (int y = 0; y < b.height; ++y)
        for (int x = 0; x < b.width; ++x)
            if (b.rows[y][x])
                spots.push_back({x, y, b.rows[y][x]});
    return spots;
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in Spot's namespace;
// failures then show coordinates and a hex pixel.
void PrintTo(Spot const& s, std::ostream* os)
{
    *os << "(" << s.x << ", " << s.y << ": " << std::hex << s.p << std::dec << ")";
}

class WarpCommands : public ScriptTest {
protected:
    void SetUp() override
    {
        ScriptTest::SetUp();
        gReports = gFlipsX = gFlipsY = 0;
        // Starts from default hooks rather than the current ones, so the report counter is the
        // only hook set here.
        cHostHooks hooks;
        hooks.faitSizeUndo = [](int, int, int, int) { ++gReports; };
        SetHostHooks(hooks);
    }
    void TearDown() override
    {
        DropCustomBrush();
        rgbablock_free(HImage.spare);
        // Set to null as well as freed: the interlacing test begins by expecting that there is no
        // spare page.
        HImage.spare = nullptr;
        SetHostHooks(cHostHooks());
        SetScriptHooks(cScriptHooks());
        ScriptTest::TearDown();
    }
    // The custom brush tool lives on in the tool types: its brushes go.
    static void DropCustomBrush()
    {
        // The tool itself survives, so both pointers are cleared after the free; otherwise the
        // next call would free the same brushes again.
        if (Custombrush16Tool* t = AsCustombrush(GetTool16(5))) {
            cb_FreeAnim(t->Brush);
            cb_FreeAnim(t->ChangedBrush);
            t->Brush = t->ChangedBrush = nullptr;
        }
    }
    // Each pixel different, opaque.
    void Pattern()
    {
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                page.rows[y][x] = nPixel::Make(255, unsigned(x * 7), unsigned(y * 10), unsigned((x + y) * 3));
    }
    // Runs a line on the page as the command finds it: the undo image equal to
    // the page, nothing reported yet.
    std::string Run(std::string const& line)
    {
        // Without this copy a command would work from the undo image left by the case before and
        // not from the page just prepared.
        for (int y = 0; y < H; ++y)
            std::copy_n(page.rows[y], W, undo.rows[y]);
        gReports = 0;
        return Script(line);
    }
    // Returns a copy, so a snapshot taken before a command is not altered by it.
    std::vector<Pixel> Pixels() const { return {page.pixels, page.pixels + W * H}; }
};

} // namespace nWarpTest

using namespace nWarpTest;

TEST_F(WarpCommands, PanningShiftsTheUndoImageAndWrapsOnRequest)
{
    // From column 0, a shift of -2 lands on W - 2 when wrapping is on and falls off the page when
    // it is 0; any other last number, such as 7, also wraps. A shift that is not finite leaves the
    // page as it is.
    struct {
        char const* line;
        std::vector<Spot> after;
    } const cases[] = {
        {"vl_panning -2 0 1", {{W - 2, 0, kRed}}},
        {"vl_panninglayer 3 1 0", {{3, 1, kRed}}},
        {"vl_panning -2 0 0", {}},
        {"vl_panning 0 -1 7", {{0, H - 1, kRed}}},
        {"vl_panning nan 0 1", {{0, 0, kRed}}},
        {"vl_panning 1 inf 1", {{0, 0, kRed}}},
    };
    for (auto const& c : cases) {
        page.Fill(0);
        page.rows[0][0] = kRed;
        EXPECT_EQ(Run(c.line), "") << c.line;
        EXPECT_EQ(Opaque(page), c.after) << c.line;
        // One report comes even when the numbers were refused and no pixel moved.
        EXPECT_EQ(gReports, 1) << c.line;
    }
}

TEST_F(WarpCommands, TwirlAndWaveNeedARadiusAndFiniteNumbers)
{
    // A twirl needs a radius above 0, so both 0 and -5 leave the page alone. The wave refuses only
    // 0, as its sign does not count.
    struct {
        char const* line;
        bool changes;
    } const cases[] = {
        {"vl_twirl 4 4 0 90", false},
        {"vl_tornado 16 12 -5 90", false},
        {"vl_twirl 16 12 10 90", true},
        {"vl_twirl 16 12 inf 90", false},
        {"vl_wave 16 12 10 3 20 0", true},
        {"vl_wave 16 12 0 3 20 0", false},
        {"vl_wave 16 12 10 3 nan 0", false},
        {"vl_wave 16 12 10 -inf 20 0", false},
    };
    for (auto const& c : cases) {
        Pattern();
        std::vector<Pixel> const before = Pixels();
        Run(c.line);
        EXPECT_EQ(Pixels() != before, c.changes) << c.line;
        // Outside the disc nothing moves.
        EXPECT_EQ(page.rows[0][0], before[0]) << c.line;
        EXPECT_EQ(gReports, 1) << c.line;
    }
    // The wave's radius counts by its absolute value.
    Pattern();
    Run("vl_wave 16 12 -10 3 20 30");
    std::vector<Pixel> const negative = Pixels();
    // The page is drawn afresh, so both runs start from the same picture and differ only in the
    // radius's sign.
    Pattern();
    Run("vl_wave 16 12 10 3 20 30");
    EXPECT_EQ(Pixels(), negative);
}

TEST_F(WarpCommands, ShadowLaysTheColourBehindAtTheAngle)
{
    // 50 percent of 255 is 127.5, kept as 127; the blue is scaled along with the alpha.
    Pixel const halfBlue = nPixel::Make(127, 0, 0, 127);
    struct {
        char const* line;
        std::vector<Spot> after;
    } const cases[] = {
        {"vl_shadow 0 5 100 0 0 0 255", {{10, 10, kRed}, {15, 10, kBlue}}},
        // Offsets are trunc(0.5 + d cos a) across and trunc(0.5 - d sin a) down.
        {"vl_shadow 90 3 100 0 0 0 255", {{10, 8, kBlue}, {10, 10, kRed}}},
        // The colour is the low eight bits of each number; opacity in percent.
        {"vl_shadow 180 2 50 0 256 512 -1", {{9, 10, halfBlue}, {10, 10, kRed}}},
        {"vl_shadow nan 5 100 0 0 0 255", {{10, 10, kRed}}},
        {"vl_shadow 0 5 100 0 0 inf 255", {{10, 10, kRed}}},
    };
    for (auto const& c : cases) {
        page.Fill(0);
        page.rows[10][10] = kRed;
        Run(c.line);
        EXPECT_EQ(Opaque(page), c.after) << c.line;
        EXPECT_EQ(gReports, 1) << c.line;
    }
    // A blur beyond the page is held to the page's larger side.
    std::vector<Pixel> blurred[2];
    // The first two runs are stored, with blur 2 and blur 32; the huge blur of the third must then
    // give the same picture as 32.
    for (char const* line : {"vl_shadow 0 5 100 2 0 0 255", "vl_shadow 0 5 100 32 0 0 255",
                             "vl_shadow 0 5 100 2147483647 0 0 255"}) {
        page.Fill(0);
        for (int y = 4; y < 20; ++y)
            std::fill_n(page.rows[y] + 4, 16, kRed);
        Run(line);
        if (blurred[0].empty())
            blurred[0] = Pixels();
        else if (blurred[1].empty())
            blurred[1] = Pixels();
        else
            EXPECT_EQ(Pixels(), blurred[1]);
    }
    // Shows that the blur has an effect at all; if it were ignored, the comparison in the loop
    // would hold for any value.
    EXPECT_NE(blurred[0], blurred[1]);
}

TEST_F(WarpCommands, SpeedRunsTheTrailsByDirectionWithAClampedLength)
{
    // Directions 1 and 2 run across and 3 and 4 down, the odd ones with forward set to 1. A length
    // of 2147483647 is cut to W, and a percentage below 0 becomes 0. Directions 5 and 7 name no
    // trail and leave the page unchanged.
    struct {
        char const* line;
        int (*engine)(RGBABlock*, int, int, int); // null: the page stays
        int forward, power, percent;
    } const cases[] = {
        {"vl_speed 1 4 100", HoriSpeedBlock, 1, 4, 100},
        {"vl_speed 2 4 60", HoriSpeedBlock, 0, 4, 60},
        {"vl_speed 3 2 100", VertSpeedBlock, 1, 2, 100},
        {"vl_speed 4 5 30", VertSpeedBlock, 0, 5, 30},
        {"vl_speed 1 2147483647 100", HoriSpeedBlock, 1, W, 100},
        {"vl_speed 1 4 -2147483648", HoriSpeedBlock, 1, 4, 0},
        {"vl_speed 7 2 50", nullptr, 0, 0, 0},
        {"vl_speed 5 1 100", nullptr, 0, 0, 0},
    };
    for (auto const& c : cases) {
        Pattern();
        // The reference is made by calling the engine directly on a copy of the page, with the
        // numbers the command should arrive at after clamping.
        RGBABlock expect(W, H, true);
        std::copy_n(page.pixels, W * H, expect.pixels);
        if (c.engine) {
            ASSERT_EQ(c.engine(&expect, c.forward, c.power, c.percent), 1);
        }
        Run(c.line);
        EXPECT_EQ(Pixels(), std::vector<Pixel>(expect.pixels, expect.pixels + W * H)) << c.line;
        EXPECT_EQ(gReports, 1) << c.line;
    }
    // The cases above that run do change the page.
    Pattern();
    // Needed because a trail that did nothing would match its own reference in every case above.
    std::vector<Pixel> const before = Pixels();
    Run("vl_speed 1 4 100");
    EXPECT_NE(Pixels(), before);
}

TEST_F(WarpCommands, PerspectiveWrapMapsTheCustomBrushOrNothing)
{
    Pattern();
    std::vector<Pixel> const before = Pixels();
    // Without a custom brush nothing happens at all, not even a report.
    DropCustomBrush();
    Run("vl_perswrap 8 8 16 8 16 16 8 16 0");
    EXPECT_EQ(Pixels(), before);
    EXPECT_EQ(gReports, 0);

    RGBABlock* brush = AllocBlock(4, 4);
    ASSERT_NE(brush, nullptr);
    brush->Fill(kGreen);
    ASSERT_EQ(Custombrush16FromBlock(&HImage.ToolCtx, brush), 1);
    // One corner that is not finite stops the whole command before it reports, unlike panning,
    // which reports even then.
    for (char const* line : {"vl_perswrap 8 8 16 8 16 nan 8 16 0", "vl_perswrap 8 8 16 8 16 16 8 inf 1"}) {
        Run(line);
        EXPECT_EQ(Pixels(), before) << line;
        EXPECT_EQ(gReports, 0) << "reports " << line;
    }
    // The corners span the square from (8, 8) to (16, 16): (12, 12) lies inside and turns green,
    // while (2, 2) and (20, 20) lie outside and keep their pixels. The extra word 99 is ignored.
    Run("vl_perswrap 8 8 16 8 16 16 8 16 0 99");
    EXPECT_EQ(page.rows[12][12], kGreen);
    EXPECT_EQ(page.rows[2][2], before[2 * W + 2]);
    EXPECT_EQ(page.rows[20][20], before[20 * W + 20]);
    // The number of reports is left open; at least one must come.
    EXPECT_GE(gReports, 1);
    // Corners far off the page are no fault.
    Run("vl_perswrap -1e300 -1e300 1e300 -1e300 1e300 1e300 -1e300 1e300 0");
    EXPECT_EQ(page.rows[12][12], kGreen);
}

TEST_F(WarpCommands, PantoSetsTheOffsetOnly)
{
    // The offset is process-wide, so it is saved here and put back at the end.
    int const saved[2] = {PantoX, PantoY};
    Pattern();
    std::vector<Pixel> const before = Pixels();
    EXPECT_EQ(Run("[vl_pantoset 3 -4]"), "[]");
    EXPECT_EQ(PantoX, 3);
    EXPECT_EQ(PantoY, -4);
    // Fractions are cut off, 12.9 to 12, and a missing second number counts as 0 instead of
    // keeping the -4.
    Run("vl_panto 12.9");
    EXPECT_EQ(PantoX, 12);
    EXPECT_EQ(PantoY, 0);
    EXPECT_EQ(Pixels(), before);
    EXPECT_EQ(gReports, 0);
    PantoX = saved[0];
    PantoY = saved[1];
}

TEST_F(WarpCommands, FieldCopiesAndInterlacingWithTheSpare)
{
    Pattern();
    // Pattern draws the same picture each time, so this one snapshot serves every part of the
    // test.
    std::vector<Pixel> const before = Pixels();
    auto row = [&](std::vector<Pixel> const& p, int y) { return std::vector<Pixel>(&p[y * W], &p[y * W + W]); };

    // Without a spare page interlacing fails and changes nothing.
    EXPECT_EQ(Run("vl_fielddouble 1"), "ERROR -1");
    EXPECT_EQ(Run("[vl_fielddouble 0]"), "[ERROR -1]");
    EXPECT_EQ(Pixels(), before);
    EXPECT_EQ(gReports, 0);

    // Field 0 copies each even row onto the odd row below it, and field 1 each odd row onto the
    // even row above: with field 1, rows 2 and 3 both end up as row 3.
    for (int field : {0, 1}) {
        Pattern();
        EXPECT_EQ(Run("vl_fieldcopy " + std::to_string(field)), "");
        std::vector<Pixel> const after = Pixels();
        for (int y = 0; y < H; y += 2) {
            int const from = field ? y + 1 : y;
            EXPECT_EQ(row(after, y), row(before, from)) << field << " " << y;
            EXPECT_EQ(row(after, y + 1), row(before, from)) << field << " " << y;
        }
        EXPECT_EQ(gReports, 1);
    }

    // HImage holds the spare from here on, and TearDown frees it.
    HImage.spare = AllocBlock(W, H);
    ASSERT_NE(HImage.spare, nullptr);
    HImage.spare->Fill(kBlue);
    for (int order : {0, 1}) {
        Pattern();
        EXPECT_EQ(Run("vl_fielddouble " + std::to_string(order)), "");
        std::vector<Pixel> const after = Pixels();
        for (int y = 0; y < H; ++y) {
            // Order 0 puts the spare on rows 0, 2, 4 and so on, order 1 on rows 1, 3, 5; the page
            // keeps the others.
            bool const fromSpare = (y % 2 == 0) == (order == 0);
            EXPECT_EQ(row(after, y), fromSpare ? std::vector<Pixel>(W, kBlue) : row(before, y)) << order << " " << y;
        }
        EXPECT_GE(gReports, 1);
    }
}

TEST_F(WarpCommands, FlipsGoToTheShell)
{
    Pattern();
    std::vector<Pixel> const before = Pixels();
    // Without the shell nothing happens.
    Run("[vl_flipimagex][vl_flipimagey]");
    EXPECT_EQ(Pixels(), before);
    cScriptHooks hooks;
    hooks.flipScreenX = [] { ++gFlipsX; };
    hooks.flipScreenY = [] { ++gFlipsY; };
    SetScriptHooks(hooks);
    // One flip across and two down, so that swapped hooks would show in the counts.
    EXPECT_EQ(Run("[vl_flipimagex][vl_flipimagey][vl_flipimagey]"), "[][][]");
    EXPECT_EQ(gFlipsX, 1);
    EXPECT_EQ(gFlipsY, 2);
}

TEST_F(WarpCommands, AnUntouchedCopyOfAnotherSizeIsNotRead)
{
    Pattern();
    std::vector<Pixel> const before = Pixels();
    RGBABlock* const own = HImage.undo;
    RGBABlock* small = AllocBlock(2, 2);
    ASSERT_NE(small, nullptr);
    // The undo image is now 2 by 2, far smaller than the page, so a command that read it at page
    // coordinates would run past its end.
    HImage.undo = small;
    for (char const* line :
         {"vl_panning 1 1 1", "vl_twirl 4 4 6 90", "vl_wave 4 4 6 2 50 0", "vl_shadow 0 2 100 0 0 0 255"}) {
        // Script is called directly because Run would copy full page rows into the 2 by 2 block
        // and overrun it.
        gReports = 0;
        EXPECT_EQ(Script(line), "") << line;
        EXPECT_EQ(Pixels(), before) << line;
        EXPECT_EQ(gReports, 1) << line;
    }
    // The fixture's own undo image goes back before the small one is freed, so HImage never points
    // at freed memory.
    HImage.undo = own;
    rgbablock_free(small);
}
