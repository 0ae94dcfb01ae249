// The program as a desktop program: started under a real X server with a
// window manager, driven from outside as a person drives it (XTest, and the
// window manager's own close and activate requests), checked on the screen
// read back and on the files it leaves.
#include "desktopfixture.h"
#include "displaycontrols.h"
#include "pngpicture.h"
#include "program.h"
#include "xdesktop.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <iostream>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>
#include <utility>

namespace {

using namespace std::chrono_literals;

// Places in the program's own windows, from their content's top-left corner
// (or from the panel's outer top-left), as a first start lays them out on any
// screen; what moves with the screen's size is found on the screen.
namespace nStartPanel {
// The panel's gadgets lie 2, 1 pixels into the window.
constexpr int kLeft = 2, kTop = 1;
struct cGadget {
    int x, y, w;
    int CentreX() const { return kLeft + x + w / 2; }
    int CentreY() const { return kTop + y + 8; }
};
constexpr cGadget kFields{79, 317, 89};
} // namespace nStartPanel

namespace nMainWindow {
constexpr int kFileTitleX = 19, kFileTitleY = 8;
// The menu bar's titles, their middles.
struct cTitle {
    char const* name;
    int x;
};
constexpr cTitle kTitles[] = {{"File", 19},   {"Edit", 57},   {"Project", 105}, {"Layer", 159}, {"Frame", 210},
                              {"Effect", 260}, {"View", 308}, {"Window", 360},  {"Help", 412}};
// Where a title's menu shows, from its title's middle.
cRect MenuBelow(int titleX)
{
    return cRect{titleX - 15, 18, 160, 60};
}
constexpr int kSaveSequenceX = 59, kSaveSequenceY = 140;
constexpr int kSaveAsX = 59, kSaveAsY = 108;
// The File menu's first line of the file history, the main bar's effects button.
constexpr int kHistoryX = 44, kHistoryY = 251;
constexpr int kEffectsX = 151, kEffectsY = 37;
// The file browser's path field and OK button, from its top-left corner.
constexpr int kBrowserPathX = 467, kBrowserPathY = 29;
constexpr int kBrowserOkX = 58, kBrowserOkY = 603;
constexpr int kAirbrushIconX = 33, kAirbrushIconY = 432;
// The export panel's Format popup, path field and Export button, from its top-left corner.
constexpr int kFormatX = 140, kFormatY = 140;
constexpr int kPathX = 180, kPathY = 276;
constexpr int kExportX = 62, kExportY = 653;
} // namespace nMainWindow

cRect Offset(cRect r, cRect const& by)
{
    return cRect{r.x + by.x, r.y + by.y, r.w, r.h};
}

// How many pixels of the screen column are darker than the level, within the rows.
int DarkRun(cShot const& shot, int x, int y0, int y1, std::uint32_t level)
{
    int n = 0;
    for (int y = y0; y <= y1; ++y) {
        std::uint32_t const p = shot.At(x, y);
        if (((p >> 16 & 0xff) + (p >> 8 & 0xff) + (p & 0xff)) / 3 < level)
            ++n;
    }
    return n;
}

// The names in a folder.
std::string Listing(std::string const& folder)
{
    std::string names;
    for (auto const& entry : std::filesystem::directory_iterator(folder))
        names += entry.path().filename().string() + " ";
    return names;
}

// Whether the shot shows the work gauge's bar: a row that runs from its light
// red to its light green.
bool ShowsGaugeBar(cShot const& shot)
{
    auto near = [](std::uint32_t p, int r, int g, int b) {
        return std::abs(int(p >> 16 & 0xff) - r) < 16 && std::abs(int(p >> 8 & 0xff) - g) < 16 &&
               std::abs(int(p & 0xff) - b) < 16;
    };
    for (int y = shot.area.y; y < shot.area.y + shot.area.h; ++y)
        for (int x = shot.area.x; x < shot.area.x + shot.area.w; ++x) {
            if (!near(shot.At(x, y), 220, 150, 150))
                continue;
            for (int x2 = x + 150; x2 < std::min(x + 220, shot.area.x + shot.area.w); ++x2)
                if (near(shot.At(x2, y), 150, 220, 150))
                    return true;
        }
    return false;
}

std::string Text(cRect const& r)
{
    return std::to_string(r.w) + " x " + std::to_string(r.h) + " at " + std::to_string(r.x) + ", " +
           std::to_string(r.y);
}

class Desktop : public cDesktopFixture {
protected:
    // Waits until the area differs from the shot over at least the size.
    bool WaitChange(cShot const& before, int minWidth, int minHeight, cRect* changed = nullptr)
    {
        cRect c;
        bool const ok = WaitUntil(
            [&] {
                c = Changed(before, Grab(before.area));
                return c.w >= minWidth && c.h >= minHeight;
            },
            20s);
        if (changed)
            *changed = c;
        return ok;
    }
    bool WaitSame(cShot const& before)
    {
        return WaitUntil([&] { return Grab(before.area).Same(before); }, 20s);
    }
    // The program started on a first run: its start panel, drawn and focused.
    void OpenFirstStartPanel()
    {
        ASSERT_NO_FATAL_FAILURE(StartProgram());
        ASSERT_EQ(mContent.w, 344);
        ASSERT_EQ(mContent.h, 364);
        ASSERT_TRUE(WaitDrawn(mContent)) << "the start panel was not drawn";
        ASSERT_NO_FATAL_FAILURE(Focus(mWindow));
    }
    // The panel that opens over the main window as the shot shows it: once it
    // changed at least minWidth x minHeight and everything is drawn, where it
    // changed (the panel with its frame, without a menu title shown chosen
    // meanwhile).
    bool WaitPanel(cShot const& before, int minWidth, int minHeight, cRect* panel)
    {
        if (!WaitChange(before, minWidth, minHeight) || !WaitDrawn(mContent))
            return false;
        *panel = LargeChange(before, Grab(mContent), std::min(minWidth, minHeight) / 2);
        return true;
    }
    // The page as the display window shows it, with the pointer away.
    cRect Page()
    {
        Rest();
        WaitDrawn(mContent, 10s);
        return FindPage(Grab(mContent));
    }

};

TEST_F(Desktop, ClosingTheStartPanelFromTheDesktopQuitsAsItsQuitButtonDoes)
{
    ASSERT_NO_FATAL_FAILURE(OpenFirstStartPanel());
    // Alt+F4, the window manager's close.
    mDesktop->Key(XK_F4, {XK_Alt_L});
    EXPECT_EQ(mProgram->WaitExit(15s), 1) << "the program did not end as the start panel's Quit button ends it";
}

TEST_F(Desktop, TheMainWindowFitsTheDesktopAndItsCloseAsksAsFileQuitDoes)
{
    ASSERT_NO_FATAL_FAILURE(OpenMainWindow());
    // The window and its frame lie inside the usable area, which it fills.
    cXDesktop::cFrame const frame = mDesktop->Frame(mWindow);
    cRect const usable = mDesktop->WorkArea();
    EXPECT_GE(mContent.x - frame.left, usable.x);
    EXPECT_GE(mContent.y - frame.top, usable.y);
    EXPECT_LE(mContent.x + mContent.w + frame.right, usable.x + usable.w);
    EXPECT_LE(mContent.y + mContent.h + frame.bottom, usable.y + usable.h);
    EXPECT_GE(mContent.w, usable.w * 9 / 10);
    EXPECT_GE(mContent.h, usable.h * 9 / 10);

    // The title bar's close: the quit panel; Escape cancels it.
    cShot const before = Grab(mContent);
    mDesktop->Close(mWindow);
    cRect panel;
    ASSERT_TRUE(WaitChange(before, 300, 80, &panel)) << "no quit panel";
    EXPECT_NEAR(panel.w, 362, 12);
    EXPECT_LE(panel.h, 140);
    mDesktop->Key(XK_Escape);
    ASSERT_TRUE(WaitSame(before)) << "the quit panel did not close";
    EXPECT_EQ(mProgram->WaitExit(0ms), cProgram::kRunning);

    // Nothing is left waiting: the menu bar opens its menus.
    cShot const menuArea = Grab(cRect{X(0), Y(16), 250, 300});
    mDesktop->Click(X(nMainWindow::kFileTitleX), Y(nMainWindow::kFileTitleY));
    ASSERT_TRUE(WaitChange(menuArea, 100, 200)) << "the File menu did not open";
    mDesktop->Key(XK_Escape);
    Rest();
    ASSERT_TRUE(WaitSame(before)) << "the File menu did not close";

    // Alt+F4, then Return in the quit panel: the program ends as File > Quit ends it.
    mDesktop->Key(XK_F4, {XK_Alt_L});
    ASSERT_TRUE(WaitChange(before, 300, 80)) << "no quit panel";
    mDesktop->Key(XK_Return);
    EXPECT_EQ(mProgram->WaitExit(20s), 0);
    EXPECT_NE(Preferences().find("[IO]"), std::string::npos) << "the preferences were not saved";
}

TEST_F(Desktop, OneClickOnAMenuTitleOpensItsMenuEveryTime)
{
    ASSERT_NO_FATAL_FAILURE(OpenMainWindow());
    using namespace nMainWindow;
    cShot const idle = Grab(mContent);
    auto below = [&](int titleX) { return Offset(MenuBelow(titleX), mContent); };
    // From a fresh start, each title once.
    for (cTitle const& title : kTitles) {
        cShot const before = PartOf(idle, below(title.x));
        mDesktop->Click(X(title.x), Y(kFileTitleY));
        EXPECT_TRUE(WaitChange(before, 100, 50)) << "one click did not open the " << title.name << " menu";
        mDesktop->Key(XK_Escape);
        Rest();
        ASSERT_TRUE(WaitSame(idle)) << "the " << title.name << " menu did not close";
    }

    // With a menu open, the pointer passing along the bar opens the menu of
    // the title under it; a click on that title leaves it open.
    cTitle const& file = kTitles[0];
    cTitle const& effect = kTitles[5];
    mDesktop->Click(X(effect.x), Y(kFileTitleY));
    ASSERT_TRUE(WaitChange(PartOf(idle, below(effect.x)), 100, 50)) << "the Effect menu did not open";
    for (int x = effect.x; x > file.x; x -= 6)
        mDesktop->MoveTo(X(x), Y(kFileTitleY));
    mDesktop->MoveTo(X(file.x), Y(kFileTitleY));
    cShot const closed = PartOf(idle, below(file.x));
    ASSERT_TRUE(WaitChange(closed, 100, 50)) << "passing over File did not open its menu";
    mDesktop->Click(X(file.x), Y(kFileTitleY));
    cRect const open = Changed(closed, mDesktop->Settled(closed.area));
    EXPECT_TRUE(open.w >= 100 && open.h >= 50) << "the click on File closed its menu";
    mDesktop->Key(XK_Escape);
    Rest();
    EXPECT_TRUE(WaitSame(idle)) << "the File menu did not close";
}

TEST_F(Desktop, OverAnOpenMenuBarATitleReachedInOneMoveOpensItsMenu)
{
    ASSERT_NO_FATAL_FAILURE(OpenMainWindow());
    using namespace nMainWindow;
    cShot const idle = Grab(mContent);
    auto below = [&](cTitle const& title) { return PartOf(idle, Offset(MenuBelow(title.x), mContent)); };
    // File opened by a click; then Help, then Edit, each reached in one move
    // of the pointer along the bar: its menu opens, the one before closes.
    cTitle const* from = &kTitles[0];
    mDesktop->Click(X(from->x), Y(kFileTitleY));
    ASSERT_TRUE(WaitChange(below(*from), 100, 50)) << "the File menu did not open";
    for (cTitle const* to : {&kTitles[8], &kTitles[1]}) {
        mDesktop->Settled(below(*from).area);
        mDesktop->MoveTo(X(to->x), Y(kFileTitleY));
        EXPECT_TRUE(WaitChange(below(*to), 100, 50))
            << "moving from " << from->name << " to " << to->name << " in one move opened no menu";
        EXPECT_TRUE(WaitSame(below(*from))) << "the " << from->name << " menu stayed open";
        from = to;
    }
    mDesktop->Key(XK_Escape);
    Rest();
    EXPECT_TRUE(WaitSame(idle)) << "the menu did not close";
}

TEST_F(Desktop, SigtermWithTheMainWindowOpenQuitsWithoutAskingAndSavesThePreferences)
{
    ASSERT_NO_FATAL_FAILURE(OpenMainWindow());
    ASSERT_EQ(::kill(mProgram->Pid(), SIGTERM), 0);
    EXPECT_EQ(mProgram->WaitExit(20s), 0) << "the program did not end normally on SIGTERM";
    EXPECT_NE(Preferences().find("[IO]"), std::string::npos) << "the preferences were not saved";
}

TEST_F(Desktop, RestartedTheMainWindowKeepsItsPlaceAndSizeAndAFloatingPanelItsPlace)
{
    // A custom panel stored open at x 50, under the tool panels' column.
    std::string const folder = mConfig + "/velmora/default";
    std::filesystem::create_directories(folder);
    std::ofstream(folder + "/config.ini") << "[ToolBoxList]\n00_name=Mine\n00_x=50\n00_y=300\n00_w=185\n"
                                             "00_h=100\n00_showtext=1\n00_docking=0\n"
                                             "00_id=0f0f0f0f-0000-4000-8000-000000000001\n00_hidden=0\n"
                                             "00_count=0\n00_open=1\ncount=1\n";
    cRect first;
    std::string stored;
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE("start " + std::to_string(run + 1));
        ASSERT_NO_FATAL_FAILURE(OpenMainWindow());
        cXDesktop::cFrame const frame = mDesktop->Frame(mWindow);
        cRect const usable = mDesktop->WorkArea();
        EXPECT_GE(mContent.x - frame.left, usable.x);
        EXPECT_GE(mContent.y - frame.top, usable.y);
        EXPECT_LE(mContent.x + mContent.w + frame.right, usable.x + usable.w);
        EXPECT_LE(mContent.y + mContent.h + frame.bottom, usable.y + usable.h);
        if (run == 0)
            first = mContent;
        EXPECT_EQ(mContent.x, first.x);
        EXPECT_EQ(mContent.y, first.y);
        EXPECT_EQ(mContent.w, first.w);
        EXPECT_EQ(mContent.h, first.h);
        ASSERT_EQ(::kill(mProgram->Pid(), SIGTERM), 0);
        ASSERT_EQ(mProgram->WaitExit(20s), 0);
        std::string const ini = Preferences();
        std::string const size = IniValue(ini, "MacOSXPrefs", "windowusersize");
        EXPECT_FALSE(size.empty()) << ini;
        if (run == 0)
            stored = size;
        EXPECT_EQ(size, stored);
        EXPECT_EQ(IniValue(ini, "ToolBoxList", "00_x"), "50");
        EXPECT_EQ(IniValue(ini, "ToolBoxList", "00_y"), "300");
        EXPECT_EQ(IniValue(ini, "ToolBoxList", "00_open"), "1");
        mProgram.reset();
    }
}

