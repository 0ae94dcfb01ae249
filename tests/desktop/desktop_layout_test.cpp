// What the program shows, checked on a large and on a small screen: the tool
// panels in reach with their fields taking the keys, and a restart that brings
// back the panels where and over one another as they were last seen.
#include "desktopfixture.h"
#include "program.h"
#include "xdesktop.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using namespace std::chrono_literals;

// The Brush panel: its place on a first start (outer top-left, in the main
// window), the Text tool's icon and the text field from the panel's outer
// top-left with the Text tool's settings shown.
constexpr int kBrushPanelX = 0, kBrushPanelY = 398;
constexpr int kTextIconX = 122, kTextIconY = 64;
constexpr int kTextFieldX = 40, kTextFieldY = 18 + 106 + 325 + 8;
// The panel's height with the Text tool's settings (outer).
constexpr int kTextH = 18 + 106 + 376 + 1;
// The two gadgets at a title bar's left end (close and depth).
constexpr int kTitleGadgetsW = 40, kTitleGadgetsH = 14;
// The Tools panel's Fill icon; the Colour panel below it (outer); the Fill
// tool's settings' height (outer) and their scroll bar's middle from the
// panel's outer right edge.
constexpr int kFillIconX = 166, kFillIconY = 89;
constexpr int kColourY = 197, kColourH = 199, kColumnW = 188;
constexpr int kFillH = 463, kScrollBarFromRight = 5;
// The Window menu's title and its Light Table line.
constexpr int kWindowX = 360, kWindowY = 8, kLightTableX = 381, kLightTableY = 171;

// The rows at which the picture shows whole in the shot with its left edge at x.
std::vector<int> RowsShowing(cShot const& shot, cShot const& picture, int x)
{
    std::vector<int> rows;
    int const w = picture.area.w, h = picture.area.h;
    for (int y = shot.area.y; y + h <= shot.area.y + shot.area.h; ++y) {
        bool same = true;
        for (int j = 0; same && j < h; ++j)
            for (int i = 0; same && i < w; ++i)
                same = shot.At(x + i, y + j) == picture.rgb[std::size_t(j) * std::size_t(w) + std::size_t(i)];
        if (same)
            rows.push_back(y);
    }
    return rows;
}

// The program on a screen of its own size, started in a home of the test's own.
class DesktopLayout : public cDesktopOnScreens {};

// The Text tool's settings, the tallest, are all in reach: the panel ends on
// the screen, and where they do not fit below the Colour panel they scroll;
// a click in its text field gives it the keys, which type there and run none
// of the main window's shortcuts.
TEST_P(DesktopLayout, TheTextToolsSettingsAreInReachAndItsFieldTakesTheKeys)
{
    ASSERT_NO_FATAL_FAILURE(OpenMainWindow());
    cShot const before = Grab(mContent);
    cRect const column{X(0), Y(0), 190, mContent.h};
    cShot const gadgets = PartOf(before, cRect{X(kBrushPanelX + 1), Y(kBrushPanelY + 2), kTitleGadgetsW, kTitleGadgetsH});
    std::vector<int> const titles = RowsShowing(PartOf(before, column), gadgets, X(kBrushPanelX + 1));
    ASSERT_EQ(std::count(titles.begin(), titles.end(), Y(kBrushPanelY + 2)), 1) << "no Brush panel at its first place";

    // The panel's title names the tool: "Brush : Text" once the Text tool is taken.
    cRect const title{X(kBrushPanelX + kTitleGadgetsW), Y(kBrushPanelY + 2), 140, kTitleGadgetsH};
    auto textTaken = [&] { return !Grab(title).Same(PartOf(before, title)); };
    mDesktop->Click(X(kBrushPanelX + kTextIconX), Y(kBrushPanelY + kTextIconY));
    Rest();
    if (!WaitUntil(textTaken, 10s)) { // once more when the first click took no effect (seen on a starved machine)
        mDesktop->Click(X(kBrushPanelX + kTextIconX), Y(kBrushPanelY + kTextIconY));
        Rest();
    }
    ASSERT_TRUE(WaitUntil([&] { return !Grab(column).Same(PartOf(before, column)); }, 10s)) << "no Text tool";
    ASSERT_TRUE(WaitDrawn(column));
    cShot const text = Grab(column);
    // The panel's title: the one title row of the column that was not there before.
    int top = -1;
    for (int y : RowsShowing(text, gadgets, X(kBrushPanelX + 1)))
        if (y == Y(kBrushPanelY + 2) || std::find(titles.begin(), titles.end(), y) == titles.end())
            top = y - 2;
    ASSERT_GE(top, Y(kColourY + kColourH) - 1) << "the Text tool's settings lie on the Colour panel";
    // Its lowest controls (Make Brush) above the screen's lower edge, or
    // brought there by the scroll bar taken to its end: the settings' lower
    // edge then is the panel's.
    int fieldY = top + kTextFieldY;
    if (top + kTextH > Y(mContent.h)) {
        int const x = X(kColumnW - 3 - kScrollBarFromRight);
        cShot const unscrolled = Grab(column);
        mDesktop->Drag(x, top + 18 + 106 + 10, x, Y(mContent.h) - 2);
        Rest();
        ASSERT_TRUE(WaitUntil([&] { return !Grab(column).Same(unscrolled); }, 10s)) << "the settings do not scroll";
        ASSERT_TRUE(WaitDrawn(column));
        fieldY = Y(mContent.h) - (kTextH - kTextFieldY);
    }

    // The field, then keys that are shortcuts of the main window (g the grid,
    // i a new frame).
    cShot const page = Grab(cRect{X(200), Y(100), mContent.w - 220, mContent.h - 200});
    cRect const field{X(kBrushPanelX + 9 + 1), fieldY - 8, 120, 16};
    mDesktop->Click(X(kBrushPanelX + kTextFieldX), fieldY);
    cShot const empty = mDesktop->Settled(field);
    mDesktop->Type("gig");
    Rest();
    EXPECT_TRUE(WaitUntil([&] { return Changed(empty, Grab(field)).w >= 12; }, 10s)) << "the field did not take the keys";
    EXPECT_TRUE(mDesktop->Settled(page.area).Same(page)) << "a key ran a shortcut of the main window";
}

