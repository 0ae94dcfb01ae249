// The navigator: following a display window, its panel's zoom controls and
// thumbnail, and its preferences.
#include "display/maxizoom.h"
#include "display/navigator.h"
#include "display/navpanel.h"
#include "display/navzoom.h"
#include "display/zoomcommands.h"
#include "display/zoomfurniture.h"

#include "core/wstring.h"
#include "platform/platformhooks.h"
#include "project/multiproject.h"
#include "project/projectdisplay.h"
#include "raster/pointdevice.h"
#include "raster/rgbablock.h"
#include "requester/aibuttoncalls.h"
#include "requester/aimessage.h"
#include "requester/aitextbutton.h"
#include "tests/requester/headlessscreen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <string>

namespace {

// Preferences held in memory, keyed as "section/key". Tests fill it before loading and read it
// after saving.
std::map<std::string, std::string> gNavPrefs;

std::string Narrow(cWString const& s)
{
    std::string out;
    for (int i = 0; i < s.Length(); ++i)
        out += static_cast<char>(s[i]);
    return out;
}

// Returns the stored text or the default. The result is cut to size - 1 characters plus the
// terminator, and the returned length is that of the cut text.
int Load(cWString const& section, cWString const& key, char* buffer, cWString const& def, int size)
{
    auto it = gNavPrefs.find(Narrow(section) + "/" + Narrow(key));
    // The temporary string from Narrow(def) lives until the end of this full expression, so its
    // characters are still valid while they are copied.
    std::snprintf(buffer, static_cast<size_t>(size), "%s", it != gNavPrefs.end() ? it->second.c_str() : Narrow(def).c_str());
    return static_cast<int>(std::strlen(buffer));
}

int Save(cWString const& section, cWString const& key, cWString const& value)
{
    gNavPrefs[Narrow(section) + "/" + Narrow(key)] = Narrow(value);
    return 1;
}

class NavigatorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        OpenHeadlessScreen();
        gNavPrefs.clear();
        cPlatformHooks hooks;
        hooks.loadPrefString = Load;
        hooks.savePrefString = Save;
        // Installed before the display opens, so preferences read from here on come from the map.
        SetPlatformHooks(hooks);
        ZoomResetFirstPass();
        project = new cMultiProject(400, 300, "", 25.0, 1.0, 0, 0);
        MultiProject_SetCurrentDirect(project);
        // A failure here skips the test body but TearDown still runs, so its loop has to cope with
        // a project that has no display.
        ASSERT_TRUE(OpenMultiMaxiZoom());
        zoom = static_cast<MaxiZoom*>(project->mDisplays);
    }
    void TearDown() override
    {
        CloseNav();
        // Removes the head of the list until none is left; it ends only because each call unlinks
        // the display it is given.
        while (project->mDisplays)
            MultiProject_RemoveDisplay(project->mDisplays, 0x2);
        MultiProject_SetCurrentDirect(nullptr);
        // Deleted only once its displays are gone and it is no longer the current project.
        delete project;
        CurrentSelectedReq = nullptr;
        ClearNavigatorPosition();
        SetPlatformHooks(cPlatformHooks());
        CloseHeadlessScreen();
    }
    // Hands a gadget message straight to the panel's handler, with no event loop between. The
    // vertical position is fixed at 10, so tests can vary only x.
    static int Send(int message, int id, double x = 0, int buttons = 1, int step = 0)
    {
        AIGadgetMsg m{};
        m.id = id;
        m.x = x;
        m.y = 10;
        m.buttons = buttons;
        m.step = step;
        return NavMessageFonc(NavPanelReq(), message, &m);
    }
    cMultiProject* project = nullptr;
    MaxiZoom* zoom = nullptr;
};

TEST_F(NavigatorTest, FollowsTheWindowAndStepsItsZoom)
{
    ASSERT_EQ(GetNavigatorUser(), zoom);
    EXPECT_EQ(NavFactor(), zoom->zoomX);
    // The centre of the view is the page centre after opening.
    int cx = 0, cy = 0;
    GetNavCenter(&cx, &cy);
    EXPECT_NEAR(cx, 200, 1);
    EXPECT_NEAR(cy, 150, 1);
    EXPECT_DOUBLE_EQ(CalcNavZoomSizeX(10), 10 / zoom->zoomX);
    // A step moves to the neighbouring factor of the zoom table, so 0.75 goes out to 0.5. 100 is
    // the largest entry and stays put stepping in; 150, beyond the table, comes back unchanged.
    struct Case {
        double from;
        bool in;
        double to;
    } const cases[] = {{0.11, false, 0.1}, {100, true, 100}, {150, false, 150}, {1, true, 1.5}, {0.75, false, 0.5}};
    for (Case const& c : cases)
        EXPECT_DOUBLE_EQ(c.in ? NavZoomStepIn(c.from) : NavZoomStepOut(c.from), c.to) << c.from;
    ToolZoomCommand(100, 100, 1);
    EXPECT_GT(zoom->zoomX, 0);
    EXPECT_EQ(NavFactor(), zoom->zoomX);
}

