// A display window opens beside the tool panels' column, not under it, and
// above the layer panel, wherever its place came from.
#include "app/paneltoggles.h"
#include "app/prefs.h"
#include "custompanels/menuanimator.h"
#include "display/displayprefs.h"
#include "display/hud.h"
#include "display/maxizoom.h"
#include "display/zoomcommands.h"
#include "display/zoomfurniture.h"
#include "filterstack/gui/stackgui.h"
#include "keyframes/filter16state.h"
#include "layerpanel/lpprefs.h"
#include "layerpanel/lpstate.h"
#include "project/multiproject.h"
#include "requester/hmenu.h"
#include "requester/hreq.h"
#include "requester/maxireq.h"
#include "requester/reqdock.h"
#include "requester/reqlist.h"
#include "requester/reqplace.h"
#include "requester/reqpos.h"
#include "tests/requester/headlessscreen.h"

#include "configfixture.h"
#include "startupfixture.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <string>
#include <utility>
#include <vector>

namespace {

using DisplayPlace = StartupTest;

// The right edge of the panels along the left edge of the free area (the tool
// panels' column), 0 when there is none.
int ToolColumnRight(HReq const* except)
{
    int zx = 0, zy = 0, zw = 0, zh = 0;
    CalcDockingZone(&zx, &zy, &zw, &zh);
    int right = 0;
    for (int i = 0; i < sgReqList.Count(); ++i)
        if (HReq const* r = static_cast<HReq const*>(sgReqList[i]); r != except && r->shown && r->left <= zx && r->width < 300)
            right = std::max(right, r->left + r->width);
    return right;
}

// A display window clear of the panels: right of the tool panels' column,
// ending above the layer panel, and, where it was made shorter, showing the
// whole page.
void ExpectClear(MaxiZoom const* window, HReq const* layers)
{
    HReq const* req = window->req;
    int zx = 0, zy = 0, zw = 0, zh = 0;
    CalcDockingZone(&zx, &zy, &zw, &zh);
    EXPECT_GE(req->left, ToolColumnRight(req));
    EXPECT_GE(req->top, zy);
    EXPECT_LE(req->top + req->height, layers->top) << "the play bar lies under the layer panel";
}

TEST_F(DisplayPlace, FirstWindowBesideTheToolPanelsAndAboveTheLayerPanel)
{
    ASSERT_TRUE(StartLikeTheProgram()); // the panels dock along the left edge
    HReq* const layers = nLayerPanel::State().req;
    ASSERT_NE(layers, nullptr) << "the layer panel opens with the preferences";
    ASSERT_GT(ToolColumnRight(nullptr), 0) << "no panel along the left edge";
    cMultiProject* project = cMultiProject::Current();
    ZoomResetFirstPass(); // the run's first window, whatever windows opened before
    ASSERT_EQ(OpenMultiMaxiZoom(), 1);
    auto* window = static_cast<MaxiZoom*>(project->mDisplays);
    ASSERT_NE(window, nullptr);
    ExpectClear(window, layers);
    // On this short screen the computed size did not fit: the window ends
    // where the panel begins and shows the whole page there.
    EXPECT_EQ(window->req->top + window->req->height, layers->top);
    EXPECT_LT(window->zoomX, 1.0);
    EXPECT_LE(project->mWidth * window->zoomX, window->areaW);
    EXPECT_LE(project->mHeight * window->zoomY, window->areaH);
    EXPECT_EQ(window->centerHudX, std::trunc(window->hud->Width() * 0.5));
}

// A place stored by an earlier run across the layer panel and under the tool
// panels (a cascaded window's, saved at quit), and the cascaded windows that
// follow: each ends above the layer panel with the page fitted again; a
// window the user moved afterwards stays where it was put.
TEST_F(DisplayPlace, StoredAndCascadedWindowsEndAboveTheLayerPanel)
{
    cMultiProject* project = nullptr;
    ASSERT_TRUE(StartLikeTheProgram());
    project = cMultiProject::Current();
    HReq* const layers = nLayerPanel::State().req;
    ASSERT_NE(layers, nullptr);
    int const storedY = layers->top - 300;
    for (auto const& [key, value] : {std::pair{L"DisplayW", project->mWidth}, {L"DisplayH", project->mHeight},
                                     {L"ReqX", 60}, {L"ReqY", storedY}, {L"ReqW", 680}, {L"ReqH", 560}})
        SavePrefString(L"Display", key, cWString(std::to_string(value).c_str(), cWString::eUTF8));
    SavePrefString(L"Display", L"Zoom", L"1.000000");
    ZoomResetFirstPass();
    ASSERT_EQ(OpenMultiMaxiZoom(), 1);
    auto* stored = static_cast<MaxiZoom*>(project->mDisplays);
    ASSERT_NE(stored, nullptr);
    ExpectClear(stored, layers);
    EXPECT_LT(stored->zoomX, 1.0) << "the page was not fitted again";
    EXPECT_LE(project->mWidth * stored->zoomX, stored->areaW);
    EXPECT_LE(project->mHeight * stored->zoomY, stored->areaH);

    // Windows that cascade from there, none of them laid exactly over another.
    std::vector<std::pair<int, int>> corners{{stored->req->left, stored->req->top}};
    for (int i = 0; i < 3; ++i) {
        MultiDisplay* const before = project->mDisplays;
        ASSERT_EQ(OpenMultiMaxiZoom(), 1);
        auto* cascaded = static_cast<MaxiZoom*>(project->mDisplays);
        ASSERT_NE(cascaded, before);
        ExpectClear(cascaded, layers);
        std::pair<int, int> const corner{cascaded->req->left, cascaded->req->top};
        EXPECT_EQ(std::count(corners.begin(), corners.end(), corner), 0)
            << "window " << i + 1 << " hides an earlier one at " << corner.first << ", " << corner.second;
        corners.push_back(corner);
    }

    // Moved by the user across the panel: it stays there while others open.
    HReq* const moved = stored->req;
    AIMoveReq(moved, moved->left + moved->innerLeft, layers->top - 40 + moved->innerTop, 0);
    int const left = moved->left, top = moved->top;
    ASSERT_GT(top + moved->height, layers->top);
    ASSERT_EQ(OpenMultiMaxiZoom(), 1);
    EXPECT_EQ(moved->left, left);
    EXPECT_EQ(moved->top, top);
}

// The effect stack stored open by an earlier run where its lower rows lay
// across the layer panel's top (its place when it first opened in the middle
// of a larger screen): restored at start, it ends above the layer panel, shorter
// where the screen is short, its bottom row (split preview, Hide handles,
// Preview, Apply) in sight.
TEST_F(DisplayPlace, TheRestoredEffectStackEndsAboveTheLayerPanel)
{
    ASSERT_TRUE(StartLikeTheProgram());
    // As the configuration the start panel chose holds it; the panels open
    // from it again (the layer panel, which lies along the bottom, after the stack).
    for (auto const& [key, value] : {std::pair{L"Display", L"ON"}, {L"WIN_X", L"773"}, {L"WIN_Y", L"335"},
                                     {L"WIN_W", L"372"}, {L"WIN_H", L"400"}})
        SavePrefString(L"EffectStackGUI", key, value);
    SaveLayerPanelPrefs(); // and closes it
    ASSERT_EQ(nLayerPanel::State().req, nullptr);
    LoadAllPrefs();
    HReq* const layers = nLayerPanel::State().req;
    ASSERT_NE(layers, nullptr);
    nFilterStack::cStackGUI* const panel = nFilterStack::GetCurrentStackGUI();
    ASSERT_NE(panel, nullptr);
    HReq* const stack = panel->Requester();
    ASSERT_NE(stack, nullptr) << "the effect stack was not restored";
    EXPECT_TRUE(stack->shown);
    int zx = 0, zy = 0, zw = 0, zh = 0;
    CalcDockingZone(&zx, &zy, &zw, &zh);
    EXPECT_GE(stack->top, zy);
    EXPECT_LE(stack->top + stack->height, layers->top) << "the effect stack's bottom row lies under the layer panel";
    EXPECT_GE(stack->innerHeight, nFilterStack::cStackGUI::kMinHeight);
    // Its gadgets lie inside it.
    int lowest = 0;
    for (int i = 0; stack->menus && i < stack->menus->Count(); ++i)
        if (HMenu const* g = static_cast<HMenu const*>((*stack->menus)[i]); g && !(g->kind & kMenuHidden))
            lowest = std::max(lowest, int(g->bottom));
    EXPECT_GT(lowest, stack->height / 2);
    EXPECT_LT(lowest, stack->height);
    nFilterStack::DeleteCurrentStackGUI();
    Filter16State() = cFilter16State();
    Toggle_Panel_Effect = 0;
}

// Floating panels that carry user data of their own (a custom panel) stay
// where they were stored; only the display window that opens moves.
TEST_F(DisplayPlace, FloatingPanelsStayWhereTheyWereStored)
{
    ASSERT_TRUE(StartLikeTheProgram());
    for (int const x : {0, 50, 120}) {
        auto* panel = new cMenuAnimator;
        panel->mX = x;
        panel->mY = 300;
        panel->mW = 160;
        panel->mH = 60;
        panel->OpenReq();
        ASSERT_NE(panel->mReq, nullptr);
        int px = -1, py = -1;
        AIGetReqPos(panel->mReq, &px, &py);
        ASSERT_EQ(px, std::max(x, 1)); // the frame's outline on the screen
        ASSERT_EQ(OpenMultiMaxiZoom(), 1);
        AIGetReqPos(panel->mReq, &px, &py);
        EXPECT_EQ(px, std::max(x, 1));
        EXPECT_EQ(py, 300);
        cMenuAnimator::End(panel);
    }
}

// A display window that fills the free area reaches behind the layer panel:
// Zoom to Fit fits the page into the part above it.
TEST_F(DisplayPlace, ZoomToFitOfAWindowFillingTheFreeAreaFitsThePartInSight)
{
    ASSERT_TRUE(StartLikeTheProgram());
    HReq* const layers = nLayerPanel::State().req;
    ASSERT_NE(layers, nullptr);
    cMultiProject* project = cMultiProject::Current();
    ZoomResetFirstPass();
    ASSERT_EQ(OpenMultiMaxiZoom(), 1);
    auto* window = static_cast<MaxiZoom*>(project->mDisplays);
    ASSERT_NE(window, nullptr);
    // The display window maximized, as the main bar's button does; the mode
    // goes back for the tests after this one.
    struct cFloatingAgain {
        ~cFloatingAgain() { ChangeMaxiReqMode(0, nullptr); }
    } const floatingAgain;
    ChangeMaxiReqMode(1, window->req);
    window = static_cast<MaxiZoom*>(project->mDisplays);
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->reqMode, 2);
    ASSERT_NE(window->hud, nullptr);
    int const areaTop = window->req->top + window->areaY;
    ASSERT_GT(areaTop + window->hud->Height(), layers->top) << "the window does not reach behind the layer panel";
    window->Fit();
    double const half = project->mHeight * window->zoomY / 2;
    EXPECT_GE(areaTop + window->centerHudY - half, areaTop);
    EXPECT_LE(areaTop + window->centerHudY + half, layers->top) << "the page runs behind the layer panel";
}

} // namespace