TEST_F(Desktop, APlainClickOpensAPopupThatStaysOpenUntilASecondClickChoosesALine)
{
    ASSERT_NO_FATAL_FAILURE(OpenFirstStartPanel());
    using nStartPanel::kFields;
    int const px = mContent.x + kFields.CentreX(), py = mContent.y + kFields.CentreY();
    cRect const button{mContent.x + nStartPanel::kLeft + kFields.x, mContent.y + nStartPanel::kTop + kFields.y,
                       kFields.w, 16};
    // Below the preset button, which names the preset the choice leaves.
    cShot const before = Grab(cRect{mContent.x, mContent.y + 300, mContent.w, mContent.h - 300});
    cShot const label = Grab(button);
    // The menu of three lines opens at the pointer, its first line under it,
    // and reaches two lines below the button (the button, shown pressed
    // meanwhile, changes too).
    auto menu = [&] { return Changed(before, Grab(before.area)); };
    auto menuShown = [&] {
        cRect const c = menu();
        return c.y <= py - 8 && c.y + c.h >= py + 30 && c.x + c.w >= px + 40;
    };
    auto changed = [&] {
        cRect const c = menu();
        return std::to_string(c.w) + " x " + std::to_string(c.h) + " at " + std::to_string(c.x) + ", " +
               std::to_string(c.y) + " changed, the pointer at " + std::to_string(px) + ", " + std::to_string(py);
    };
    mDesktop->Click(px, py);
    // The pointer rests on the menu's second line, off the button and its help.
    mDesktop->MoveTo(px + 19, py + 12);
    ASSERT_TRUE(WaitUntil(menuShown, 10s)) << "a click did not open the popup: " << changed();
    // Past the double-click time it is still open.
    std::this_thread::sleep_for(800ms);
    ASSERT_TRUE(menuShown()) << "the popup closed by itself: " << changed();
    // A click on its last line chooses it: the popup closes and the button
    // shows the choice; the panel stays.
    cRect const open = menu();
    mDesktop->Click(px + 19, open.y + open.h - 12);
    mDesktop->MoveTo(mContent.x + 170, mContent.y + 100);
    EXPECT_TRUE(WaitUntil([&] { return Changed(before, Grab(before.area)).h < 30; }, 10s)) << "the popup stayed open";
    EXPECT_TRUE(WaitUntil([&] { return !Grab(button).Same(label); }, 10s)) << "the choice was not taken";
    EXPECT_EQ(mProgram->WaitExit(0ms), cProgram::kRunning);
    EXPECT_EQ(mDesktop->ContentRect(mDesktop->ClientOf(mProgram->Pid())).h, 364);
}

