// The main bar: placements, its buttons following the panel flags and the
// preserve locks, the gauge, its preferences; the panel toggles.
#include "app/mainbar.h"
#include "pluginhost/scriptpanel.h"
#include "app/paneltoggles.h"
#include "app/prefs.h"
#include "display/canvasdocking.h"
#include "project/preservemode.h"
#include "raster/rgbablock.h"
#include "requester/aibuttoncalls.h"
#include "requester/aiguicolor.h"
#include "requester/aimessage.h"
#include "requester/drawhelpers.h"
#include "requester/hmenu.h"
#include "requester/iconsheet.h"
#include "requester/hreq.h"
#include "requester/menulookup.h"
#include "requester/reqgrab.h"
#include "requester/reqlist.h"
#include "requester/reqpos.h"

#include "configfixture.h"
#include "tests/requester/headlessscreen.h"

namespace {

// Opens each test with a floating bar at 100, 100 and no preserve lock. The bar's state lives in
// globals, so TearDown closes the bar and clears the flags before the screen goes away.
class MainBar : public ConfigTreeTest {
protected:
    void SetUp() override
    {
        ConfigTreeTest::SetUp();
        Start();
        OpenHeadlessScreen();
        nMainBar::DockingMode = kBarFloating;
        nMainBar::ReqX = nMainBar::ReqY = 100;
        SetCurrentPreserveMode(0);
    }
    void TearDown() override
    {
        CloseBar();
        SetCurrentPreserveMode(0);
        Toggle_Panel_Layer = Toggle_Panel_Remote = Toggle_Panel_Grid = 0;
        CloseHeadlessScreen();
        ConfigTreeTest::TearDown();
    }
    // Read afresh on each use: closing, docking and floating replace the bar, and a pointer kept
    // across them would be stale.
    static HReq* Bar() { return nMainBar::BarReq; }
    static bool On(int id) { return AIGetCheckBox(Bar(), id) != 0; }
    static int Gadgets()
    {
        int n = 0;
        // The callback captures nothing so that it can be passed as a plain function pointer; the
        // counter travels through the void pointer instead. Returning 0 lets the enumeration go on
        // to the next gadget.
        EnumButtonReq(
            Bar(),
            [](HReq*, int, void* count) {
                ++*static_cast<int*>(count);
                return 0;
            },
            &n);
        return n;
    }
};

TEST(MainBarPlacement, NearTheEdgesTheBarDocks)
{
    // Results are 2 for docked at the top, 3 for docked at the bottom and 4 for floating. On a
    // screen 768 high the top zone ends at 40 inclusive and the bottom one starts at 768 - 40 =
    // 728.
    struct Case {
        int y, placement;
    } const cases[] = {{-5, 2}, {0, 2}, {40, 2}, {41, 4}, {727, 4}, {728, 3}, {2000, 3}};
    for (Case const& c : cases)
        EXPECT_EQ(MainBarPlacement(c.y, 768), c.placement) << c.y;
}

TEST_F(MainBar, FloatingAndDockedLayouts)
{
    OpenBar();
    ASSERT_NE(Bar(), nullptr);
    EXPECT_EQ(Toggle_Panel_Menu, 1);
    EXPECT_EQ(Gadgets(), 24);
    int x = 0, y = 0;
    AIGetButtonPos(Bar(), kBarPreserveTrans, &x, &y, nullptr, nullptr, 0);
    EXPECT_EQ(x, 80);
    EXPECT_EQ(y, 95);
    // The gauge gadget shows ProxyBlock itself, not a copy, so what is drawn into the block is
    // what the button displays.
    EXPECT_EQ(AIGetButtonImage(Bar(), kBarGauge, 0), nMainBar::ProxyBlock);
    HReq* first = Bar();
    OpenBar(); // open already: brought to the front
    EXPECT_EQ(Bar(), first);

    CloseBar();
    EXPECT_EQ(Bar(), nullptr);
    EXPECT_EQ(nMainBar::ProxyBlock, nullptr);
    EXPECT_EQ(Toggle_Panel_Menu, 0);
    DrawProxyState(1, 2); // nothing to draw into

    nMainBar::DockingMode = kBarDockedBottom;
    OpenBar();
    ASSERT_NE(Bar(), nullptr);
    EXPECT_EQ(Gadgets(), 25); // the drag bar too
    AIGetButtonPos(Bar(), kBarNew, &x, &y, nullptr, nullptr, 0);
    EXPECT_EQ(x, 12);
    EXPECT_NE(ChercheBoutonReq(Bar(), kBarDragBar), nullptr);
}

TEST_F(MainBar, AnUnknownDockingModeFloats)
{
    // 7 is no docking mode. Loading the preferences also opens the bar, as Display is on, and the
    // lower case spelling is accepted although saving writes ON.
    SavePrefString(L"MainMenuBar", L"DockingMode", L"7");
    SavePrefString(L"MainMenuBar", L"Display", L"on");
    LoadMainMenuBarPrefs();
    EXPECT_EQ(nMainBar::DockingMode, kBarFloating);
    ASSERT_NE(Bar(), nullptr);
    EXPECT_EQ(Gadgets(), 24);
}

TEST_F(MainBar, DraggedToAnEdgeItDocksAndKeepsItsFloatingPlace)
{
    OpenBar();
    AIMoveReq(Bar(), 300, 200, 0);
    // The third value is 1 once the drag has ended and 0 while it goes on. A height of 10 lies
    // within 40 of the top edge, so the bar docks there.
    AIReqMoveMsg done{300, 10, 1, Bar(), 0, 0};
    AISendMessage(Bar(), kAIMsgMoved, &done);
    EXPECT_EQ(nMainBar::DockingMode, kBarDockedTop);
    ASSERT_NE(Bar(), nullptr);
    EXPECT_NE(ChercheBoutonReq(Bar(), kBarDragBar), nullptr);
    CloseBar();
    // The place kept is 300, 200, where the bar floated, and not the 300, 10 where it was dropped
    // to dock.
    EXPECT_EQ(nMainBar::ReqX, 300);
    EXPECT_EQ(nMainBar::ReqY, 200);

    // Dragging a docked bar away makes it float at once, where it is dragged.
    OpenBar();
    AIReqMoveMsg drag{250, 300, 0, Bar(), 0, 0};
    AISendMessage(Bar(), kAIMsgMoved, &drag);
    EXPECT_EQ(nMainBar::DockingMode, kBarFloating);
    ASSERT_NE(Bar(), nullptr);
    // The bar under the pointer was replaced during the drag, so the handler writes the new one
    // into the message. Its position must agree with the message too, or the rest of the drag
    // would work from a wrong place.
    EXPECT_EQ(drag.req, Bar());
    int x = 0, y = 0;
    AIGetReqPos(Bar(), &x, &y);
    EXPECT_EQ(drag.x, x);
    EXPECT_EQ(drag.y, y);
}

TEST_F(MainBar, TheGaugeWithoutAPreviewIsFull)
{
    OpenBar();
    ASSERT_NE(nMainBar::ProxyBlock, nullptr);
    // Cleared by hand so that the 1 expected below can come from MMBProxyChange alone.
    nMainBar::NeedRedrawTimeButton = 0;
    MMBProxyChange(nullptr, 0);
    EXPECT_EQ(nMainBar::NeedRedrawTimeButton, 1);
    // The change just marks the gauge and asks for ticks; the drawing is done when a tick arrives,
    // which clears the mark again.
    EXPECT_NE(Bar()->grab & kGrabTicks, 0u);
    AIEditMainFonc(Bar(), kAIMsgGrabTicks, nullptr);
    EXPECT_EQ(nMainBar::NeedRedrawTimeButton, 0);
    RGBABlock const* img = nMainBar::ProxyBlock;
    // Rows come first: this is the pixel at x 120, y 12, in the selected colour because with no
    // preview the gauge counts as full.
    EXPECT_EQ(img->rows[12][120], AIGUIColor()->mGadgetStatSelected);
    EXPECT_EQ(img->rows[5][50], nPixel::Make(255, 0, 0, 0));
    // A right press on the custom panel button with no custom panel does nothing.
    AIGadgetMsg right{kBarCustomPanels, 1, 1, 2, nullptr, 0, 0, 0};
    EXPECT_EQ(AIEditMainFonc(Bar(), kAIMsgGadgetDown, &right), 1);
}

TEST_F(MainBar, ButtonsFollowThePreserveLocksAndThePanelFlags)
{
    OpenBar();
    TogglePRed();
    TogglePGreen();
    EXPECT_TRUE(On(kBarPreserveRed));
    EXPECT_TRUE(On(kBarPreserveGreen));
    TogglePBlue(); // the third lock clears all three
    EXPECT_FALSE(On(kBarPreserveRed));
    EXPECT_FALSE(On(kBarPreserveGreen));
    EXPECT_FALSE(On(kBarPreserveBlue));

    // The panel flag and the bar button must move together, whichever of the toggle, open or close
    // calls is used.
    ToggleLayerPanel();
    EXPECT_EQ(Toggle_Panel_Layer, 1);
    EXPECT_TRUE(On(kBarLayers));
    ToggleLayerPanel();
    EXPECT_EQ(Toggle_Panel_Layer, 0);
    EXPECT_FALSE(On(kBarLayers));
    OpenLayerPanelToogle();
    EXPECT_TRUE(On(kBarLayers));
    CloseLayerPanelToogle();
    EXPECT_FALSE(On(kBarLayers));

    ToggleGridPanel(); // no bar button
    EXPECT_EQ(Toggle_Panel_Grid, 1);
    // The scripts panel opens and closes from its toggle.
    ToggleRexxPanel();
    EXPECT_TRUE(QuorvelReq && IsValidReq(QuorvelReq));
    ToggleRexxPanel();
    EXPECT_EQ(QuorvelReq, nullptr);

    // The fixture does not reset canvas docking, so the test notes the state it finds and toggles
    // twice to return to it.
    int const docked = StateCanvasDocking();
    ToggleCanvasDocking();
    EXPECT_NE(StateCanvasDocking(), docked);
    EXPECT_EQ(On(kBarCanvasDocking), StateCanvasDocking() != 0);
    ToggleCanvasDocking();
    EXPECT_EQ(StateCanvasDocking(), docked);
}

// Every button shows its icon, centred, whether its function is on or off.
TEST_F(MainBar, EveryButtonShowsItsIconInBothStates)
{
    struct Button {
        int id;
        MenuImage* icon;
    } const buttons[] = {
        {kBarNew, &ImageNewP},          {kBarOpen, &ImageOpenP},          {kBarSave, &ImageSaveP},
        {kBarClose, &ImageCloseP},      {kBarPaper, &ImagePapier},        {kBarGrid, &ImageGrille},
        {kBarGuides, &ImageGuides},     {kBarTools, &ImageTools},         {kBarCustomPanels, &ImageCustomPanel},
        {kBarLightTable, &ImageLightTable}, {kBarNavigator, &ImageNavigator}, {kBarPlayback, &ImagePlay},
        {kBarLayers, &ImageLayer},      {kBarGradient, &ImageCycle},      {kBarCoordinates, &ImageCoord},
        {kBarPalette, &ImageFaitPal},   {kBarStencil, &ImageStencil},     {kBarCanvasDocking, &ImageFullScreen},
        {kBarPreserveTrans, &ImagePT},  {kBarPreserveRed, &ImageRedC},    {kBarPreserveGreen, &ImageGreenC},
        {kBarPreserveBlue, &ImageBlueC},
    };
    // Floating and docked bars are laid out differently, so each button is checked in both.
    for (int mode : {kBarFloating, kBarDockedTop}) {
        nMainBar::DockingMode = mode;
        OpenBar();
        ASSERT_NE(Bar(), nullptr);
        for (Button const& b : buttons) {
            RGBABlock* icon = GetBlockFromMenuImage(b.icon);
            ASSERT_NE(icon, nullptr);
            for (int state : {0, 1}) {
                if (On(b.id) != (state != 0))
                    AIChangeCheckBox(Bar(), b.id, state);
                HMenu const* g = ChercheBoutonReq(Bar(), b.id);
                ASSERT_NE(g, nullptr);
                // Gadget edges are inclusive, hence the + 1. With left 10, right 33 and an icon 20
                // wide, (33 - 10 - 20 + 1) / 2 = 2, and the icon starts at 12.
                int const x0 = g->left + (g->right - g->left - icon->width + 1) / 2;
                int const y0 = g->top + (g->bottom - g->top - icon->height + 1) / 2;
                // Fully opaque icon pixels are the ones compared, since through the others the
                // button face, which may change with the state, can show.
                int opaque = 0, shown = 0;
                for (int y = 0; y < icon->height; ++y)
                    for (int x = 0; x < icon->width; ++x)
                        if (nPixel::Alpha(icon->rows[y][x]) == 255) {
                            ++opaque;
                            shown += Bar()->image->rows[y0 + y][x0 + x] == icon->rows[y][x];
                        }
                // Without this an empty icon would pass, as 0 shown would equal 0 opaque.
                EXPECT_GT(opaque, 10) << b.id;
                if (g->label && *g->label) // "TB" is written over its icon
                    EXPECT_GT(shown, opaque / 2) << "button " << b.id << " state " << state << " mode " << mode;
                else
                    EXPECT_EQ(shown, opaque) << "button " << b.id << " state " << state << " mode " << mode;
            }
            rgbablock_free(icon);
        }
        // OpenBar merely raises a bar that is already open, so the next mode gets its own layout
        // only after this one is closed.
        CloseBar();
    }
}

TEST_F(MainBar, PreferencesReopenTheBarAndThePlaybackPanelFlag)
{
    OpenBar();
    AIMoveReq(Bar(), 210, 220, 0);
    Toggle_Panel_Remote = 1;
    SaveMainMenuBarPrefs();
    // Saving also closes the bar, yet Display is stored as ON, because it was open when the save
    // began.
    EXPECT_EQ(Bar(), nullptr);
    EXPECT_EQ(LoadPrefString(L"MainMenuBar", L"Display", L""), cWString(L"ON"));
    EXPECT_EQ(LoadPrefString(L"MainMenuBar", L"DockingMode", L""), cWString(L"4"));
    EXPECT_EQ(LoadPrefString(L"MainMenuBar", L"WIN_X", L""), cWString(L"210"));
    EXPECT_EQ(LoadPrefString(L"MainMenuBar", L"WIN_Y", L""), cWString(L"220"));
    EXPECT_EQ(LoadPrefString(L"Remote", L"Display", L""), cWString(L"ON"));

    // Spoils the values in memory, so that the place and the flag checked below must come from the
    // stored preferences.
    Toggle_Panel_Remote = 0;
    nMainBar::ReqX = nMainBar::ReqY = 0;
    LoadMainMenuBarPrefs();
    ASSERT_NE(Bar(), nullptr);
    int x = 0, y = 0;
    AIGetReqPos(Bar(), &x, &y);
    EXPECT_EQ(x, 210);
    EXPECT_EQ(y, 220);
    EXPECT_EQ(Toggle_Panel_Remote, 1);
    EXPECT_TRUE(On(kBarPlayback));

    SavePrefString(L"MainMenuBar", L"Display", L"OFF");
    // The bar has to be closed first; otherwise a null pointer after loading would not show that
    // OFF keeps it from opening.
    CloseBar();
    LoadMainMenuBarPrefs();
    EXPECT_EQ(Bar(), nullptr);
}

} // namespace