namespace {

// A display window maximized when the preferences are saved stores the place
// and size it goes back to, not the maximized rectangle.
TEST_F(DisplayPlace, AMaximizedWindowStoresItsNormalPlaceAndSize)
{
    ASSERT_TRUE(StartLikeTheProgram());
    cMultiProject* project = cMultiProject::Current();
    ZoomResetFirstPass();
    ASSERT_EQ(OpenMultiMaxiZoom(), 1);
    auto* window = static_cast<MaxiZoom*>(project->mDisplays);
    ASSERT_NE(window, nullptr);
    HReq* const req = window->req;
    int const x = req->left + req->innerLeft, y = req->top + req->innerTop, w = req->innerWidth,
              h = req->innerHeight;
    AIMaximizeReq(req);
    ASSERT_TRUE(req->maximized);
    ASSERT_GT(req->innerWidth, w);
    CurrentSelectedReq = req;
    SaveDisplayPrefs();
    auto stored = [](wchar_t const* key) { return std::wcstol(LoadPrefString(L"Display", key, L"").Chars(), nullptr, 10); };
    EXPECT_EQ(stored(L"ReqX"), x);
    EXPECT_EQ(stored(L"ReqY"), y);
    EXPECT_EQ(stored(L"ReqW"), w);
    EXPECT_EQ(stored(L"ReqH"), h);
}

} // namespace