TEST_F(Desktop, AClickOnABrushIconMakesThatBrushCurrent)
{
    ASSERT_NO_FATAL_FAILURE(OpenMainWindow());
    using namespace nMainWindow;
    cRect const canvas = Page();
    ASSERT_TRUE(canvas.w >= 240 && canvas.h >= 200) << "the page shows at " << Text(canvas);
    int const column = canvas.x + canvas.w / 2;
    // A stroke of the current brush, the pen: a thin line; the rows looked at
    // around each stroke.
    int const y1 = canvas.y + canvas.h / 4, y2 = canvas.y + canvas.h * 3 / 4, band = std::min(60, canvas.h / 5);
    mDesktop->Drag(canvas.x + 40, y1, canvas.x + canvas.w - 40, y1);
    Rest();
    ASSERT_TRUE(WaitUntil([&] { return DarkRun(Grab(canvas), column, y1 - band, y1 + band, 160) > 0; }, 10s))
        << "the pen drew nothing";
    int const pen = DarkRun(Grab(canvas), column, y1 - band, y1 + band, 230);
    EXPECT_LE(pen, 16) << "the first stroke is not the pen's";

    // A click on the airbrush's icon: the next stroke is the airbrush's, wide and soft.
    cShot const panel = Grab(cRect{X(0), Y(kAirbrushIconY - 40), 150, 200});
    mDesktop->Click(X(kAirbrushIconX), Y(kAirbrushIconY));
    ASSERT_TRUE(WaitChange(panel, 20, 20)) << "the brush panel did not change";
    mDesktop->Drag(canvas.x + 40, y2, canvas.x + canvas.w - 40, y2);
    Rest();
    ASSERT_TRUE(WaitUntil([&] { return DarkRun(Grab(canvas), column, y2 - band, y2 + band, 230) > 0; }, 10s))
        << "the second stroke drew nothing";
    WaitDrawn(canvas, 5s);
    int const airbrush = DarkRun(Grab(canvas), column, y2 - band, y2 + band, 230);
    EXPECT_GE(airbrush, 2 * pen + 10) << "the stroke is not the airbrush's (the pen's is " << pen << " pixels high)";
}

