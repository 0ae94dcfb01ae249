// Grid and guide snapping, guide lists and files, their preferences, and the
// overlays drawn for them.
#include "display/displayflags.h"
#include "display/grid.h"
#include "display/gridhud.h"
#include "display/guides.h"
#include "display/wrapgrid.h"

#include "core/array.h"
#include "core/wstring.h"
#include "platform/platformhooks.h"
#include "project/hudcontext.h"
#include "project/multiproject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Drives the grid and guide code through its shared state and checks what comes back: snapped
// positions, sorted guide lists, stored preference text and the calls that reach a recording
// overlay context. Preference reads and writes pass through platform hooks into a map in memory,
// so a test can plant a string, load it, save again and look at the result. Grid, guides and
// display flags outlive a test, so the fixture resets them before and after. The pointer tests set
// the position and button globals first and then call the placement step by hand, one call per
// simulated event.
std::string Narrow(cWString const& s)
{
    std::string out;
    // Each wide character is cut to one char, which is enough for the ASCII section names, keys
    // and labels compared here but loses anything wider.
    for (int i = 0; i < s.Length(); ++i)
        out += static_cast<char>(s[i]);
    return out;
}

// An overlay context that writes down what it is asked to draw.
class cRecordingHud : public cHudContext {
public:
    // Lines and texts are kept apart from this log, so an empty log alone does not prove that
    // nothing was drawn.
    std::vector<std::string> calls;
    std::vector<std::pair<cPoint2D, cPoint2D>> lines;
    std::vector<std::pair<cPoint2D, std::string>> texts;
    std::vector<std::vector<cPoint2D>> polys;

    void DrawGrid(cPoint2D const& a, cPoint2D const& b, Pixel) override
    {
        // Just the x of both points is logged, the grid's start and its spacing. std::to_string
        // prints six decimals, so 3 and 10 give "grid 3.000000 10.000000".
        calls.push_back("grid " + std::to_string(a.x) + " " + std::to_string(b.x));
    }
    void DrawDrawingDisk(Pixel) override { calls.push_back("disk"); }
    void DrawLine(cPoint2D const& a, cPoint2D const& b, Pixel) override { lines.emplace_back(a, b); }
    void DrawSpline(cPoint2D const&, cPoint2D const&, cPoint2D const&, Pixel) override {}
    void DrawPolyLine(cArray<cPoint2D> const& points, bool closed, Pixel) override
    {
        std::vector<cPoint2D> p;
        // The array comes by reference and need not outlive the call, so the points are copied.
        for (int i = 0; i < points.Count(); ++i)
            p.push_back(points[i]);
        polys.push_back(p);
        calls.push_back(closed ? "closed" : "open");
    }
    void DrawHandle(cPoint2D const&, eHandle, Pixel, bool) override {}
    void DrawHandle(cPoint2D const&, cPoint2D const&, eHandle, Pixel, bool) override {}
    void DrawText(cPoint2D const& at, cWString const& text, int, Pixel, bool) override
    {
        texts.emplace_back(at, Narrow(text));
    }
    void DrawEllipse(cPoint2D const& c, double a, double b, double, Pixel, bool) override
    {
        calls.push_back("ellipse " + std::to_string(c.x) + " " + std::to_string(c.y) + " " + std::to_string(a) +
                        " " + std::to_string(b));
    }
    void DrawDisplaySegment(cPoint2D const&, cPoint2D const&, cPoint2D const&, Pixel) override {}
    void DrawImage(RGBABlock const*, cPoint2D const&, cPoint2D const&, cPoint2D const&, cPoint2D const&,
                   double) override
    {
    }
    // The conversions return their input unchanged, so recorded coordinates compare directly with
    // project coordinates.
    cPoint2D ToHud(cPoint2D const& p) override { return p; }
    cPoint2D ToProject(cPoint2D const& p) override { return p; }
    cPoint2D HudRotation(cPoint2D const& v) override { return v; }
    cPoint2D HudInverseRotation(cPoint2D const& v) override { return v; }
    cPoint2D Pick(cPoint2D const& a, cPoint2D const& b) override { return cPoint2D(b.x - a.x, b.y - a.y); }
};

