// Every line of the menu bar reaches what it stands for: the keyboard action
// (through the action table, as a key would run it) or, for the lines that
// stand for no action, their own operation; the Window menu ticks the panels
// that are open; the About line and the settings' Keyboard button open their
// panels.
#include "app/aboutpanel.h"
#include "app/bookmarks.h"
#include "app/filehisto.h"
#include "app/keyboardpanel.h"
#include "app/keydisplay.h"
#include "app/keyedit.h"
#include "app/keygeneral.h"
#include "app/keylayers.h"
#include "app/keypanels.h"
#include "app/keyshapes.h"
#include "app/keytable.h"
#include "app/keytools.h"
#include "app/mainmenu.h"
#include "app/menuactions.h"
#include "app/paneltoggles.h"
#include "app/settingspanel.h"
#include "platform/textdrawing.h"
#include "project/multiproject.h"
#include "project/projectchange.h"
#include "requester/popup.h"
#include "requester/poptool.h"
#include "requester/reqlist.h"
#include "tests/requester/headlessscreen.h"

#include "configfixture.h"
#include "panelinput.h"

#include <array>
#include <cstddef>
#include <set>
#include <utility>
#include <vector>

using namespace nPanelInput;

namespace {

// The records of the static actions run, by index.
std::vector<int> sgRan;

// An action is a plain function with no way to be told which one it is, so the index is built into
// the function itself. Each index gives a separate function.
template <std::size_t I>
void Record()
{
    sgRan.push_back(int(I));
}

// Expands the index list into an array whose entry i is Record<i>. The array can then be indexed
// at run time, which a template argument cannot.
template <std::size_t... I>
std::array<tKeyFunction, sizeof...(I)> Recorders(std::index_sequence<I...>)
{
    return {&Record<I>...};
}

// While it lives every static action records its run instead of acting; the
// table is built as at start-up.
class RecordedActions {
public:
    // Swaps the function pointers in FoncNameBase itself, so two of these objects must not
    // overlap: the second would save recorders as if they were the real functions.
    RecordedActions()
    {
        static auto const recorders = Recorders(std::make_index_sequence<kStaticActionCount>());
        for (int i = 0; i < kStaticActionCount; ++i) {
            mSaved[std::size_t(i)] = FoncNameBase[i].function;
            FoncNameBase[i].function = recorders[std::size_t(i)];
        }
        // The table is built once the swap is complete, so it is made from entries that already
        // hold the recorders. Clearing the log afterwards drops runs left by an earlier test.
        NewConfKeyRebuildTable();
        sgRan.clear();
    }
    ~RecordedActions()
    {
        // Undoes the constructor in reverse: the table built from the recorders goes first, then
        // the real functions return to their entries.
        FreeFoncName();
        for (int i = 0; i < kStaticActionCount; ++i)
            FoncNameBase[i].function = mSaved[std::size_t(i)];
    }
    // The functions of the actions run since the last call.
    std::vector<tKeyFunction> Ran()
    {
        // Turns the recorded indexes back into the real functions, so tests can compare with names
        // such as Key_ZoomIn. The order of the runs is kept, and the log is emptied so that the
        // next call reports new runs alone.
        std::vector<tKeyFunction> ran;
        for (int i : sgRan)
            ran.push_back(mSaved[std::size_t(i)]);
        sgRan.clear();
        return ran;
    }

private:
    // Entry i is the real function of static action i, the same index that Record<i> logs.
    std::array<tKeyFunction, kStaticActionCount> mSaved{};
};

// Gives the tests a screen without a display, a font, a project list and scripted panel input, all
// of which the menus and panels draw on. TearDown takes the input script away first, while the
// screen still exists.
class MenuRoute : public ConfigTreeTest {
protected:
    void SetUp() override
    {
        ConfigTreeTest::SetUp();
        Start();
        OpenHeadlessScreen();
        TextDrawingConfig("DejaVu Sans", 11.0);
        // A failure here skips the rest of SetUp and the test body, but TearDown still runs.
        ASSERT_EQ(MultiProject_Init(), 1);
        FileHistoClear();
        Install();
    }
    void TearDown() override
    {
        Remove();
        MultiProject_Shutdown();
        MultiProject_FreePageBuffers();
        CloseHeadlessScreen();
        ConfigTreeTest::TearDown();
    }
    // As a member it is set before SetUp and released after TearDown, so the program's texts are
    // in place for as long as menus or panels exist.
    ScopedTable mTexts{ProgramTexts()};
};

// The ids of a title's lines now, separators left out.
std::vector<int> LineIds(int title)
{
    // Builds the menu afresh at each call, so the result reflects the state of the program at that
    // moment. The list ends at the first entry without text; the ids are copied out because the
    // list belongs to the local PopTool.
    PopTool pop;
    FillMenu(title, pop);
    std::vector<int> ids;
    for (Pop const* p = pop.GetList(); p && p->text; ++p)
        if (p->id != kPopSeparatorId)
            ids.push_back(p->id);
    return ids;
}

struct Route {
    // The id is unique only within its title: 1000 is undo in the Edit menu and dependencies in
    // the Project menu. A lookup therefore needs both numbers.
    int title, id;
    std::vector<tKeyFunction> runs; // empty: a line that stands for no action
};

std::vector<Route> const& Routes()
{
    // Built at the first call and kept until the program ends, so the pointers FindRoute hands out
    // stay valid.
    static std::vector<Route> const routes = {
        {kTitleFile, 1, {Key_NewProject}},
        {kTitleFile, 2, {Key_LoadProject}},
        {kTitleFile, 4, {Key_CloseProject}},
        {kTitleFile, 3, {Key_SaveProject}},
        {kTitleFile, 5, {Key_SaveAsProject}},
        {kTitleFile, 7, {}}, // Key_SaveProjectAsTemplate
        {kTitleFile, 21, {Key_SaveSequence}},
        {kTitleFile, 2000, {}}, // image capture
        {kTitleFile, 43, {}},   // acquisition modes
        {kTitleFile, 44, {}},
        {kTitleFile, 45, {}},
        {kTitleFile, 50, {Key_ConfigPrint}},
        {kTitleFile, 51, {Key_Print}},
        {kTitleFile, 666, {Key_Quit}},

        {kTitleEdit, 1000, {Key_Undo}},
        {kTitleEdit, 1003, {Key_MultiRedo}},
        {kTitleEdit, 1002, {Key_Clear}},
        {kTitleEdit, 1005, {Key_BookmarkToggle}},
        {kTitleEdit, 1007, {Key_BookmarkPrev}},
        {kTitleEdit, 1006, {Key_BookmarkNext}},
        {kTitleEdit, 1010, {Key_ShapeApply}},
        {kTitleEdit, 10, {Key_SaveBrushToClipboard}},
        {kTitleEdit, 11, {Key_LoadBrushFromClipboard}},
        {kTitleEdit, 12, {Key_SaveImageToClipboard}},
        {kTitleEdit, 13, {Key_LoadImageFromClipboard}},
        {kTitleEdit, 301, {Key_SwapSpare}},
        {kTitleEdit, 302, {Key_CopyToSpare}},
        {kTitleEdit, 303, {}}, // frees the spare page
        {kTitleEdit, 304, {}}, // Key_ToggleSparePanel
        {kTitleEdit, 100, {}}, // the settings requester

        {kTitleProject, 10, {}}, // Key_ProjectRename
        {kTitleProject, 9, {Key_ProjectDuplicate}},
        {kTitleProject, 11, {Key_OpenProjectSize}},
        {kTitleProject, 12, {}},   // starting frame
        {kTitleProject, 1000, {}}, // dependencies
        {kTitleProject, 315, {Key_UserInsertImageProject}},
        {kTitleProject, 316, {Key_UserAppendImageProject}},
        {kTitleProject, 317, {Key_UserDuplicateImageProject}},
        {kTitleProject, 318, {}}, // deletes the selected or current images
        {kTitleProject, 101, {}}, // background modes
        {kTitleProject, 102, {}},
        {kTitleProject, 103, {}},
        {kTitleProject, 200, {}}, // sound
        {kTitleProject, 201, {}},

        {kTitleLayer, 1, {Key_NewLayer}},
        {kTitleLayer, 2, {Key_NewLayer, Key_LayerMakeAnim}},
        {kTitleLayer, 10, {Key_LayerDuplicate}},
        {kTitleLayer, 12, {Key_NewLayerFromSelectedImages}},
        {kTitleLayer, 11, {Key_LayerRename}},
        {kTitleLayer, 20, {Key_LayerDelete}},
        {kTitleLayer, 21, {Key_LayersAlignLeft}},
        {kTitleLayer, 22, {Key_LayersAlignRight}},
        {kTitleLayer, 25, {Key_UserInsertImage}},
        {kTitleLayer, 26, {Key_UserAppendImage}},
        {kTitleLayer, 27, {Key_DuplicateImage}},
        {kTitleLayer, 28, {}}, // deletes the selected or current images
        {kTitleLayer, 30, {Key_LayerMergeSelected}},
        {kTitleLayer, 31, {Key_LayerMergeVisible}},
        {kTitleLayer, 32, {Key_LayerMergeDisplay}},
        {kTitleLayer, 40, {}}, // display modes
        {kTitleLayer, 41, {}},
        {kTitleLayer, 50, {Key_LayerMakeAnim}},
        {kTitleLayer, 60, {Key_LayerSelectAll}},
        {kTitleLayer, 61, {Key_Cut}},
        {kTitleLayer, 62, {Key_Copy}},
        {kTitleLayer, 63, {Key_Paste}},

        {kTitleFrame, 20, {Key_LayerSelectAllImage}},
        {kTitleFrame, 30, {Key_Cut}},
        {kTitleFrame, 31, {Key_Copy}},
        {kTitleFrame, 32, {Key_Paste}},
        {kTitleFrame, 46, {Key_FlipPageX}},
        {kTitleFrame, 47, {Key_FlipPageY}},
        {kTitleFrame, 48, {Key_FlipPageXY}},
        {kTitleFrame, 50, {Key_LayerReverseSelection}},

        {kTitleView, 10, {}}, // the zoom window
        {kTitleView, 20, {Key_ZoomIn}},
        {kTitleView, 21, {Key_ZoomOut}},
        {kTitleView, 22, {Key_ZoomFit}},
        {kTitleView, 23, {Key_ZoomOneOne}},
        {kTitleView, 25, {Key_ZoomRotationAdd15}},
        {kTitleView, 26, {Key_ZoomRotationSub15}},
        {kTitleView, 27, {Key_ZoomRotationReset}},
        {kTitleView, 30, {Key_ToggleAspect}},
        {kTitleView, 31, {Key_ToggleVideo}},
        {kTitleView, 35, {Key_ToggleCanvasDocking}},
        {kTitleView, 36, {Key_ToggleCanvasDocking}},
        {kTitleView, 50, {}}, // shows the page

        {kTitleWindow, 20, {Key_OpenMainPanel}},
        {kTitleWindow, 27, {Key_OpenMenuPanel}},
        {kTitleWindow, 21, {Key_ToggleToolPanel}},
        {kTitleWindow, 40, {Key_ToggleEffectPanel}},
        {kTitleWindow, 22, {Key_ToggleMixer}},
        {kTitleWindow, 24, {Key_TogglePalettePanel}},
        {kTitleWindow, 25, {Key_ToggleNavigatorPanel}},
        {kTitleWindow, 28, {Key_ToggleRemotePanel}},
        {kTitleWindow, 29, {Key_ToggleLTPanel}},
        {kTitleWindow, 26, {Key_ToggleCoordinates}},
        {kTitleWindow, 30, {Key_ToggleGradient}},
        {kTitleWindow, 32, {Key_ToggleMenuPaper}},
        {kTitleWindow, 33, {Key_ToggleGrid}},
        {kTitleWindow, 34, {Key_ToggleGuides}},
        {kTitleWindow, 41, {}}, // toggles the scripts panel
        {kTitleWindow, 50, {}}, // toggles its panel
        {kTitleWindow, 51, {}}, // toggles its panel
        {kTitleWindow, 52, {}}, // toggles its panel
        {kTitleWindow, 35, {}}, // toggles its panel
        {kTitleWindow, 36, {}}, // toggles its panel
        {kTitleWindow, 37, {}}, // toggles its panel
        {kTitleWindow, 38, {}}, // toggles its panel
        {kTitleWindow, 39, {}}, // toggles its panel

        {kTitleHelp, 11, {}}, // bubble help modes
        {kTitleHelp, 12, {}},
        {kTitleHelp, 13, {}},
        {kTitleHelp, 14, {Key_Help}},
        {kTitleHelp, 15, {}}, // the web site
        {kTitleHelp, 100, {Key_About}},
    };
    return routes;
}

// A null result means that the menu shows a line the table does not know; callers have to test for
// it before reading the route.
Route const* FindRoute(int title, int id)
{
    for (Route const& r : Routes())
        if (r.title == title && r.id == id)
            return &r;
    return nullptr;
}

// Checks both directions: a line shown must have a route, and a route must belong to a line shown.
// Without the second half, a line that vanished from its menu would go unnoticed.
TEST_F(MenuRoute, EveryLineRunsTheActionItStandsFor)
{
    RecordedActions actions;
    int const titles[] = {kTitleFile, kTitleEdit, kTitleProject, kTitleLayer,
                          kTitleFrame, kTitleView, kTitleWindow, kTitleHelp};
    std::set<std::pair<int, int>> shown;
    for (int title : titles) {
        for (int id : LineIds(title)) {
            SCOPED_TRACE(testing::Message() << "title " << title << " line " << id);
            if (title == kTitleWindow && id >= kMenuProjectFirst)
                continue; // the open projects
            // Noted before the route is looked up, so lines without an action count as shown as
            // well.
            shown.insert({title, id});
            Route const* route = FindRoute(title, id);
            // Stops the test on an unknown line, because the code below reads through the pointer.
            ASSERT_NE(route, nullptr) << "a line of no known route";
            // Such lines are checked for their presence only. The recorders do not cover them, so
            // running one would perform the real operation, such as opening the settings.
            if (route->runs.empty())
                continue;
            EXPECT_EQ(RunMenuLine(title, id), 1);
            // Compares the complete list, so an extra action, a missing one or a wrong order
            // fails. Ran also empties the log for the next line.
            EXPECT_EQ(actions.Ran(), route->runs);
        }
    }
    // Every route was a line of its menu.
    for (Route const& r : Routes())
        EXPECT_TRUE(shown.count({r.title, r.id})) << "title " << r.title << " line " << r.id;
}

// A name must match one action as a whole, apart from case. "ZoomIn,ZoomOut" is not split at the
// comma, and neither an empty name nor a null pointer is an error: the answer is just false.
TEST_F(MenuRoute, ANameOfNoActionRunsNothing)
{
    RecordedActions actions;
    EXPECT_TRUE(RunKeyAction("zoomin")); // without regard to case
    EXPECT_EQ(actions.Ran(), std::vector<tKeyFunction>{Key_ZoomIn});
    // Some of these resemble actions that exist as functions: the View menu does reach
    // Key_ZoomRotationAdd15 and the File menu Key_ConfigPrint, yet the names given here do not
    // find them.
    char const* const names[] = {"ZoomRotationAdd15", "ConfigPrint", "ProjectRename", "ZoomIn,ZoomOut", "", nullptr};
    for (char const* name : names) {
        EXPECT_FALSE(RunKeyAction(name)) << (name ? name : "null");
        // The false answer alone would not show that nothing ran, so the log is checked too.
        EXPECT_TRUE(actions.Ran().empty());
    }
}

TEST_F(MenuRoute, WindowMenuTicksTheOpenPanels)
{
    struct Tick {
        int id;
        // Points at the program's own flag for the panel, which the test sets directly to pretend
        // that the panel is open.
        int* open;
        bool toggles; // the line stands for no action: it toggles the panel itself
    } const ticks[] = {
        {20, &Toggle_Panel_Main, false},
        {27, &Toggle_Panel_Menu, false},
        {21, &Toggle_Panel_Tools, false},
        {40, &Toggle_Panel_Effect, false},
        {22, &Toggle_Panel_Layer, false},
        {24, &Toggle_Panel_Palette, false},
        {25, &Toggle_Panel_Navigator, false},
        {28, &Toggle_Panel_Remote, false},
        {29, &Toggle_Panel_LT, false},
        {26, &Toggle_Panel_Coordinates, false},
        {30, &Toggle_Panel_Gradient, false},
        {32, &Toggle_Panel_Paper, false},
        {33, &Toggle_Panel_Grid, false},
        {34, &Toggle_Panel_Guide, false},
        {50, &Toggle_Panel_PathManager, true},
        {51, &Toggle_Panel_PixelTracker, true},
        {52, &Toggle_Panel_StrokeRecorder, true},
        {35, &Toggle_Panel_ShapeCfg, true},
        {36, &Toggle_Panel_ConCfg, true},
        {37, &Toggle_Panel_DispSet, true},
        {38, &Toggle_Panel_DeviceSet, true},
        {39, &Toggle_Panel_PreviewSet, true},
    };
    // Keeps the flags in table order, which lets the last loop restore them by index. All are
    // cleared first, so that one flag at a time can be tested.
    std::vector<int> saved;
    for (Tick const& t : ticks) {
        saved.push_back(*t.open);
        *t.open = 0;
    }
    // The ticked panel lines with one flag set (or none).
    auto ticked = [&]() {
        PopTool pop;
        FillMenu(kTitleWindow, pop);
        std::vector<int> ids;
        // Ids from kMenuCustomPanelFirst upwards are left out, since no flag in the table stands
        // for them.
        for (Pop const* p = pop.GetList(); p && p->text; ++p)
            if ((p->flags & kPopChecked) && p->id < kMenuCustomPanelFirst)
                ids.push_back(p->id);
        return ids;
    };
    EXPECT_TRUE(ticked().empty());
    for (Tick const& t : ticks) {
        SCOPED_TRACE(t.id);
        *t.open = 1;
        // Compares the whole list, so a flag that ticks a second line fails just as one that ticks
        // none: with the grid's flag set, the result must be exactly {33}.
        EXPECT_EQ(ticked(), std::vector<int>{t.id});
        *t.open = 0;
        // The remaining lines go through an action, and no recorders are installed in this test,
        // so they are not run here. Their actions are checked by the test of the routes.
        if (!t.toggles)
            continue;
        // Chosen, the line opens its panel; chosen again, closes it.
        EXPECT_EQ(RunMenuLine(kTitleWindow, t.id), 1);
        // This time the test has not set the flag itself: the tick shows that running the line
        // did.
        EXPECT_EQ(ticked(), std::vector<int>{t.id});
        EXPECT_EQ(RunMenuLine(kTitleWindow, t.id), 1);
        EXPECT_TRUE(ticked().empty());
    }
    // Puts back what the flags held before the test, relying on both lists having the same order.
    for (std::size_t i = 0; i < std::size(ticks); ++i)
        *ticks[i].open = saved[i];
}

TEST_F(MenuRoute, AboutLineOpensTheAboutPanel)
{
    // The number of panels is taken beforehand and compared at the end, which shows that the panel
    // was removed from the list and not merely hidden.
    int const panels = sgReqList.Count();
    bool seen = false;
    // The handler has to be in place before the line is run, because the panel opens and closes
    // within that call. It notes whether the opened panel is the About panel and then answers it
    // with Return.
    OnOpen([&](HReq* p) {
        seen = p == AboutReq();
        Return();
    });
    EXPECT_EQ(RunMenuLine(kTitleHelp, 100), 1);
    EXPECT_TRUE(seen);
    // The pointer must be cleared once the panel has closed, or a later opening could mistake it
    // for a live panel.
    EXPECT_EQ(AboutReq(), nullptr);
    EXPECT_EQ(sgReqList.Count(), panels);
}

TEST_F(MenuRoute, KeyboardButtonOfTheSettingsOpensTheKeyboardPanel)
{
    int const panels = sgReqList.Count();
    bool seen = false;
    // Once true, the flag stays true, since the watch may be called again after the keyboard panel
    // has closed. The test for null matters: with no panel open, p and KeyReq could both be null
    // and would compare equal.
    sgWatch = [&](HReq* p) { seen = seen || (p && p == nKeyboardPanel::KeyReq); };
    // The General page is the first; nobody answers either panel: both cancel.
    Steps({When(kGeneralKeyboard, [](HReq* p) { ClickOn(p, kGeneralKeyboard); })});
    // The click has to be scripted before this call, which returns after both panels have gone.
    OpenMenuSettings();
    EXPECT_TRUE(seen);
    // Shows that the keyboard panel ended by being cancelled; the count below then shows that
    // neither panel was left behind.
    EXPECT_EQ(nKeyboardPanel::AbortKey, 1);
    EXPECT_EQ(sgReqList.Count(), panels);
}

} // namespace