TEST_F(Desktop, TheDefaultPngExportOfBlackInkHoldsItOnTheWhitePageUnderTheNameTyped)
{
    ASSERT_NO_FATAL_FAILURE(OpenMainWindow());
    using namespace nMainWindow;
    cRect const canvas = Page();
    ASSERT_TRUE(canvas.w >= 240 && canvas.h >= 200) << "the page shows at " << Text(canvas);
    int const y = canvas.y + canvas.h / 2;
    mDesktop->Drag(canvas.x + 40, y, canvas.x + canvas.w - 40, y);
    Rest();
    ASSERT_TRUE(WaitUntil([&] { return DarkRun(Grab(canvas), canvas.x + canvas.w / 2, y - 20, y + 20, 96) > 0; }, 10s))
        << "the pen drew nothing";
    ASSERT_TRUE(WaitDrawn(canvas, 5s));
    cShot const page = Grab(canvas);

    // File > Save Sequence...: the export panel.
    cShot const screen = Grab(mContent);
    mDesktop->Click(X(kFileTitleX), Y(kFileTitleY));
    ASSERT_TRUE(WaitChange(screen, 100, 200)) << "the File menu did not open";
    mDesktop->Click(X(kSaveSequenceX), Y(kSaveSequenceY));
    Rest();
    cRect panelArea;
    ASSERT_TRUE(WaitPanel(screen, 800, 600, &panelArea)) << "no export panel";
    cShot const panel = Grab(panelArea);
    auto at = [&](int x, int y) { return std::pair{panelArea.x + x, panelArea.y + y}; };

    // Keys typed while no field has the focus close nothing and run none of the
    // main window's shortcuts (g grid, i new frame, Backspace clear, Shift+Q quit).
    for (unsigned long key : {XK_x, XK_q, XK_g, XK_i, XK_End, XK_BackSpace})
        mDesktop->Key(key);
    mDesktop->Key(XK_q, {XK_Shift_L});
    ASSERT_TRUE(mDesktop->Settled(panelArea).Same(panel)) << "a key changed or closed the export panel";

    // A plain click opens the Format popup; it stays open; a click chooses PNG.
    int const fx = at(kFormatX, kFormatY).first, fy = at(kFormatX, kFormatY).second;
    mDesktop->Click(fx, fy);
    ASSERT_TRUE(WaitChange(panel, 60, 100)) << "the Format popup did not open";
    cShot const open = mDesktop->Settled(panelArea);
    // Its lines, from the one under the pointer down: each shows a name where
    // the panel showed other things.
    // (The menu's top lies 10 pixels above the pointer, its lines are 16 high
    // from 8 pixels down, their names 18 pixels in from its left edge.)
    auto line = [&](int i) { return cRect{fx + 17, fy + 16 * i, 30, 8}; };
    int lines = 0;
    while (lines < 20 && !PartOf(open, line(lines)).Same(PartOf(panel, line(lines))))
        ++lines;
    ASSERT_GE(lines, 12) << "the Format popup closed by itself or is not the list of formats";
    // The formats end with PNG, TIFF and PSD.
    mDesktop->Click(fx + 30, fy + 16 * (lines - 3) + 2);
    Rest();
    ASSERT_TRUE(WaitUntil([&] { return Changed(panel, Grab(panelArea)).h < 400; }, 10s)) << "the popup stayed open";

    // The name typed into the path field; Return ends the field, the Export button exports.
    mDesktop->Click(at(kPathX, kPathY).first, at(kPathX, kPathY).second);
    mDesktop->Type(mHome + "/ink");
    mDesktop->Key(XK_Return);
    mDesktop->Click(at(kExportX, kExportY).first, at(kExportX, kExportY).second);
    Rest();
    std::string const file = mHome + "/ink.png";
    ASSERT_TRUE(WaitUntil([&] { return std::filesystem::exists(file) && !Grab(panelArea).Same(panel); }, 20s))
        << "nothing was exported to " << file << "; the home folder holds: " << Listing(mHome);
    // The panel closed; the page is as it was: no key reached the main window.
    ASSERT_TRUE(WaitUntil([&] { return Grab(canvas).Same(page); }, 10s)) << "the page changed";

    // Viewed over white and over black, the file shows the black ink on the white page.
    cPngPicture picture;
    ASSERT_TRUE(WaitUntil([&] { return picture.Read(file); }, 10s));
    int darkOnWhite = 0, darkOnBlack = 0, lightOnWhite = 0, lightOnBlack = 0;
    std::set<int> inkRows;
    for (int py = 0; py < picture.height; ++py)
        for (int px = 0; px < picture.width; ++px) {
            int const w = picture.GreyOver(px, py, 255), b = picture.GreyOver(px, py, 0);
            darkOnWhite += w < 64;
            darkOnBlack += b < 64;
            lightOnWhite += w > 192;
            lightOnBlack += b > 192;
            if (w < 64)
                inkRows.insert(py);
        }
    int const all = picture.width * picture.height;
    EXPECT_GT(darkOnWhite, 300) << "the ink is missing";
    EXPECT_EQ(darkOnWhite, darkOnBlack);
    EXPECT_GT(lightOnWhite, all * 9 / 10) << "the page is not white";
    EXPECT_EQ(lightOnWhite, lightOnBlack) << "the page is not white whatever lies behind it";
    EXPECT_LE(inkRows.size(), 12u) << "the ink is not one thin line";
}

} // namespace

