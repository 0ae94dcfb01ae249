// The first display window of a run at a place the screen cannot hold with
// its controls in sight: fitted to the screen before it is laid out, laid out
// and drawn once; at quit its own place and size are stored without a layout,
// and the next run shows its page where it was.
#include "app/mainprefs.h"
#include "app/menuactions.h"
#include "app/paneltoggles.h"
#include "app/prefs.h"
#include "app/saveallprefs.h"
#include "core/pixel.h"
#include "display/displayhooks.h"
#include "display/maxizoom.h"
#include "display/zoomcommands.h"
#include "filterstack/gui/stackgui.h"
#include "keyframes/filter16state.h"
#include "layerpanel/lpstate.h"
#include "platform/screen.h"
#include "project/multiproject.h"
#include "raster/rgbablock.h"
#include "requester/hreq.h"
#include "requester/openedpanels.h"
#include "requester/ownplace.h"
#include "requester/reqpos.h"

#include "startupfixture.h"

#include <algorithm>
#include <array>
#include <climits>
#include <ostream>
#include <string>
#include <utility>

namespace {

int StoredDisplayInt(wchar_t const* key)
{
    char text[64] = {};
    LoadPrefString(L"Display", key, text, L"", sizeof text);
    return std::stoi(std::string(text));
}

void StoreDisplayInt(wchar_t const* key, int value)
{
    SavePrefString(L"Display", key, cWString(std::to_string(value).c_str(), cWString::eUTF8));
}

// Counts the layouts of display windows: each lays out its furniture's play
// bar through the display hooks, which build it as the shell's do.
class cLayoutCount {
public:
    cLayoutCount() : mInstalled(InstalledDisplayHooks())
    {
        sShellBar = mInstalled.remoteUI;
        sCount = 0;
        cDisplayHooks counting = mInstalled;
        counting.remoteUI = [](HReq* area, cMultiProject* project) {
            ++sCount;
            if (sShellBar)
                sShellBar(area, project);
        };
        SetDisplayHooks(counting);
    }
    ~cLayoutCount() { SetDisplayHooks(mInstalled); }
    cLayoutCount(cLayoutCount const&) = delete;
    cLayoutCount& operator=(cLayoutCount const&) = delete;
    int Count() const { return sCount; }

private:
    cDisplayHooks const mInstalled;
    static inline int sCount = 0;
    static inline void (*sShellBar)(HReq*, cMultiProject*) = nullptr;
};

struct cStartPlace {
    char const* name;   // of the case
    bool stored;        // a place stored by an earlier run, else the computed one
    int x, above, w, h; // stored inner rectangle, its top this far above the layer panel's
    bool movedOnly;     // fitted by a move alone, at its own size
};

void PrintTo(cStartPlace const& place, std::ostream* out)
{
    *out << place.name;
}

class DisplayStart : public StartupTest, public ::testing::WithParamInterface<cStartPlace> {};

} // namespace

TEST_P(DisplayStart, AFittedFirstWindowIsLaidOutOnceAndStoresItsOwnPlaceAtQuit)
{
    cStartPlace const& place = GetParam();
    ASSERT_TRUE(StartLikeTheProgram());
    cMultiProject* project = cMultiProject::Current();
    HReq* const layers = nLayerPanel::State().req;
    ASSERT_NE(layers, nullptr);
    int const storedCentreX = place.x + 250, storedCentreY = layers->top - place.above + 90;
    if (place.stored) {
        StoreDisplayInt(L"DisplayW", project->mWidth);
        StoreDisplayInt(L"DisplayH", project->mHeight);
        StoreDisplayInt(L"ReqX", place.x);
        StoreDisplayInt(L"ReqY", layers->top - place.above);
        StoreDisplayInt(L"ReqW", place.w);
        StoreDisplayInt(L"ReqH", place.h);
        StoreDisplayInt(L"CenterX", storedCentreX);
        StoreDisplayInt(L"CenterY", storedCentreY);
        SavePrefString(L"Display", L"Zoom", L"0.500000");
    }
    cLayoutCount const layouts;
    ZoomResetFirstPass();
    ASSERT_EQ(OpenMultiMaxiZoom(), 1);
    auto* window = static_cast<MaxiZoom*>(project->mDisplays);
    ASSERT_NE(window, nullptr);
    HReq* const req = window->req;
    ASSERT_TRUE(AIReqFitted(req)) << "the screen holds the asked place: nothing is fitted";
    EXPECT_EQ(layouts.Count(), 1) << "laid out at the asked place, then again at the fitted one";
    EXPECT_EQ(window->draws, 1) << "the picture was drawn before the window was fitted, or again after";

    int x = 0, y = 0, w = 0, h = 0;
    AIGetReqOwnRect(req, &x, &y, &w, &h);
    int atX = 0, atY = 0;
    AIGetReqPosEx(req, &atX, &atY, 0);
    if (place.stored) {
        EXPECT_EQ((std::pair{x, y}), (std::pair{place.x, layers->top - place.above}));
    }
    if (place.movedOnly) {
        ASSERT_EQ((std::pair{w, h}), (std::pair{req->innerWidth, req->innerHeight}));
        ASSERT_NE(atX, x);
        // Moved into sight, the window took its page along.
        EXPECT_EQ(int(atX + window->centerHudX + window->areaX), storedCentreX + atX - x);
        EXPECT_EQ(int(atY + window->centerHudY + window->areaY), storedCentreY + atY - y);
    } else {
        ASSERT_NE(h, req->innerHeight);
    }
    // At its own place the page would lie as far from the window's corner.
    int const centreX = int(atX + window->centerHudX + window->areaX) + x - atX;
    int const centreY = int(atY + window->centerHudY + window->areaY) + y - atY;
    // Another project current: storing the first one's window leaves it
    // current, and no page is taken out of its store.
    cMultiProject* const other = MultiProject_NewEx(8, 4, "other", 25.0, 1.0, 0, 0);
    ASSERT_NE(other, nullptr);
    ASSERT_EQ(cMultiProject::Current(), other);
    SaveAllPrefs();
    EXPECT_EQ(cMultiProject::Current(), other) << "storing a window's place made its project current";
    EXPECT_EQ(layouts.Count(), 1) << "the window was laid out anew to store its place";
    EXPECT_EQ(window->draws, 1) << "the window was drawn anew to store its place";
    EXPECT_EQ(StoredDisplayInt(L"ReqX"), x);
    EXPECT_EQ(StoredDisplayInt(L"ReqY"), y);
    EXPECT_EQ(StoredDisplayInt(L"ReqW"), w);
    EXPECT_EQ(StoredDisplayInt(L"ReqH"), h);
    EXPECT_EQ(StoredDisplayInt(L"CenterX"), centreX);
    EXPECT_EQ(StoredDisplayInt(L"CenterY"), centreY);
    if (place.movedOnly) {
        EXPECT_EQ((std::pair{centreX, centreY}), (std::pair{storedCentreX, storedCentreY}));
    }
}

