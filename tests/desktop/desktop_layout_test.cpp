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
#include <vector>

namespace {

using namespace std::chrono_literals;

// The Brush panel: its place on a first start (outer top-left, in the main
// window), the Text tool's icon and the text field from the panel's outer
// top-left with the Text tool's settings shown.
constexpr int kBrushPanelX = 0, kBrushPanelY = 398;
constexpr int kTextIconX = 122, kTextIconY = 64;
constexpr int kTextFieldX = 40, kTextFieldY = 18 + 106 + 325 + 8;
// The two gadgets at a title bar's left end (close and depth).
constexpr int kTitleGadgetsW = 40, kTitleGadgetsH = 14;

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

// The Text tool's settings, the tallest, show whole: the panel moves up where
// they would run off the screen; a click in its text field gives it the keys,
// which type there and run none of the main window's shortcuts.
TEST_P(DesktopLayout, TheTextToolsSettingsShowWholeAndItsFieldTakesTheKeys)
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
    ASSERT_GE(top, Y(0)) << "the Brush panel's title is hidden";
    // Its lowest controls (Make Brush) above the screen's lower edge.
    EXPECT_LE(top + 18 + 106 + 355 + 18, Y(mContent.h)) << "the Text tool's settings run off the screen";

    // The field, then keys that are shortcuts of the main window (g the grid,
    // i a new frame).
    cShot const page = Grab(cRect{X(200), Y(100), mContent.w - 220, mContent.h - 200});
    cRect const field{X(kBrushPanelX + 9 + 1), top + kTextFieldY - 8, 120, 16};
    mDesktop->Click(X(kBrushPanelX + kTextFieldX), top + kTextFieldY);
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

INSTANTIATE_TEST_SUITE_P(Screens, DesktopLayout, ::testing::Values(cRect{0, 0, 1920, 1080}, cRect{0, 0, 1366, 768}),
                         ScreenName);

} // namespace