// Keyed by section and key joined with a slash, as in "Grid/GRIDW". It sits outside the fixture
// because Load and Save are free functions.
std::map<std::string, std::string> gPrefs;

int Load(cWString const& section, cWString const& key, char* buffer, cWString const& def, int size)
{
    auto it = gPrefs.find(Narrow(section) + "/" + Narrow(key));
    // A missing key yields the caller's default. snprintf cuts the text to size - 1 characters and
    // ends it with a zero, so the length returned is that of what was really stored.
    std::snprintf(buffer, static_cast<size_t>(size), "%s",
                  it != gPrefs.end() ? it->second.c_str() : Narrow(def).c_str());
    return static_cast<int>(std::strlen(buffer));
}

int Save(cWString const& section, cWString const& key, cWString const& value)
{
    gPrefs[Narrow(section) + "/" + Narrow(key)] = Narrow(value);
    return 1;
}

class GridGuides : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Emptied before the hooks go in, so a key a test does not plant reads as its default.
        gPrefs.clear();
        cPlatformHooks h;
        h.loadPrefString = Load;
        h.savePrefString = Save;
        SetPlatformHooks(h);
        Reset();
    }
    void TearDown() override
    {
        Reset();
        // Default hooks replace Load and Save, so tests of other fixtures no longer reach this
        // map.
        SetPlatformHooks(cPlatformHooks());
    }
    // Covers guides, grid, snapping and show flags. Other globals a test changes, such as the page
    // size or the safe area borders, must be put back by that test.
    static void Reset()
    {
        ClearGuides();
        SetGrid(0, 0, 10, 10);
        SnapGrid = SnapGuides = 0;
        ShowGrid = ShowGuides = ShowSafeArea = ShowAnimatorCharts = ShowAnimatorDisk = 0;
    }
    // WrapGrid changes both coordinates in place; y is a dummy, so this looks at vertical guides
    // and grid columns alone.
    static double SnapX(double x)
    {
        double y = 0;
        WrapGrid(&x, &y);
        return x;
    }
};

TEST_F(GridGuides, GridSnapsToTheNearestLine)
{
    SnapGrid = 1;
    struct Case {
        // Halves go away from zero: 15 gives 20 and -15 gives -20. The origin is taken off first:
        // with origin 3, x = -2 is -0.5 steps, which rounds to -1 and gives 3 - 10 = -7.
        double ox, step, in, out;
    } const cases[] = {
        {0, 10, 14.9, 10},  {0, 10, 15, 20}, {0, 10, -14.9, -10}, {0, 10, -15, -20},
        {3, 10, 8, 13},     {3, 10, -2, -7}, {-3, 10, 2, 7},      {0, 2.5, 3.7, 2.5},
    };
    for (Case const& c : cases) {
        SetGrid(c.ox, 0, c.step, 10);
        EXPECT_DOUBLE_EQ(SnapX(c.in), c.out) << c.ox << " " << c.step << " " << c.in;
    }
    SnapGrid = 0;
    EXPECT_DOUBLE_EQ(SnapX(14.9), 14.9);
}

TEST_F(GridGuides, GuidesCaptureWithinReachAndTheFirstKeepsATie)
{
    SnapGuides = 1;
    AddPointX(100);
    // The reach ends at 16: a distance of 15.5 is captured, while exactly 16 leaves the position
    // alone.
    EXPECT_DOUBLE_EQ(SnapX(115.5), 100);
    EXPECT_DOUBLE_EQ(SnapX(116), 116);
    AddPointX(110);
    // 105 lies 5 from both guides. The list runs downward, so 110 is met first and an equal
    // distance does not replace it.
    EXPECT_DOUBLE_EQ(SnapX(105), 110);
    // 110 is 5.8 away and 100 is 4.2 away; 4.2 is below the whole part 5, so the later guide wins.
    EXPECT_DOUBLE_EQ(SnapX(104.2), 100);
    ClearGuides();
    AddPointX(110);
    AddPointX(103);
    EXPECT_DOUBLE_EQ(SnapX(106.4), 110); // 3.4 is not below the whole part of 3.6
    // With the grid: distances are measured from the grid-snapped position.
    SnapGrid = 1;
    SetGrid(0, 0, 50, 50);
    // The grid first takes 95 to 100; from there 103 is 3 away and 110 is 10 away.
    EXPECT_DOUBLE_EQ(SnapX(95), 103);
}