TEST_F(NavigatorTest, PanelFieldDragAndSliderBoundTheFactor)
{
    OpenNav();
    ASSERT_NE(NavPanelReq(), nullptr);
    // The field holds a percentage whose fraction is dropped: 150.7 gives 1.5. Zero is raised to
    // one percent, 0.01.
    AISetTextButton(NavPanelReq(), 31, cWString(L"150.7"));
    Send(kAIMsgGadgetUp, 31);
    EXPECT_DOUBLE_EQ(zoom->zoomX, 1.5);
    AISetTextButton(NavPanelReq(), 31, cWString(L"0"));
    Send(kAIMsgGadgetUp, 31);
    EXPECT_DOUBLE_EQ(zoom->zoomX, 0.01);

    zoom->ChangeFactor(1.0);
    // The press records where the drag starts and the factor at that moment. Moving from 100 to 50
    // raises 1.0 to 3.0; going far right to 5000 stops at the lower bound of 0.01.
    Send(kAIMsgGadgetDown, 10, 100, 2);
    Send(kAIMsgGadgetTrack, 10, 50, 2);
    EXPECT_NEAR(zoom->zoomX, 3.0, 1e-9);
    Send(kAIMsgGadgetTrack, 10, 5000, 2);
    EXPECT_NEAR(zoom->zoomX, 0.01, 1e-9);
    Send(kAIMsgGadgetUp, 10, 5000, 2);

    zoom->ChangeFactor(1.0);
    // A slider step of 10 adds one percent to the factor, 1.0 to 1.01.
    Send(kAIMsgMiniSlider, 30, 0, 1, 10);
    EXPECT_NEAR(zoom->zoomX, 1.01, 1e-9);
}

TEST_F(NavigatorTest, ThumbnailShowsTheOutlineAndClearsWithoutAProject)
{
    RGBABlock image(120, 90, true);
    FaitPreview(&image);
    int red = 0;
    // Counts pixels of the exact outline colour. The threshold is loose, so it proves an outline
    // is there without fixing its shape.
    for (int i = 0; i < 120 * 90; ++i)
        red += image.pixels[i] == nPixel::Make(255, 255, 72, 72);
    EXPECT_GT(red, 50);
    // A press on the thumbnail centres the view on the point under it.
    OpenNav();
    RGBABlock* thumb = AIGetButtonImage(NavPanelReq(), 10, 0);
    ASSERT_NE(thumb, nullptr);
    // A quarter of the width lies away from the middle, so a press that did nothing would not pass
    // for a centred view.
    const cPoint2D p = ButtonToProject(thumb->width / 4.0, thumb->height / 2.0);
    Send(kAIMsgGadgetDown, 10, thumb->width / 4.0, 1);
    int cx = 0, cy = 0;
    GetNavCenter(&cx, &cy);
    // Only x is compared, because Send presses at y 10 while p was computed at half height.
    EXPECT_NEAR(cx, p.x, 2);
    MultiProject_SetCurrentDirect(nullptr);
    FaitPreview(&image);
    for (int i = 0; i < 120 * 90; ++i)
        ASSERT_EQ(image.pixels[i], 0u);
    MultiProject_SetCurrentDirect(project);
}

TEST_F(NavigatorTest, AzimuthIsTakenRelativeToThePage)
{
    zoom->angle = 90;
    zoom->RecalcSliders(false);
    cPointDevice d;
    d.Channels[cPointDevice::TiltDirection] = {1, 0.1};
    d.Channels[cPointDevice::Rotation] = {1, 0.5};
    d.Channels[cPointDevice::Direction] = {1, 0.1};
    NavFixAzimuth(&d);
    // Angles are fractions of a full turn and the page is turned by 0.25: 0.1 - 0.25 = -0.15,
    // which wraps to 0.85. Rotation becomes 0.5 - 0.25, and Direction is left alone.
    EXPECT_NEAR(d.Channels[cPointDevice::TiltDirection].Value, 0.85, 1e-12);
    EXPECT_NEAR(d.Channels[cPointDevice::Rotation].Value, 0.25, 1e-12);
    EXPECT_NEAR(d.Channels[cPointDevice::Direction].Value, 0.1, 1e-12);
}

TEST_F(NavigatorTest, PreferencesKeepTheMinimumSizeAndTheOpenState)
{
    gNavPrefs["Navigator/WIN_W"] = "100";
    gNavPrefs["Navigator/WIN_H"] = "50";
    gNavPrefs["Navigator/DockingMode"] = "0";
    gNavPrefs["Navigator/Display"] = "on";
    LoadNavPrefs();
    // Nothing calls OpenNav here: the stored "on", in lower case, is enough for loading to open
    // the panel.
    ASSERT_NE(NavPanelReq(), nullptr);
    // The stored 100 by 50 is below the minimum, so both sides are raised, and the raised width is
    // what gets saved.
    EXPECT_EQ(NavPanelReq()->innerWidth, 185);
    EXPECT_EQ(NavPanelReq()->innerHeight, 120);
    SaveNavPrefs();
    EXPECT_EQ(gNavPrefs["Navigator/Display"], "ON");
    EXPECT_EQ(gNavPrefs["Navigator/DockingMode"], "2");
    EXPECT_EQ(gNavPrefs["Navigator/WIN_W"], "185");
    CloseNav();
    EXPECT_EQ(NavPanelReq(), nullptr);
    // The open state is written as it stands at the time of saving, so the same call now stores
    // OFF.
    SaveNavPrefs();
    EXPECT_EQ(gNavPrefs["Navigator/Display"], "OFF");
}

} // namespace