INSTANTIATE_TEST_SUITE_P(Places, DisplayStart,
                         ::testing::Values(cStartPlace{"Computed", false, 0, 0, 0, 0, false},
                                           cStartPlace{"StoredAcrossTheLayerPanel", true, 60, 300, 680, 560, false},
                                           cStartPlace{"StoredUnderTheToolPanels", true, 60, 300, 600, 220, true}),
                         [](::testing::TestParamInfo<cStartPlace> const& info) {
                             return std::string(info.param.name);
                         });

namespace {

// Starts with a project of its own (as one named on the command line), its
// page of one colour; where that colour shows on the screen.
class DisplayRestart : public StartupTest {
protected:
    void TearDown() override
    {
        nFilterStack::DeleteCurrentStackGUI();
        Filter16State() = cFilter16State();
        Toggle_Panel_Effect = 0;
        StartupTest::TearDown();
    }
    static constexpr Pixel kPageColour = nPixel::Make(255, 20, 200, 90);
    // The project's window, the run's first.
    static MaxiZoom* OpenWindow(int w, int h)
    {
        cMultiProject* const project = MultiProject_NewEx(w, h, "wide", 25.0, 1.0, 0, 0);
        if (!project || !HImage.page || HImage.page->width != w || HImage.page->height != h)
            return nullptr;
        HImage.page->Fill(kPageColour);
        ZoomResetFirstPass();
        if (OpenMultiMaxiZoom() != 1)
            return nullptr;
        project->RefreshDisplay();
        return static_cast<MaxiZoom*>(project->mDisplays);
    }
    // The rectangle (x, y, w, h) over which the page shows on the screen once
    // the window system has drawn the window.
    static std::array<int, 4> PageOnScreen(MaxiZoom const* window)
    {
        if (HReq* req = window->req; req && req->refreshFunction)
            req->refreshFunction(req, 0, 0, req->width, req->height);
        RGBABlock const* s = HScreenBackBuffer();
        int x0 = INT_MAX, y0 = INT_MAX, x1 = -1, y1 = -1;
        for (int y = 0; s && y < s->height; ++y)
            for (int x = 0; x < s->width; ++x)
                if (s->rows[y][x] == kPageColour) {
                    x0 = std::min(x0, x), x1 = std::max(x1, x);
                    y0 = std::min(y0, y), y1 = std::max(y1, y);
                }
        return x1 < 0 ? std::array<int, 4>{} : std::array<int, 4>{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
    }
};

} // namespace

// A page wider than the screen, its window made narrower by the effect stack
// opened over its controls; the preferences saved at quit and the program
// started again with them: the page shows where it showed, at the zoom it had.
TEST_F(DisplayRestart, APageShownInAWindowMadeNarrowerComesBackWhereItWas)
{
    ASSERT_TRUE(StartLikeTheProgram());
    MaxiZoom* window = OpenWindow(1920, 1080);
    ASSERT_NE(window, nullptr);
    int const wide = window->req->width;
    ASSERT_TRUE(RunKeyAction("OpenEffectPanel"));
    AIKeepOpenedPanelsInSight(); // as the main loop's next pass
    ASSERT_LT(window->req->width, wide) << "the window made no room for the effect stack";
    std::array<int, 4> const shown = PageOnScreen(window);
    ASSERT_GT(shown[2], 0) << "the page does not show";
    double const zoom = window->zoomX;
    SaveAllPrefs();
    ASSERT_EQ(SaveConfigPrefs(), 1);
    StopLikeTheProgram();
    CloseHeadlessScreen();

    OpenHeadlessScreen();
    ResetCascadePos();
    ASSERT_TRUE(StartLikeTheProgram());
    RestoreLastSeenPanelsFromPrefs({}); // then the project named on the command line opens
    nFilterStack::cStackGUI const* const stack = nFilterStack::GetCurrentStackGUI();
    ASSERT_TRUE(stack && stack->Requester()) << "the effect stack was not restored";
    window = OpenWindow(1920, 1080);
    ASSERT_NE(window, nullptr);
    EXPECT_LT(window->req->width, wide) << "the window made no room for the effect stack";
    EXPECT_EQ(window->zoomX, zoom);
    EXPECT_EQ(PageOnScreen(window), shown) << "the page moved on the screen";
}