TEST_F(GridGuides, ListsStaySortedDownwardWithoutRepeats)
{
    // The repeated 20 is stored once, and the NaN and the infinity are refused; a NaN has no order
    // and would break the sorting.
    for (double v : {30.0, 10.0, 20.0, 20.0, std::nan(""), HUGE_VAL})
        AddPointY(v);
    EXPECT_EQ(GuidesY(), (std::vector<double>{30, 20, 10}));
}

TEST_F(GridGuides, GuideFileRoundTripAndDamagedCounts)
{
    // In the temporary folder of the run (TMPDIR).
    std::string pathText = (std::filesystem::temp_directory_path() / "velmora-guidesXXXXXX").string();
    // mkstemp writes the chosen name over the X's, so it needs the string's own writable buffer.
    char* path = pathText.data();
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    // The descriptor was only needed to create the file; saving and loading go by name.
    close(fd);
    AddPointX(12.5);
    AddPointX(300);
    AddPointY(7);
    ASSERT_TRUE(SaveGuidesFile(path));
    ClearGuides();
    // A guide that is not in the file: it must be gone after loading, since loading replaces the
    // lists instead of adding to them.
    AddPointX(1);
    ASSERT_TRUE(LoadGuidesFile(path));
    EXPECT_EQ(GuidesX(), (std::vector<double>{300, 12.5}));
    EXPECT_EQ(GuidesY(), (std::vector<double>{7}));

    // Unordered and repeated positions load sorted; a count beyond the keys adds none;
    // a position that is not a number is skipped.
    {
        // The inner block closes the stream, so the text is on disk before it is loaded.
        std::ofstream f(path);
        f << "[Guides]\ncurguidesx=1000000000\ngx0=5\ngx1=9\ngx2=5\ncurguidesy=2\ngy0=nan\ngy1=4\n";
    }
    ASSERT_TRUE(LoadGuidesFile(path));
    EXPECT_EQ(GuidesX(), (std::vector<double>{9, 5}));
    EXPECT_EQ(GuidesY(), (std::vector<double>{4}));

    // A file that cannot be read leaves the lists alone.
    std::remove(path);
    EXPECT_FALSE(LoadGuidesFile(path));
    // Still the 9 and 5 of the last successful load.
    EXPECT_EQ(GuidesX().size(), 2u);
    // Saving where no file can be written reports it.
    EXPECT_FALSE(SaveGuidesFile("/proc/velmora/none.gui"));
}