namespace {

TEST_F(Desktop, TheCodecQuestionOfAMovieExportLiesInFrontOfTheGaugeAndTakesTheKeys)
{
    ASSERT_NO_FATAL_FAILURE(OpenMainWindow());
    using namespace nMainWindow;
    // File > Save Sequence...: the export panel.
    cShot const screen = Grab(mContent);
    mDesktop->Click(X(kFileTitleX), Y(kFileTitleY));
    ASSERT_TRUE(WaitChange(screen, 100, 200)) << "the File menu did not open";
    mDesktop->Click(X(kSaveSequenceX), Y(kSaveSequenceY));
    Rest();
    cRect panelArea;
    ASSERT_TRUE(WaitPanel(screen, 800, 600, &panelArea)) << "no export panel";
    cShot const panel = Grab(panelArea);
    auto at = [&](int x, int y) { return std::pair{panelArea.x + x, panelArea.y + y}; };

    // The Format popup opens with DEEP under the pointer; QUICKTIME is two lines down.
    auto const [fx, fy] = at(kFormatX, kFormatY);
    mDesktop->Click(fx, fy);
    ASSERT_TRUE(WaitChange(panel, 60, 100)) << "the Format popup did not open";
    mDesktop->Click(fx + 30, fy + 16 * 2 + 2);
    Rest();
    ASSERT_TRUE(WaitUntil([&] { return Changed(panel, Grab(panelArea)).h < 400; }, 10s)) << "the popup stayed open";
    mDesktop->Click(at(kPathX, kPathY).first, at(kPathX, kPathY).second);
    mDesktop->Type(mHome + "/movie");
    mDesktop->Key(XK_Return);
    ASSERT_TRUE(WaitDrawn(panelArea));
    cShot const chosen = Grab(mContent);

    // Export: the codec question comes, and no gauge lies over it.
    mDesktop->Click(at(kExportX, kExportY).first, at(kExportX, kExportY).second);
    Rest();
    // The question lies right of the export panel's Export button, which
    // changes too: looked for from there.
    int const rightX = panelArea.x + 300;
    cShot const right = PartOf(chosen, cRect{rightX, mContent.y, X(mContent.w) - rightX, mContent.h});
    ASSERT_TRUE(WaitChange(right, 250, 70)) << "no codec question";
    cRect const question = Changed(right, mDesktop->Settled(right.area));
    EXPECT_FALSE(ShowsGaugeBar(Grab(mContent))) << "the gauge lies in front of the codec question";
    ASSERT_TRUE(WaitDrawn(question));
    cShot const asked = Grab(question);
    // Its Compressor popup (from the question's top right corner) opens with the
    // current codec under the pointer; a click on its fifth line chooses it.
    int const cx = question.x + question.w - 115, cy = question.y + 34;
    mDesktop->Click(cx, cy);
    cRect popup;
    ASSERT_TRUE(WaitChange(asked, 60, 60, &popup)) << "the Compressor popup did not open";
    EXPECT_FALSE(ShowsGaugeBar(mDesktop->Settled(mContent))) << "the gauge came over the question with its popup";
    mDesktop->Click(cx + 30, cy + 16 * 4 + 2);
    Rest();
    // The popup closed, what lay under it is the question again, whole, with
    // another codec shown: no gauge over it.
    ASSERT_TRUE(WaitUntil([&] { return Changed(asked, Grab(question)).h < 30; }, 10s))
        << "the question is not shown whole once the popup closed";
    EXPECT_FALSE(ShowsGaugeBar(mDesktop->Settled(mContent)))
        << "the gauge lies in front of the codec question after a choice";
    cRect const label = Changed(asked, Grab(question));
    EXPECT_GT(label.w, 0) << "the choice was not taken";
    EXPECT_LT(label.h, 30) << "more than the Compressor line changed";
    // Return answers it: the movie is written.
    mDesktop->Key(XK_Return);
    std::string const file = mHome + "/movie.mov";
    EXPECT_TRUE(WaitUntil([&] { return std::filesystem::exists(file) && std::filesystem::file_size(file) > 0; }, 30s))
        << "no movie was written; the home folder holds: " << Listing(mHome);
}

} // namespace

namespace {

TEST_F(Desktop, OneOkOfTheSaveRequesterSavesToTheFullPathTyped)
{
    std::filesystem::create_directories(mHome + "/work");
    ASSERT_NO_FATAL_FAILURE(OpenMainWindow());
    using namespace nMainWindow;
    // File > Save Project As...: the file browser.
    cShot const screen = Grab(mContent);
    mDesktop->Click(X(kFileTitleX), Y(kFileTitleY));
    ASSERT_TRUE(WaitChange(screen, 100, 200)) << "the File menu did not open";
    mDesktop->Click(X(kSaveAsX), Y(kSaveAsY));
    Rest();
    cRect browser;
    ASSERT_TRUE(WaitPanel(screen, 700, 500, &browser)) << "no file browser";
    int const okX = browser.x + kBrowserOkX, okY = browser.y + kBrowserOkY;
    cShot const okButton = Grab(cRect{okX - 40, okY - 10, 80, 20});
    // A full path into another folder, and one OK.
    mDesktop->Click(browser.x + kBrowserPathX, browser.y + kBrowserPathY);
    mDesktop->Type(mHome + "/work/proj1.vlm");
    mDesktop->Click(okX, okY);
    Rest();
    std::string const file = mHome + "/work/proj1.vlm";
    EXPECT_TRUE(WaitUntil([&] { return std::filesystem::exists(file); }, 20s))
        << "one OK saved nothing; the folder holds: " << Listing(mHome + "/work");
    EXPECT_TRUE(WaitUntil([&] { return !Grab(okButton.area).Same(okButton); }, 10s)) << "the file browser stayed open";
}

} // namespace