// Run after run, what was on screen comes back: the layer panel raised off the
// lower edge stays there with the display window above it; the Brush panel
// dragged over the Colour and Tools panels and raised lies over them again;
// the display window shows its page where it did.
TEST_P(DesktopLayout, ARestartBringsBackWhatWasOnScreen)
{
    ASSERT_NO_FATAL_FAILURE(OpenMainWindow());
    ASSERT_NO_FATAL_FAILURE(QuitBySigterm());
    // The layer panel 52 pixels above its first place.
    std::string const ini = Preferences();
    std::string const stored = IniValue(ini, "LayerPanel", "win_y");
    ASSERT_FALSE(stored.empty()) << ini;
    std::string const layersY = std::to_string(std::atoi(stored.c_str()) - 52);
    std::ofstream(PreferencesPath()) << WithIniValues(ini, "LayerPanel", {{"win_y", layersY}});

    ASSERT_NO_FATAL_FAILURE(OpenMainWindow());
    int const layersTop = Y(std::atoi(layersY.c_str()) - 18);
    cShot shown = Grab(mContent);
    cShot const gadgets = PartOf(shown, cRect{X(kBrushPanelX + 1), Y(kBrushPanelY + 2), kTitleGadgetsW, kTitleGadgetsH});
    auto expectLayersInPlace = [&](cShot const& shot, char const* when) {
        std::vector<int> const rows =
            RowsShowing(PartOf(shot, cRect{X(150), Y(0), 400, mContent.h}), gadgets, X(197));
        EXPECT_NE(std::find(rows.begin(), rows.end(), layersTop + 2), rows.end())
            << when << ": the layer panel is not at its stored place";
    };
    expectLayersInPlace(shown, "first start");
    // The Brush panel dragged up over the Colour panel onto the Tools panel's
    // lower part, then raised by a click on its left edge.
    cRect const left{X(0), Y(60), 190, layersTop - Y(60)};
    cShot const undragged = PartOf(shown, left);
    constexpr int kUp = 250;
    mDesktop->Drag(X(kBrushPanelX + 100), Y(kBrushPanelY + 8), X(kBrushPanelX + 100), Y(kBrushPanelY + 8 - kUp));
    mDesktop->Click(X(kBrushPanelX + 3), Y(kBrushPanelY - kUp + 250));
    Rest();
    ASSERT_TRUE(WaitDrawn(mContent));
    shown = Grab(mContent);
    ASSERT_FALSE(PartOf(shown, left).Same(undragged)) << "the drag moved nothing";
    ASSERT_NO_FATAL_FAILURE(QuitBySigterm());

    ASSERT_NO_FATAL_FAILURE(OpenMainWindow());
    cShot const again = Grab(mContent);
    expectLayersInPlace(again, "restart");
    EXPECT_TRUE(PartOf(again, left).Same(PartOf(shown, left))) << "the panels on the left are not as they were";
    // The rest too: the display window with its page where it showed it.
    cRect const changed = Changed(shown, again);
    EXPECT_EQ(changed.w, 0) << "what was on screen changed at " << changed.x << ", " << changed.y << " over "
                            << changed.w << " x " << changed.h;
}