TEST_F(GridGuides, PreferencesClampTheSpacingAndReadBack)
{
    gPrefs["Grid/GRIDW"] = "0";
    gPrefs["Grid/GRIDH"] = "nan";
    gPrefs["Grid/GRIDX"] = "7.5";
    gPrefs["Grid/COLORGRID"] = "256 1 2";
    gPrefs["Grid/SNAPGRID"] = "1";
    LoadGridPrefs();
    EXPECT_EQ(GridW(), 1.0);  // below 1: raised to 1
    EXPECT_EQ(GridH(), 50.0); // not a number: the default
    EXPECT_EQ(GridX(), 7.5);
    // Make takes alpha first. Three numbers leave alpha at 0, and 256 does not fit a byte and
    // comes out as 0.
    EXPECT_EQ(GridColor, nPixel::Make(0, 0, 1, 2));
    EXPECT_EQ(SnapGrid, 1);
    SetGrid(1, 2, 30, 40);
    SaveGridPrefs();
    // Overwrites the saved values, so the 30 and 2 read below can come only from the preferences.
    SetGrid(0, 0, 10, 10);
    LoadGridPrefs();
    EXPECT_EQ(GridW(), 30.0);
    EXPECT_EQ(GridY(), 2.0);

    gPrefs["Guides/CURGUIDESX"] = "2147483647";
    gPrefs["Guides/GX0"] = "40";
    gPrefs["Guides/CURGUIDESY"] = "1";
    gPrefs["Guides/GY0"] = "15.25";
    // A count beyond the guides present makes up none.
    LoadGuidesPrefs();
    EXPECT_EQ(GuidesX(), (std::vector<double>{40}));
    EXPECT_EQ(GuidesY(), (std::vector<double>{15.25}));
    SaveGuidesPrefs();
    ClearGuides();
    LoadGuidesPrefs();
    EXPECT_EQ(GuidesX(), (std::vector<double>{40}));
    // Saving writes the number of guides really held, so the oversized count is gone after one
    // load and save.
    EXPECT_EQ(gPrefs["Guides/CURGUIDESX"], "1");
}

TEST_F(GridGuides, OverlayDrawsChartsFramesAndNothingWhenOff)
{
    cMultiProject project(720, 576, "", 25.0, 1.0, 0, 0);
    cRecordingHud off;
    // Reset left the show flags at 0, so the call has nothing to draw.
    RefreshGridHud(&project, &off);
    EXPECT_TRUE(off.calls.empty() && off.lines.empty() && off.texts.empty());

    ShowAnimatorCharts = 1;
    ShowSafeArea = 1;
    ShowAnimatorDisk = 1; // the option alone draws no disk
    cRecordingHud hud;
    RefreshGridHud(&project, &hud);
    ASSERT_EQ(hud.lines.size(), 50u);
    // The chart divides the page into 24 parts each way: 576 / 24 = 24 and 720 / 24 = 30.
    EXPECT_DOUBLE_EQ(hud.lines[2].first.y, 24);
    EXPECT_DOUBLE_EQ(hud.lines[3].first.x, 30);
    EXPECT_EQ(hud.texts.size(), 44u);
    EXPECT_EQ(hud.texts[0].second, "12");
    EXPECT_EQ(hud.texts[40].second, "2");
    // Two cells before the centre (360, 288): 360 - 2 * 30 = 300 and 288 - 2 * 24 = 240. The last
    // label lies two cells beyond it, at 420 and 336.
    EXPECT_DOUBLE_EQ(hud.texts[40].first.x, 300);
    EXPECT_DOUBLE_EQ(hud.texts[40].first.y, 240);
    EXPECT_DOUBLE_EQ(hud.texts[43].first.x, 420);
    EXPECT_DOUBLE_EQ(hud.texts[43].first.y, 336);
    EXPECT_NE(std::find(hud.calls.begin(), hud.calls.end(), "ellipse 360.000000 288.000000 15.000000 15.000000"),
              hud.calls.end());
    EXPECT_EQ(std::count(hud.calls.begin(), hud.calls.end(), "disk"), 0);
    ASSERT_EQ(hud.polys.size(), 2u);
    // Corners 0 and 2 are opposite. The outer frame is set in by 5 %, so 720 gives 36 and 684 and
    // 576 gives 28.8 and 547.2; the inner one is set in by 10 %.
    EXPECT_DOUBLE_EQ(hud.polys[0][0].x, 36);
    EXPECT_DOUBLE_EQ(hud.polys[0][0].y, 28.8);
    EXPECT_DOUBLE_EQ(hud.polys[0][2].x, 684);
    EXPECT_DOUBLE_EQ(hud.polys[0][2].y, 547.2);
    EXPECT_DOUBLE_EQ(hud.polys[1][0].x, 72);
    EXPECT_DOUBLE_EQ(hud.polys[1][2].y, 518.4);

    ShowAnimatorCharts = ShowSafeArea = 0;
    // Bit 1 is the option and bit 2 a rotation under way; the disk is drawn when both are set.
    ShowAnimatorDisk = 3;
    ShowGrid = 1;
    ShowGuides = 1;
    // The origin 23 is brought back by whole steps of 10, so the context is handed 3 as the start.
    SetGrid(23, 0, 10, 10);
    // A guide far outside the 720 wide page is still passed on as a line.
    AddPointX(1e6);
    cRecordingHud rest;
    RefreshGridHud(&project, &rest);
    EXPECT_EQ(rest.calls, (std::vector<std::string>{"grid 3.000000 10.000000", "disk"}));
    ASSERT_EQ(rest.lines.size(), 1u);
    EXPECT_DOUBLE_EQ(rest.lines[0].first.x, 1e6);
}

} // namespace