namespace {

// A rectangle of the main window's content, in its coordinates, from a
// requester's stored inner place and size.
cRect StoredInner(std::string const& ini, std::string const& section, char const* x, char const* y, char const* w,
                  char const* h)
{
    return cRect{std::atoi(IniValue(ini, section, x).c_str()), std::atoi(IniValue(ini, section, y).c_str()),
                 std::atoi(IniValue(ini, section, w).c_str()), std::atoi(IniValue(ini, section, h).c_str())};
}


// Run after run with the configuration the last one saved at its quit: the
// display window of a project opened from the file history, the first window
// of the next start at the place that window left, and the effect stack
// stored open where its lower rows met the layer panel all show their bottom
// rows (the play bar; Preview and Apply) above the layer panel.
TEST_F(Desktop, AfterARestartTheDisplayWindowsAndTheEffectStackEndAboveTheLayerPanel)
{
    using namespace nMainWindow;
    std::filesystem::create_directories(mHome + "/work");
    std::string const project = mHome + "/work/proj1.vlm";
    // First start: the effect stack opened from the main bar, in the middle of
    // the screen, in front of the layer panel; the project saved.
    ASSERT_NO_FATAL_FAILURE(OpenMainWindow());
    cShot screen = Grab(mContent);
    cControls const controls = FindControls(screen);
    ASSERT_TRUE(controls.found) << "no display window";
    mDesktop->Click(X(kEffectsX), Y(kEffectsY));
    Rest();
    ASSERT_TRUE(WaitChange(screen, 300, 300)) << "the effect stack did not open";
    ASSERT_TRUE(WaitDrawn(mContent));
    cShot const first = Grab(mContent);
    cShot const beforeStack = screen;
    screen = first;
    mDesktop->Click(X(kFileTitleX), Y(kFileTitleY));
    ASSERT_TRUE(WaitChange(screen, 100, 200)) << "the File menu did not open";
    mDesktop->Click(X(kSaveAsX), Y(kSaveAsY));
    Rest();
    cRect browser;
    ASSERT_TRUE(WaitPanel(screen, 700, 500, &browser)) << "no file browser";
    mDesktop->Click(browser.x + kBrowserPathX, browser.y + kBrowserPathY);
    mDesktop->Type(project);
    mDesktop->Click(browser.x + kBrowserOkX, browser.y + kBrowserOkY);
    Rest();
    ASSERT_TRUE(WaitUntil([&] { return std::filesystem::exists(project); }, 20s)) << "the project was not saved";
    ASSERT_EQ(::kill(mProgram->Pid(), SIGTERM), 0);
    ASSERT_EQ(mProgram->WaitExit(20s), 0);
    mProgram.reset();
    std::string ini = Preferences();
    ASSERT_EQ(IniValue(ini, "EffectStackGUI", "display"), "ON") << ini;
    // The layer panel's top (its title bar above its inner place), and the bottom
    // rows of the display window and of the effect stack as the first start showed them.
    int const layersTop = std::atoi(IniValue(ini, "LayerPanel", "win_y").c_str()) - 18;
    cRect const stack = StoredInner(ini, "EffectStackGUI", "win_x", "win_y", "win_w", "win_h");
    ASSERT_GT(stack.y + stack.h, layersTop) << "the effect stack opened clear of the layer panel already";
    ASSERT_LE(controls.rows.y + controls.rows.h, mContent.y + layersTop);
    cShot const playBar = PartOf(beforeStack, controls.left);
    // (Left of the Preview box, which the main bar's button ticked.)
    cRect const shown = LargeChange(beforeStack, first, 300);
    ASSERT_GE(shown.h, 300) << Text(shown);
    cShot const applyRow = PartOf(first, cRect{shown.x + 3, shown.y + shown.h - 41, 300, 40});
    // Above the layer panel, across the main window.
    cRect const above = Offset(cRect{0, 0, mContent.w, layersTop}, mContent);
    auto expectInSight = [&](char const* when) {
        Rest();
        ASSERT_TRUE(WaitDrawn(mContent));
        cShot const now = Grab(mContent);
        EXPECT_TRUE(ShowsSomewhere(now, playBar, above)) << when << ": the display window's play bar is hidden";
        EXPECT_TRUE(ShowsSomewhere(now, applyRow, above)) << when << ": the effect stack's bottom row is hidden";
    };

    // Second start: the project opened from the file history.
    ASSERT_NO_FATAL_FAILURE(OpenMainWindow());
    screen = Grab(mContent);
    mDesktop->Click(X(kFileTitleX), Y(kFileTitleY));
    ASSERT_TRUE(WaitChange(screen, 100, 200)) << "the File menu did not open";
    mDesktop->Click(X(kHistoryX), Y(kHistoryY));
    Rest();
    ASSERT_TRUE(WaitChange(screen, 100, 100)) << "the project did not open";
    ASSERT_NO_FATAL_FAILURE(expectInSight("the project opened from the history"));
    ASSERT_EQ(::kill(mProgram->Pid(), SIGTERM), 0);
    ASSERT_EQ(mProgram->WaitExit(20s), 0);
    mProgram.reset();

    // Third start: the first window at the place the last one left.
    ASSERT_NO_FATAL_FAILURE(OpenMainWindow());
    ASSERT_NO_FATAL_FAILURE(expectInSight("the restart after it"));
}

} // namespace

namespace {

// The desktop tests that run on a large and on a small screen.
class DesktopScreen : public Desktop, public ::testing::WithParamInterface<cRect> {
protected:
    cRect Screen() const override { return GetParam(); }