// The Fill tool's settings, taller than the room below the Colour panel on a
// small screen, leave the Colour panel's controls in sight: the panel ends
// on the screen and scrolls its settings instead.
TEST_P(DesktopLayout, TheFillToolsSettingsLeaveTheColourPanelInSightAndScroll)
{
    ASSERT_NO_FATAL_FAILURE(OpenMainWindow());
    cRect const colour{X(0), Y(kColourY), kColumnW, kColourH};
    cRect const column{X(0), Y(0), kColumnW, mContent.h};
    cShot const before = Grab(mContent);
    mDesktop->Click(X(kFillIconX), Y(kFillIconY));
    Rest();
    ASSERT_TRUE(WaitUntil([&] { return !Grab(column).Same(PartOf(before, column)); }, 10s)) << "no Fill settings";
    ASSERT_TRUE(WaitDrawn(column));
    cShot const fill = Grab(column);
    EXPECT_TRUE(PartOf(fill, colour).Same(PartOf(before, colour))) << "the Fill settings lie on the Colour panel";
    // Where they do not fit below it, they scroll: the panel's lower part
    // changes and the Colour panel still shows.
    if (Y(kBrushPanelY + kFillH) <= Y(mContent.h))
        return;
    int const x = X(kColumnW - 3 - kScrollBarFromRight);
    cRect const settings{X(0), Y(kBrushPanelY + 60), kColumnW - 12, mContent.h - kBrushPanelY - 60};
    mDesktop->Drag(x, Y(kBrushPanelY + 60), x, Y(mContent.h - 10));
    Rest();
    EXPECT_TRUE(WaitUntil([&] { return !Grab(settings).Same(PartOf(fill, settings)); }, 10s))
        << "the Fill settings do not scroll";
    EXPECT_TRUE(mDesktop->Settled(colour).Same(PartOf(before, colour))) << "the scrolled settings lie on the Colour panel";
}

// Run after run, the panels come back as they were: the main window
// maximized stays maximized; the Fill settings raised over the Colour panel
// lie over it again; the Light Table left across the layer panel is where it
// was.
TEST_P(DesktopLayout, ARestartBringsBackAMaximizedWindowAndThePanelsOverOneAnother)
{
    ASSERT_NO_FATAL_FAILURE(OpenMainWindow());
    cRect const normal = mContent;
    mDesktop->Maximize(mWindow);
    ASSERT_TRUE(WaitUntil([&] { return mDesktop->Maximized(mWindow); }, 10s)) << "the window was not maximized";
    ASSERT_NO_FATAL_FAILURE(Settle());
    ASSERT_TRUE(mContent.w != normal.w || mContent.h != normal.h) << "maximized, the window kept its size";
    ASSERT_TRUE(WaitDrawn(mContent));
    // The Fill settings dragged up over the Colour panel's lower part, then raised.
    cRect const column{X(0), Y(0), kColumnW, mContent.h};
    cShot const tools = Grab(column);
    mDesktop->Click(X(kFillIconX), Y(kFillIconY));
    Rest();
    ASSERT_TRUE(WaitUntil([&] { return !Grab(column).Same(PartOf(tools, column)); }, 10s)) << "no Fill settings";
    ASSERT_TRUE(WaitDrawn(column));
    constexpr int kUp = 120;
    mDesktop->Drag(X(100), Y(kBrushPanelY + 8), X(100), Y(kBrushPanelY + 8 - kUp));
    mDesktop->Click(X(3), Y(kBrushPanelY - kUp + 200));
    Rest();
    ASSERT_TRUE(WaitDrawn(column));
    // The Light Table from the Window menu, dragged down across the layer panel.
    cRect const below{X(0), Y(60), mContent.w, mContent.h - 60};
    cShot const without = Grab(below);
    mDesktop->Click(X(kWindowX), Y(kWindowY));
    mDesktop->Settled(cRect{X(kWindowX - 40), Y(18), 200, 500});
    mDesktop->Click(X(kLightTableX), Y(kLightTableY));
    Rest();
    cRect table;
    ASSERT_TRUE(WaitUntil(
        [&] {
            table = Changed(without, Grab(below));
            return table.w > 300 && table.h > 100;
        },
        20s))
        << "no Light Table";
    mDesktop->Settled(table);
    int const down = Y(mContent.h - 200) - table.y;
    mDesktop->Drag(table.x + 100, table.y + 8, table.x + 100, table.y + 8 + down);
    Rest();
    ASSERT_TRUE(WaitDrawn(mContent));
    cShot const shown = Grab(mContent);
    ASSERT_NO_FATAL_FAILURE(QuitBySigterm());
    EXPECT_EQ(IniValue(Preferences(), "MacOSXPrefs", "windowmaximized"), "1");

    ASSERT_NO_FATAL_FAILURE(OpenMainWindow());
    EXPECT_TRUE(mDesktop->Maximized(mWindow)) << "the window comes back not maximized";
    ASSERT_EQ((std::pair{mContent.w, mContent.h}), (std::pair{shown.area.w, shown.area.h}));
    // The title bars where they were, each over what it lay on: the Fill
    // panel's over the Colour panel, the Light Table's over the layer panel.
    cShot const again = Grab(mContent);
    cRect const fillTitle{X(0), Y(kBrushPanelY - kUp), kColumnW, 18};
    cRect const tableTitle{table.x, table.y + down, table.w, 18};
    for (auto const& [title, what] : {std::pair{fillTitle, "the Fill settings' title bar"},
                                      std::pair{tableTitle, "the Light Table's title bar"}}) {
        cRect const changed = Changed(PartOf(shown, title), PartOf(again, title));
        EXPECT_EQ(changed.w, 0) << what << " changed at " << changed.x << ", " << changed.y << " over " << changed.w
                                << " x " << changed.h;
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, DesktopLayout, ::testing::Values(cRect{0, 0, 1920, 1080}, cRect{0, 0, 1366, 768}),
                         ScreenName);

} // namespace