#include "display/gridpanels.h"
#include "platform/pointerstate.h"
#include "project/himage.h"

namespace {

void PointerAt(double x, double y, int left, int right)
{
    // The pointer globals are fixed point with 16 fraction bits: 50 becomes 3276800. A 32-bit
    // value holds positions from -32768 up to just below 32768.
    FX = static_cast<std::int32_t>(x * 65536);
    FY = static_cast<std::int32_t>(y * 65536);
    BoutonG = left;
    BoutonD = right;
}

TEST_F(GridGuides, AClickPlacesGuidesInsideThePageOnly)
{
    HImage.width = 200;
    HImage.height = 100;
    struct Case {
        double x, y;
        std::size_t vertical, horizontal;
    } const cases[] = {{50, 40, 1, 1}, {250, 40, 0, 1}, {0, 40, 0, 1}, {-5, 120, 0, 0}};
    for (Case const& c : cases) {
        ClearGuides();
        // A click is three calls: button up, button down, button up again. The placement keeps its
        // state between calls, so the order matters.
        PointerAt(c.x, c.y, 0, 0);
        AddMetaGuides();
        PointerAt(c.x, c.y, 1, 0);
        AddMetaGuides();
        PointerAt(c.x, c.y, 0, 0);
        AddMetaGuides();
        EXPECT_EQ(GuidesX().size(), c.vertical) << c.x << "," << c.y;
        EXPECT_EQ(GuidesY().size(), c.horizontal) << c.x << "," << c.y;
    }
    // The right button cancels: the next clicks add nothing until the placement restarts.
    ClearGuides();
    // The cancelled state lasts over the following calls, so this whole press and release is
    // ignored.
    PointerAt(50, 40, 0, 1);
    AddMetaGuides();
    PointerAt(50, 40, 1, 0);
    AddMetaGuides();
    PointerAt(50, 40, 0, 0);
    AddMetaGuides();
    EXPECT_TRUE(GuidesX().empty() && GuidesY().empty());
    AddGuidesOnScreen(); // restarts the placement
    PointerAt(60, 30, 1, 0);
    AddMetaGuides();
    PointerAt(60, 30, 0, 0);
    AddMetaGuides();
    EXPECT_EQ(GuidesX(), (std::vector<double>{60}));
    // The page size is global and Reset does not touch it.
    HImage.width = HImage.height = 1;
}

TEST_F(GridGuides, DraggingARectangleDefinesTheGrid)
{
    StartMetaGrid();
    PointerAt(10, 20, 1, 0);
    AddMetaGrid(); // press: the origin
    PointerAt(10, 45, 1, 0);
    AddMetaGrid(); // drag to the same x: width 1
    PointerAt(10, 45, 0, 0);
    AddMetaGrid(); // release
    EXPECT_EQ(GridX(), 10);
    // The first corner pressed, (10, 20), is the origin; the drag to (10, 45) gives height 25, and
    // the width of 0 is raised to 1.
    EXPECT_EQ(GridY(), 20);
    EXPECT_EQ(GridW(), 1);
    EXPECT_EQ(GridH(), 25);
    // The right button during the drag leaves the grid as it was.
    StartMetaGrid();
    PointerAt(0, 0, 0, 0);
    AddMetaGrid();
    PointerAt(3, 3, 1, 0);
    AddMetaGrid();
    PointerAt(30, 30, 1, 1);
    AddMetaGrid();
    // 10 and 1 come from the first drag; neither the press at 3 nor the drag to 30 survives the
    // cancel.
    EXPECT_EQ(GridX(), 10);
    EXPECT_EQ(GridW(), 1);
    BoutonG = BoutonD = 0;
}

} // namespace