    // Quits as a person does: the title bar's close (Alt+F4), then Return in the quit panel.
    void QuitByCloseBox()
    {
        ASSERT_NO_FATAL_FAILURE(Focus(mWindow));
        cShot const before = Grab(mContent);
        mDesktop->Key(XK_F4, {XK_Alt_L});
        ASSERT_TRUE(WaitChange(before, 300, 80)) << "no quit panel";
        mDesktop->Key(XK_Return);
        ASSERT_EQ(mProgram->WaitExit(20s), 0);
        mProgram.reset();
    }
};

// The effect stack opened from the main bar on a first start leaves the
// display window's play bar and frame fields in sight (on a small screen the
// place where it opens first lies on them); the program quit and started
// again with what it saved: the restored stack shows whole and leaves them in
// sight, restart after restart, and what is stored is the places and sizes as
// they were, whatever the program fitted to the screen.
TEST_P(DesktopScreen, ARestoredPanelLeavesTheDisplayWindowsControlsInSightAndKeepsItsOwnPlace)
{
    using namespace nMainWindow;
    ASSERT_NO_FATAL_FAILURE(OpenMainWindow());
    cShot const before = Grab(mContent);
    cControls const controls = FindControls(before);
    ASSERT_TRUE(controls.found) << "no display window";
    cShot const markIn = PartOf(before, controls.left), markOut = PartOf(before, controls.right);
    mDesktop->Click(X(kEffectsX), Y(kEffectsY));
    Rest();
    ASSERT_TRUE(WaitChange(before, 300, 300)) << "the effect stack did not open";
    ASSERT_TRUE(WaitDrawn(mContent));
    // The stack: the columns where 300 pixels or more changed, and its rows there.
    cShot const opened = Grab(mContent);
    cRect const stack = LargeChange(before, opened, 300);
    ASSERT_GE(stack.h, 300) << Text(stack);
    EXPECT_EQ(Changed(PartOf(before, controls.rows), PartOf(opened, controls.rows)).w, 0)
        << "the stack opened on the display window's controls, at " << Text(stack);
    cShot const apply = PartOf(opened, cRect{stack.x + 2, stack.y + stack.h - 22, 200, 20});
    ASSERT_NO_FATAL_FAILURE(QuitByCloseBox());
    std::string const stored = Preferences();
    ASSERT_EQ(IniValue(stored, "EffectStackGUI", "display"), "ON");

    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE("start " + std::to_string(run + 1));
        ASSERT_NO_FATAL_FAILURE(OpenMainWindow());
        Rest();
        ASSERT_TRUE(WaitDrawn(mContent));
        cShot const now = Grab(mContent);
        cControls const shown = FindControls(now);
        ASSERT_TRUE(shown.found) << "the display window's frame fields are hidden";
        EXPECT_TRUE(PartOf(now, shown.left).Same(markIn)) << "Mark in is hidden: " << Text(shown.left);
        EXPECT_TRUE(PartOf(now, shown.right).Same(markOut)) << "Mark out is hidden: " << Text(shown.right);
        EXPECT_TRUE(ShowsSomewhere(now, apply, mContent)) << "the effect stack's Apply row is hidden";
        if (run == 1)
            ASSERT_NO_FATAL_FAILURE(QuitBySigterm());
        else
            ASSERT_NO_FATAL_FAILURE(QuitByCloseBox());
        std::string const ini = Preferences();
        for (char const* key : {"win_x", "win_y", "win_w", "win_h"})
            EXPECT_EQ(IniValue(ini, "EffectStackGUI", key), IniValue(stored, "EffectStackGUI", key)) << key;
        for (char const* key : {"reqx", "reqy", "reqw", "reqh"})
            EXPECT_EQ(IniValue(ini, "Display", key), IniValue(stored, "Display", key)) << key;
    }
}

// The effect stack stored closed at a place on the display window's controls
// opens there from the main bar, off the controls: what it stores when it is
// closed is the place it was given, not the one it was moved to. Dragged back
// onto the controls, it stays where the user put it.
TEST_P(DesktopScreen, APanelOpenedAtAStoredPlaceOnTheControlsStepsOffThemAndKeepsThatPlace)
{
    using namespace nMainWindow;
    ASSERT_NO_FATAL_FAILURE(OpenMainWindow());
    cControls const first = FindControls(Grab(mContent));
    ASSERT_TRUE(first.found) << "no display window";
    ASSERT_NO_FATAL_FAILURE(QuitBySigterm());
    // Over Mark out and the play bar's right half, its lower part on the rows.
    std::string const x = std::to_string(first.right.x + first.right.w - 200 - mContent.x);
    std::string const y = std::to_string(first.rows.y - 250 - mContent.y);
    std::ofstream(mConfig + "/velmora/default/config.ini")
        << WithIniValues(Preferences(), "EffectStackGUI",
                         {{"win_x", x}, {"win_y", y}, {"win_w", "372"}, {"win_h", "400"}, {"display", "OFF"}});

    auto openStack = [&](cShot const& before, cControls const& controls, cRect* stack) {
        mDesktop->Click(X(kEffectsX), Y(kEffectsY));
        Rest();
        ASSERT_TRUE(WaitChange(before, 300, 300)) << "the effect stack did not open";
        ASSERT_TRUE(WaitDrawn(mContent));
        cShot const opened = Grab(mContent);
        *stack = LargeChange(before, opened, 300);
        ASSERT_GE(stack->h, 300) << Text(*stack);
        EXPECT_EQ(Changed(PartOf(before, controls.rows), PartOf(opened, controls.rows)).w, 0)
            << "the stack opened on the display window's controls, at " << Text(*stack);
    };
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE("start " + std::to_string(run + 1));
        ASSERT_NO_FATAL_FAILURE(OpenMainWindow());
        cShot const before = Grab(mContent);
        cControls const controls = FindControls(before);
        ASSERT_TRUE(controls.found) << "no display window";
        cRect stack;
        ASSERT_NO_FATAL_FAILURE(openStack(before, controls, &stack));
        if (run == 1) {
            // Its close box, then the program's.
            mDesktop->Click(stack.x + 10, stack.y + 9);
            Rest();
            ASSERT_TRUE(WaitUntil([&] { return LargeChange(before, Grab(mContent), 300).w == 0; }, 10s))
                << "the stack did not close";
            ASSERT_NO_FATAL_FAILURE(QuitByCloseBox());
            std::string const ini = Preferences();
            EXPECT_EQ(IniValue(ini, "EffectStackGUI", "win_x"), x);
            EXPECT_EQ(IniValue(ini, "EffectStackGUI", "win_y"), y);
            continue;
        }
        // Its title bar dragged until it lies across the play bar.
        int const tx = stack.x + stack.w / 2, ty = stack.y + 8;
        int const dx = controls.bar.x - stack.x, dy = controls.rows.y - 100 - stack.y;
        mDesktop->Drag(tx, ty, tx + dx, ty + dy);
        Rest();
        ASSERT_TRUE(WaitDrawn(mContent));
        cShot const dragged = mDesktop->Settled(mContent);
        EXPECT_GT(Changed(PartOf(before, controls.rows), PartOf(dragged, controls.rows)).w, 200)
            << "the stack did not stay on the play bar where it was dragged";
        ASSERT_NO_FATAL_FAILURE(QuitBySigterm());
        std::string const ini = Preferences();
        EXPECT_NE(IniValue(ini, "EffectStackGUI", "win_y"), y) << "the place dragged to was not stored";
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, DesktopScreen, ::testing::Values(cRect{0, 0, 1920, 1080}, cRect{0, 0, 1366, 768}),
                         ScreenName);