#include "display/overlaytoggles.h"

namespace {

TEST_F(GridGuides, DisplayOptionColoursGoBetweenStraightAndPremultiplied)
{
    int r, g, b, a;
    // The stored colour is premultiplied: 64 * 255 / 128 = 127.5, cut to 127. Going back, 127 *
    // 128 / 255 = 63.75 rounds to 64, so the round trip is exact here.
    StraightFromColour(ReadPrefColour("64 64 64 128"), &r, &g, &b, &a);
    EXPECT_EQ(r, 127);
    EXPECT_EQ(a, 128);
    EXPECT_EQ(static_cast<int>(a / 2.55), 50);
    EXPECT_EQ(ColourFromStraight(r, g, b, a), nPixel::Make(128, 64, 64, 64));
    // With alpha 0 the premultiplied colour has no red, green or blue left, whatever was typed.
    EXPECT_EQ(ColourFromStraight(200, 10, 10, 0), 0u);
    EXPECT_EQ(ColourFromStraight(200, 10, 10, 255), nPixel::Make(255, 200, 10, 10));
    // Typed opacities: 100 % is 254, not full.
    EXPECT_EQ(static_cast<int>(100 * 2.55), 254);
    EXPECT_EQ(static_cast<int>(50 * 2.55), 127);
}

TEST_F(GridGuides, DisplayOptionPreferencesAndDiskToggle)
{
    gPrefs["DisplayOptions/OUTBORDER"] = "60";
    gPrefs["DisplayOptions/INBORDER"] = "-3";
    gPrefs["DisplayOptions/COLORSAFEAREA"] = "1 2 3 255";
    gPrefs["DisplayOptions/SHOWANIMATORDISK"] = "1";
    LoadDisplayOptionsPrefs();
    // Borders are stored in percent and held between 0 and 49: 60 becomes 0.49, which still leaves
    // 2 % of the page between opposite edges, and -3 becomes 0.
    EXPECT_DOUBLE_EQ(SAOutBorder, 0.49);
    EXPECT_DOUBLE_EQ(SAInBorder, 0.0);
    EXPECT_EQ(SafeAreaColor, nPixel::Make(255, 1, 2, 3));
    EXPECT_EQ(ShowAnimatorDisk, 1);
    ShowAnimatorDisk |= 2; // a rotation under way
    ToggleAnimatorDisk();
    // The toggle flips bit 1 alone: 3 becomes 2, then 3 again, and the rotation bit stays.
    EXPECT_EQ(ShowAnimatorDisk, 2);
    ToggleAnimatorDisk();
    EXPECT_EQ(ShowAnimatorDisk, 3);
    SaveDisplayOptionsPrefs();
    // The rotation under way is not stored, nor taken from a stored value: the
    // disk shows again only while the view turns.
    EXPECT_EQ(gPrefs["DisplayOptions/SHOWANIMATORDISK"], "1");
    gPrefs["DisplayOptions/SHOWANIMATORDISK"] = "3";
    LoadDisplayOptionsPrefs();
    EXPECT_EQ(ShowAnimatorDisk, 1);
    EXPECT_EQ(gPrefs["DisplayOptions/OUTBORDER"], "49");
    EXPECT_EQ(gPrefs["DisplayOptions/COLORSAFEAREA"], "1 2 3 255");
    EXPECT_EQ(gPrefs["DisplayOptions/Display"], "OFF");
    // Reset leaves the borders alone, and the overlay test counts on 5 % and 10 %.
    SAOutBorder = 0.05;
    SAInBorder = 0.1;
}

} // namespace