// The desktop tests on a laptop's screen, whatever screen the others run on.
class DesktopSmall : public Desktop {
protected:
    cRect Screen() const override { return cRect{0, 0, 1366, 768}; }
};

// A 1280 x 720 page's display window spans the screen between the tool
// panels and its right edge: the effect stack opened from the main bar has
// no place beside its play bar and frame fields, so the window makes room
// for it and all of them stay in sight.
TEST_F(DesktopSmall, TheEffectStackOpenedOverAWidePagesDisplayLeavesItsControlsInSight)
{
    using namespace nMainWindow;
    std::filesystem::create_directories(mConfig + "/velmora/default");
    std::ofstream(mConfig + "/velmora/default/config.ini") << "[Config]\nPageWidth=1280\nPageHeight=720\n";
    ASSERT_NO_FATAL_FAILURE(OpenMainWindow());
    cShot const before = Grab(mContent);
    cControls const controls = FindControls(before);
    ASSERT_TRUE(controls.found) << "no display window";
    cShot const markIn = PartOf(before, controls.left), markOut = PartOf(before, controls.right);
    // The play bar's middle: from Flip to Stop.
    cShot const playBar =
        PartOf(before, cRect{controls.bar.x + controls.bar.w / 2 - 110, controls.bar.y - 20, 220, 18});
    mDesktop->Click(X(kEffectsX), Y(kEffectsY));
    Rest();
    ASSERT_TRUE(WaitChange(before, 300, 300)) << "the effect stack did not open";
    ASSERT_TRUE(WaitDrawn(mContent));
    cShot const opened = Grab(mContent);
    cRect const stack = LargeChange(before, opened, 300);
    ASSERT_GE(stack.h, 300) << Text(stack);
    cControls const shown = FindControls(opened);
    ASSERT_TRUE(shown.found) << "the stack opened on the frame fields, at " << Text(stack);
    EXPECT_TRUE(PartOf(opened, shown.left).Same(markIn)) << "Mark in is hidden: " << Text(shown.left);
    EXPECT_TRUE(PartOf(opened, shown.right).Same(markOut)) << "Mark out is hidden: " << Text(shown.right);
    EXPECT_TRUE(ShowsSomewhere(opened, playBar, shown.rows)) << "the stack opened on the play bar, at " << Text(stack);
}

// The desktop tests about a main window larger than the one they shrink it
// to, whatever screen the others run on.
class DesktopLarge : public Desktop {
protected:
    cRect Screen() const override { return cRect{0, 0, 1920, 1080}; }
};

// A panel left far right on a large main window: once the window is made
// smaller its corner stays inside (at most 30 pixels from the right edge), and
// the place stored is the one it had.
TEST_F(DesktopLarge, AfterTheMainWindowShrinksAPanelsCornerStaysInsideAndItsOwnPlaceIsStored)
{
    using namespace nMainWindow;
    std::string const folder = mConfig + "/velmora/default";
    std::filesystem::create_directories(folder);
    std::ofstream(folder + "/config.ini") << "[EffectStackGUI]\nwin_x=1273\nwin_y=300\nwin_w=372\nwin_h=400\n"
                                             "display=OFF\n";
    ASSERT_NO_FATAL_FAILURE(OpenMainWindow());
    cShot const before = Grab(mContent);
    mDesktop->Click(X(kEffectsX), Y(kEffectsY));
    Rest();
    ASSERT_TRUE(WaitChange(before, 300, 300)) << "the effect stack did not open";
    ASSERT_TRUE(WaitDrawn(mContent));
    // The stack: from the first column where 300 pixels or more changed, from its top.
    cShot const opened = Grab(mContent);
    cRect const stack = LargeChange(before, opened, 300);
    int const left = stack.x, top = stack.y;
    ASSERT_GT(left, X(1200)) << "the effect stack did not open where it was stored";
    // The left end of its Add Effect popup, under the title bar: 22 of the 30
    // pixels that stay inside.
    cShot const corner = PartOf(opened, cRect{left + 4, top + 20, 22, 16});

    mDesktop->Resize(mWindow, 1300, 850);
    ASSERT_TRUE(WaitUntil([&] { return mDesktop->ContentRect(mWindow).w == 1300; }, 10s)) << "not resized";
    ASSERT_NO_FATAL_FAILURE(Settle());
    Rest();
    ASSERT_TRUE(WaitDrawn(mContent));
    cShot const now = Grab(mContent);
    EXPECT_TRUE(ShowsSomewhere(now, corner, cRect{mContent.x, mContent.y, 1270 + 4 + 22, mContent.h}))
        << "the effect stack's corner lies more than 30 pixels right of the window's right edge, or is hidden";
    ASSERT_EQ(::kill(mProgram->Pid(), SIGTERM), 0);
    ASSERT_EQ(mProgram->WaitExit(20s), 0);
    std::string const ini = Preferences();
    EXPECT_EQ(IniValue(ini, "EffectStackGUI", "win_x"), "1273");
    EXPECT_EQ(IniValue(ini, "EffectStackGUI", "win_y"), "300");
}

} // namespace
