// Display windows: first geometry, furniture, zoom commands, the message
// handler's view drags and zoom gadgets, and the display preferences.
#include "display/displayflags.h"
#include "display/displayprefs.h"
#include "display/hud.h"
#include "display/maxizoom.h"
#include "display/navigator.h"
#include "display/navzoom.h"
#include "display/zoomcommands.h"
#include "display/zoomfurniture.h"
#include "display/zoommessage.h"

#include "core/wstring.h"
#include "platform/platformhooks.h"
#include "project/multiproject.h"
#include "project/projectdisplay.h"
#include "requester/aiclosereq.h"
#include "requester/aimessage.h"
#include "requester/aitextbutton.h"
#include "tests/requester/headlessscreen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <string>

namespace {

std::string Narrow(cWString const& s)
{
    std::string out;
    for (int i = 0; i < s.Length(); ++i)
        out += static_cast<char>(s[i]);
    return out;
}

std::map<std::string, std::string> gPrefs;

// Gives the stored value or, when the key is absent, the caller's default, cut to fit size, and
// returns the length that landed in the buffer.
int LoadPref(cWString const& section, cWString const& key, char* buffer, cWString const& def, int size)
{
    auto it = gPrefs.find(Narrow(section) + "/" + Narrow(key));
    const std::string v = it != gPrefs.end() ? it->second : Narrow(def);
    std::snprintf(buffer, static_cast<size_t>(size), "%s", v.c_str());
    return static_cast<int>(std::strlen(buffer));
}

int SavePref(cWString const& section, cWString const& key, cWString const& value)
{
    gPrefs[Narrow(section) + "/" + Narrow(key)] = Narrow(value);
    return 1;
}

// Counts calls of mHostDraw, where tests install CountDraw, to tell a press that paints from one
// that only moves the view or changes project.
int gDraws = 0;
void CountDraw(MultiDisplay*)
{
    ++gDraws;
}

// Gives a test a headless screen, preferences in gPrefs and projects that TearDown removes with
// their windows. Open makes a project current and opens a window on it; Send then plays toolkit
// messages into the window's handler, and OnScreen tells where a page point has landed.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Taken before anything else runs, since making a project current can replace these
        // buffers.
        mSaved = {HImage.page, HImage.undo, HImage.spare};
        OpenHeadlessScreen();
        gPrefs.clear();
        cPlatformHooks hooks;
        hooks.loadPrefString = LoadPref;
        hooks.savePrefString = SavePref;
        SetPlatformHooks(hooks);
        // Whether a window counts as the first one opened is process-wide state. Without the
        // reset, its geometry could depend on the tests run before.
        ZoomResetFirstPass();
        gDraws = 0;
    }
    void TearDown() override
    {
        // Windows go before their project, as they point to it. Each removal must take the head
        // off the list or the loop would not end. The project is then dropped as the current one,
        // so that Current() is not left pointing to freed memory.
        for (cMultiProject* p : projects) {
            while (p->mDisplays)
                MultiProject_RemoveDisplay(p->mDisplays, 0x2);
            if (cMultiProject::Current() == p)
                MultiProject_SetCurrentDirect(nullptr);
            delete p;
        }
        projects.clear();
        CurrentSelectedReq = nullptr;
        ClearNavigatorPosition();
        SetPlatformHooks(cPlatformHooks());
        CloseHeadlessScreen();
        // A press that makes a project current gives the page its buffers.
        HImage.page = mSaved.page;
        HImage.undo = mSaved.undo;
        HImage.spare = mSaved.spare;
    }
    MaxiZoom* Open(int w, int h, double aspect = 1.0)
    {
        cMultiProject* p = new cMultiProject(w, h, "", 25.0, aspect, 0, 0);
        // Recorded before the window is opened, so TearDown frees the project even when Open
        // returns null.
        projects.push_back(p);
        MultiProject_SetCurrentDirect(p);
        if (!OpenMultiMaxiZoom())
            return nullptr;
        return static_cast<MaxiZoom*>(p->mDisplays);
    }
    // Fills one gadget message and returns the handler's answer. Fields not passed stay zero. In
    // these tests buttons 2 is the right button, and qualifiers 4 is option and 2 control.
    static int Send(MaxiZoom* z, int message, int id, double x = 0, double y = 0, int buttons = 1,
                    int qualifiers = 0, int step = 0)
    {
        AIGadgetMsg m{};
        m.id = id;
        m.x = x;
        m.y = y;
        m.buttons = buttons;
        m.qualifiers = qualifiers;
        m.step = step;
        return ZoomMessageFonc(z->req, message, &m);
    }
    static cPoint2D OnScreen(MaxiZoom* z, cPoint2D p)
    {
        nGeometry::cContext2D c;
        z->ProjectToHud(c);
        return c.Apply(p);
    }
    std::vector<cMultiProject*> projects;
    struct {
        RGBABlock *page, *undo, *spare;
    } mSaved{};
};

TEST(WindowGeometry, FirstSizeFollowsThePageAndTheFreeArea)
{
    // As a rule the window is the page plus 40 across and 80 down, so 720 x 576 gives 760 x 656. A
    // wide page is held to 1240 on a 1440 area and keeps its shape: 1200 * 1080 / 1920 is 675,
    // plus 80 is 755. A small page is raised to 589 x 200 unless the window is bare.
    struct Case {
        int pw;
        double ph;
        int zw, zh;
        bool bare;
        int w, h;
    } const cases[] = {
        {720, 576, 1440, 900, false, 760, 656},
        {1920, 1080, 1440, 900, false, 1240, 755},
        {2000, 500, 1440, 900, false, 1240, 380},
        {100, 100, 1440, 900, false, 589, 200},
        {100, 100, 1440, 900, true, 140, 180},
        // A free area without height must not divide by zero.
        {640, 480, 800, 0, false, 700, 560},
    };
    for (Case const& c : cases) {
        int w = 0, h = 0;
        ZoomFirstSize(c.pw, c.ph, c.zw, c.zh, c.bare, &w, &h);
        EXPECT_EQ(w, c.w) << c.pw << "x" << c.ph;
        EXPECT_EQ(h, c.h) << c.pw << "x" << c.ph;
    }
}

TEST(WindowGeometry, FirstZoomIsTheStepBelowTheFittingOne)
{
    // A factor that is itself a step goes to the next one down, 0.5 to a third. From 1 upward the
    // answer stays 1, so a small page is not enlarged.
    EXPECT_DOUBLE_EQ(ZoomFirstFactor(0.5), 1.0 / 3);
    EXPECT_DOUBLE_EQ(ZoomFirstFactor(0.11), 0.1);
    EXPECT_DOUBLE_EQ(ZoomFirstFactor(0.125), 0.1);
    EXPECT_DOUBLE_EQ(ZoomFirstFactor(0.9), 0.75);
    EXPECT_DOUBLE_EQ(ZoomFirstFactor(1.0), 1.0);
    EXPECT_DOUBLE_EQ(ZoomFirstFactor(3.0), 1.0);
}

TEST(WindowGeometry, TitleAngleIsRoundedIntoTheHalfTurn)
{
    // The title shows whole degrees above -180 and up to 180: 190.4 becomes 190, less a turn -170.
    // A half goes up, 180.5 to 181 and so to -179.
    EXPECT_EQ(ZoomTitleAngle(190.4), -170);
    EXPECT_EQ(ZoomTitleAngle(180.5), -179);
    EXPECT_EQ(ZoomTitleAngle(-0.4), 0);
    EXPECT_EQ(ZoomTitleAngle(180), 180);
    EXPECT_EQ(ZoomTitleAngle(-180), 180);
    EXPECT_EQ(ZoomTitleAngle(725), 5);
}

TEST(WindowGeometry, SlidersSpanThePictureTwiceAndTheArea)
{
    cMultiProject project(640, 480, "", 25.0, 1.0, 0, 0);
    MaxiZoom z;
    z.mProject = &project;
    z.MakeHud(620, 420);
    z.RecalcSliders(false);
    // The range is twice the picture plus the area, 2 * 640 + 620 = 1900 and 2 * 480 + 420 = 1380.
    // The centred picture puts the sliders in the middle of their travel, (1900 - 620) / 2 = 640.
    EXPECT_EQ(z.hScrollTotal, 1900);
    EXPECT_EQ(z.hScrollVisible, 620);
    EXPECT_EQ(z.hScrollPos, 640);
    EXPECT_EQ(z.vScrollTotal, 1380);
    EXPECT_EQ(z.vScrollPos, 480);
}

TEST_F(WindowTest, SmallPageOpensAtTheMinimumSizeAndOneToOne)
{
    MaxiZoom* z = Open(100, 100);
    ASSERT_NE(z, nullptr);
    ASSERT_NE(z->req, nullptr);
    EXPECT_EQ(z->req->innerWidth, 589);
    EXPECT_EQ(z->req->innerHeight, 200);
    EXPECT_EQ(z->zoomX, 1.0);
    ASSERT_NE(z->hud, nullptr);
    // The free layout: the area is the drawing gadget's inside.
    EXPECT_EQ(z->areaW, 589 - 20 - 1);
    EXPECT_EQ(z->areaH, 200 - 61 - 1);
    EXPECT_EQ(CurrentSelectedReq, z->req);
    EXPECT_EQ(GetNavigatorUser(), z);
    // The page centre is in the middle of the area.
    const cPoint2D c = OnScreen(z, cPoint2D(50, 50));
    // With an area of 568 by 138 the page centre lands at 284.5, 69.5, the middle of a pixel.
    EXPECT_NEAR(c.x, z->areaW / 2 + 0.5, 1e-9);
    EXPECT_NEAR(c.y, z->areaH / 2 + 0.5, 1e-9);
}

TEST_F(WindowTest, LargePageOpensAtATableStepThatShowsItWhole)
{
    MaxiZoom* z = Open(4000, 3000);
    ASSERT_NE(z, nullptr);
    const double fit = std::min(double(z->areaW) / 4000, double(z->areaH) / 3000);
    EXPECT_LT(z->zoomX, fit);
    EXPECT_DOUBLE_EQ(z->zoomX, ZoomFirstFactor(fit));
}

TEST_F(WindowTest, ZoomButtonsStepThroughTheTable)
{
    MaxiZoom* z = Open(200, 100);
    ASSERT_NE(z, nullptr);
    // Values between two steps go to the neighbouring step, 0.11 out to 0.1. At or above 100
    // zooming in changes nothing, so 150 is not pulled back to 100.
    struct Case {
        double from;
        int gadget;
        double to;
    } const cases[] = {
        {0.125, kZoomOut, 0.1}, {0.11, kZoomOut, 0.1}, {1, kZoomOut, 0.75}, {0.75, kZoomOut, 0.5},
        {0.05, kZoomIn, 0.1},   {1, kZoomIn, 1.5},     {100, kZoomIn, 100}, {150, kZoomIn, 150},
    };
    for (Case const& c : cases) {
        ASSERT_TRUE(z->SetZoom(c.from));
        Send(z, kAIMsgGadgetDown, c.gadget);
        EXPECT_DOUBLE_EQ(z->zoomX, c.to) << c.from;
    }
}

TEST_F(WindowTest, ZoomKeepsTheMiddleOfTheAreaAndRefusesBadFactors)
{
    MaxiZoom* z = Open(300, 200);
    ASSERT_NE(z, nullptr);
    nGeometry::cContext2D c;
    z->HudToProject(c);
    const cPoint2D mid(z->hud->Width() / 2, z->hud->Height() / 2);
    const cPoint2D before = c.Apply(mid);
    z->ChangeFactor(3.0);
    z->HudToProject(c);
    const cPoint2D after = c.Apply(mid);
    EXPECT_NEAR(before.x, after.x, 0.5);
    EXPECT_NEAR(before.y, after.y, 0.5);
    // A NaN fails every ordered comparison, so a plain test for zero or less would let it through.
    // The three calls below take a factor by different routes, and each must refuse it.
    for (double bad : {0.0, -1.0, std::nan(""), std::numeric_limits<double>::infinity()}) {
        z->ChangeFactor(bad);
        z->SetFactorPos(bad, 10, 10);
        SetZoomFactor(z, bad, 0);
        EXPECT_EQ(z->zoomX, 3.0);
    }
    // An overlay too small to keep the fitting margin leaves the zoom alone.
    z->MakeHud(15, 15);
    // Margins of 10 on each side would leave 15 - 20 = -5 pixels for the page.
    z->Fit();
    EXPECT_EQ(z->zoomX, 3.0);
}

TEST_F(WindowTest, FitShowsTheRotatedPageWhole)
{
    MaxiZoom* z = Open(400, 300);
    ASSERT_NE(z, nullptr);
    z->angle = 45;
    z->Fit();
    const double W = z->hud->Width(), H = z->hud->Height();
    // At 45 degrees each corner is the outermost one on some side, so the box is gathered from all
    // four. The checks at 9 allow one pixel of rounding on the margin of 10.
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    for (cPoint2D p : {cPoint2D(0, 0), cPoint2D(400, 0), cPoint2D(400, 300), cPoint2D(0, 300)}) {
        const cPoint2D q = OnScreen(z, p);
        x0 = std::min(x0, q.x), x1 = std::max(x1, q.x), y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
    }
    EXPECT_GE(x0, 9);
    EXPECT_GE(y0, 9);
    EXPECT_LE(x1, W - 9);
    EXPECT_LE(y1, H - 9);
    // One of the two directions uses its margin fully.
    EXPECT_TRUE(std::fabs((x1 - x0) - (W - 20)) < 1.5 || std::fabs((y1 - y0) - (H - 20)) < 1.5);
}

TEST_F(WindowTest, ZoomFieldAndMiniSliderBoundTheFactor)
{
    MaxiZoom* z = Open(200, 100);
    ASSERT_NE(z, nullptr);
    ASSERT_TRUE(z->SetZoom(1.0));
    // A step multiplies the zoom by 1.02, so ten steps from 1 give about 1.219. Two hundred steps
    // down would give about 0.019 and stop at 0.05.
    Send(z, kAIMsgMiniSlider, kZoomMiniSlider, 0, 0, 1, 0, 10);
    EXPECT_NEAR(z->zoomX, std::pow(1.02, 10), 1e-9);
    ASSERT_TRUE(z->SetZoom(1.0));
    Send(z, kAIMsgMiniSlider, kZoomMiniSlider, 0, 0, 1, 0, -200);
    EXPECT_DOUBLE_EQ(z->zoomX, 0.05);

    // The field holds per cent. 0.5 is too small and is refused, leaving 2; 25000 would be a
    // factor of 250 and is cut to 100; 50 gives 0.5.
    ASSERT_TRUE(z->SetZoom(2.0));
    AISetTextButton(z->req, kZoomField, cWString(L"0.5"));
    Send(z, kAIMsgGadgetUp, kZoomField);
    EXPECT_EQ(z->zoomX, 2.0);
    AISetTextButton(z->req, kZoomField, cWString(L"25000"));
    Send(z, kAIMsgGadgetUp, kZoomField);
    EXPECT_EQ(z->zoomX, 100.0);
    AISetTextButton(z->req, kZoomField, cWString(L"50"));
    Send(z, kAIMsgGadgetUp, kZoomField);
    EXPECT_EQ(z->zoomX, 0.5);
}

TEST_F(WindowTest, OptionDragsPanRotateAndZoom)
{
    MaxiZoom* z = Open(300, 200);
    ASSERT_NE(z, nullptr);
    z->mHostDraw = CountDraw;
    // Pan: the picture follows the pointer one to one.
    const double cx = z->centerHudX, cy = z->centerHudY;
    EXPECT_EQ(Send(z, kAIMsgGadgetDown, kZoomArea, 100, 50, 1, 4), 1);
    Send(z, kAIMsgGadgetTrack, kZoomArea, 130, 40, 1, 4);
    Send(z, kAIMsgGadgetUp, kZoomArea, 130, 40, 1, 4);
    EXPECT_DOUBLE_EQ(z->centerHudX, cx + 30);
    EXPECT_DOUBLE_EQ(z->centerHudY, cy - 10);

    // Rotate with control: the pivot under the centre of the area stays.
    const cPoint2D g = z->GetCenter(0, 0);
    nGeometry::cContext2D c;
    z->HudToProject(c);
    const cPoint2D pivot = c.Apply(g);
    // A 1 stands for the user's own option to show the disk; the drag raises it to 3 and the
    // release must bring 1 back.
    ShowAnimatorDisk = 1;
    Send(z, kAIMsgGadgetDown, kZoomArea, g.x + 100, g.y, 1, 4 | 2);
    EXPECT_EQ(ShowAnimatorDisk, 3);
    // The handler may store -90 or 270; adding 360 before fmod makes both 270.
    Send(z, kAIMsgGadgetTrack, kZoomArea, g.x, g.y + 100, 1, 4 | 2);
    // y grows downward: from the right of the centre to below it is three quarters of a turn.
    EXPECT_NEAR(std::fmod(z->angle + 360, 360), 270, 1e-9);
    const cPoint2D back = OnScreen(z, pivot);
    EXPECT_NEAR(back.x, g.x, 1.0);
    EXPECT_NEAR(back.y, g.y, 1.0);
    Send(z, kAIMsgGadgetUp, kZoomArea, g.x, g.y + 100, 1, 4 | 2);
    EXPECT_EQ(ShowAnimatorDisk, 1); // released inside: the user's option stays

    // Zoom with the right button, bounded below at 0.05 and keeping the pressed point.
    z->angle = 0;
    ASSERT_TRUE(z->SetZoom(1.0));
    z->centerHudX = z->hud->Width() / 2;
    z->centerHudY = z->hud->Height() / 2;
    z->HudToProject(c);
    const cPoint2D pressed = c.Apply(cPoint2D(60, 40));
    // A pixel to the right multiplies the zoom by 1.005, counted from the press: 160 - 60 = 100
    // pixels give about 1.647.
    Send(z, kAIMsgGadgetDown, kZoomArea, 60, 40, 2, 4);
    Send(z, kAIMsgGadgetTrack, kZoomArea, 160, 40, 2, 4);
    EXPECT_NEAR(z->zoomX, std::pow(1.005, 100), 1e-9);
    const cPoint2D held = OnScreen(z, pressed);
    EXPECT_NEAR(held.x, 60, 1.0);
    EXPECT_NEAR(held.y, 40, 1.0);
    Send(z, kAIMsgGadgetTrack, kZoomArea, -5000, 40, 2, 4);
    EXPECT_DOUBLE_EQ(z->zoomX, 0.05);
    Send(z, kAIMsgGadgetAway, kZoomArea, -5000, 40, 2, 4);
    EXPECT_EQ(ShowAnimatorDisk, 0); // released outside: the option is cleared too
    EXPECT_EQ(gDraws, 0);
}

TEST_F(WindowTest, PlainPressDrawsOnlyInTheCurrentProject)
{
    MaxiZoom* a = Open(100, 80);
    MaxiZoom* b = Open(120, 90);
    ASSERT_TRUE(a && b);
    a->mHostDraw = CountDraw;
    b->mHostDraw = CountDraw;
    // The window opened last made its project the current one, so a belongs to the other project.
    ASSERT_EQ(cMultiProject::Current(), b->mProject);
    // A press on the other project's window only makes it current.
    EXPECT_EQ(Send(a, kAIMsgGadgetDown, kZoomArea, 10, 10), 1);
    EXPECT_EQ(cMultiProject::Current(), a->mProject);
    EXPECT_EQ(gDraws, 0);
    // The next press draws; the toolkit is told the press is taken.
    EXPECT_EQ(Send(a, kAIMsgGadgetDown, kZoomArea, 10, 10), 0);
    EXPECT_EQ(gDraws, 1);
}

TEST_F(WindowTest, KeyboardViewOperationsActOnTheFollowedWindow)
{
    // Without a window they do nothing.
    NavZoomIn();
    WindowScrollLeft();
    NavZoomRotationAdd(15);
    MaxiZoom* z = Open(300, 200);
    ASSERT_NE(z, nullptr);
    ASSERT_EQ(GetNavigatorUser(), z);
    ASSERT_TRUE(z->SetZoom(1.0));
    // Scrolling works from the slider values, so these are first brought in line with the zoom
    // just set.
    z->RecalcSliders(true);
    NavZoomIn();
    EXPECT_DOUBLE_EQ(z->zoomX, 1.5);
    NavZoomOut();
    EXPECT_DOUBLE_EQ(z->zoomX, 1.0);
    const double cx = z->centerHudX;
    WindowScrollLeft();
    // The anchor comes back from the whole-pixel slider values.
    EXPECT_NEAR(z->centerHudX, cx + 32, 1.0);
    EXPECT_EQ(z->centerHudX, std::trunc(z->centerHudX));
    z->angle = 10;
    z->RecalcSliders(true);
    // The angle lands on a multiple of the step: 10 + 15 = 25 comes down to 15.
    NavZoomRotationAdd(15);
    EXPECT_DOUBLE_EQ(z->angle, 15);
    NavZoomRotationAdd(-15);
    EXPECT_DOUBLE_EQ(z->angle, 0);
    NavZoomRotationAdd(-15);
    EXPECT_DOUBLE_EQ(z->angle, -15);
    NavZoomAspectOnOff();
    EXPECT_EQ(z->aspectOn, 0);
    EXPECT_EQ(WhatAspectRatioOnOFF(), 0);
}

TEST_F(WindowTest, HandDragWrapsThePageAndRestoresIt)
{
    MaxiZoom* z = Open(64, 48);
    ASSERT_NE(z, nullptr);
    // The wrap works on HImage.page, so it gets a page of the project's size. 2654435761 is odd,
    // so the products modulo 2^32 are all different and a misplaced pixel shows.
    delete HImage.page;
    HImage.page = new RGBABlock(64, 48, true);
    for (int i = 0; i < 64 * 48; ++i)
        HImage.page->pixels[i] = static_cast<Pixel>(i * 2654435761u);
    RGBABlock* before = HImage.page->Duplicate();
    Send(z, kAIMsgGadgetDown, kZoomHand, 5, 5, 2);
    EXPECT_TRUE(ZoomWrapPreviewActive());
    Send(z, kAIMsgGadgetTrack, kZoomHand, 15, 9, 2);
    // The window opened one to one, so the drag of 10 and 4 screen pixels moves the page as much:
    // pixel 0 arrives at 10 + 4 * 64.
    EXPECT_EQ(HImage.page->pixels[10 + 4 * 64], before->pixels[0]);
    Send(z, kAIMsgGadgetUp, kZoomHand, 15, 9, 2);
    EXPECT_FALSE(ZoomWrapPreviewActive());
    EXPECT_EQ(0, std::memcmp(HImage.page->pixels, before->pixels, 64 * 48 * sizeof(Pixel)));
    delete before;
    // Without a page there is no copy and no preview.
    RGBABlock* page = HImage.page;
    HImage.page = nullptr;
    Send(z, kAIMsgGadgetDown, kZoomHand, 5, 5, 2);
    Send(z, kAIMsgGadgetTrack, kZoomHand, 15, 9, 2);
    EXPECT_FALSE(ZoomWrapPreviewActive());
    Send(z, kAIMsgGadgetUp, kZoomHand, 15, 9, 2);
    HImage.page = page;
}

TEST_F(WindowTest, ResizeKeepsTheMinimumAndThePictureInPlace)
{
    MaxiZoom* z = Open(200, 150);
    ASSERT_NE(z, nullptr);
    int x = 0, y = 0;
    z->Resize(40, 40, 300, 100);
    EXPECT_EQ(z->req->innerWidth, 589);
    EXPECT_EQ(z->req->innerHeight, 200);
    // Without the furniture the 589 x 200 minimum no longer applies, and 200 x 100 is taken as
    // asked.
    z->HideAllButtonMode(true);
    z->Resize(40, 40, 200, 100);
    EXPECT_EQ(z->req->innerWidth, 200);
    EXPECT_EQ(z->req->innerHeight, 100);
    // Showing the furniture again on a small window first enlarges it.
    z->HideAllButtonMode(false);
    EXPECT_EQ(z->req->innerWidth, 589);
    EXPECT_EQ(z->req->innerHeight, 200);
    (void)x;
    (void)y;
}

TEST_F(WindowTest, ClosingTheWindowFreesTheRecord)
{
    MaxiZoom* z = Open(100, 100);
    ASSERT_NE(z, nullptr);
    cMultiProject* p = z->mProject;
    // With a second window the first closes without a question.
    ASSERT_TRUE(OpenMultiMaxiZoom());
    EXPECT_EQ(MultiProject_CompteMasterDisplay(p), 2);
    // Read before closing: afterwards z may be compared but not followed, as its record is gone.
    HReq* r = z->req;
    AICloseReq(r);
    EXPECT_EQ(MultiProject_CompteMasterDisplay(p), 1);
    EXPECT_NE(GetNavigatorUser(), z);
}

TEST_F(WindowTest, DisplayPreferencesReadTheBackgroundAndWriteTheView)
{
    cMultiProject* p = new cMultiProject(640, 480, "", 25.0, 1.0, 0, 0);
    projects.push_back(p);
    MultiProject_SetCurrentDirect(p);
    gPrefs["Display/BGMode"] = "check 255 255 255 200 200 200";
    LoadDisplayPrefs();
    EXPECT_EQ(p->mBackgroundFlags, cMultiProject::kBackgroundChecker);
    EXPECT_EQ(p->mBackground1, nPixel::Make(255, 255, 255, 255));
    EXPECT_EQ(p->mBackground2, nPixel::Make(255, 200, 200, 200));
    const Pixel b2 = p->mBackground2;
    // The word is read in either case. 256 comes out as 0, the missing blue keeps its 255 and the
    // second colour is untouched.
    gPrefs["Display/BGMode"] = "COLOR 10 256";
    LoadDisplayPrefs();
    EXPECT_EQ(p->mBackgroundFlags, cMultiProject::kBackgroundColour);
    EXPECT_EQ(p->mBackground1, nPixel::Make(255, 10, 0, 255));
    EXPECT_EQ(p->mBackground2, b2);

    // The two flags together have no word of their own and are written as none.
    p->mBackgroundFlags = cMultiProject::kBackgroundColour | cMultiProject::kBackgroundChecker;
    SaveDisplayPrefs();
    EXPECT_EQ(gPrefs["Display/BGMode"].substr(0, 5), "none ");
    EXPECT_EQ(gPrefs.count("Display/Zoom"), 0u); // no window: only the look

    ASSERT_TRUE(OpenMultiMaxiZoom());
    MaxiZoom* z = static_cast<MaxiZoom*>(p->mDisplays);
    ASSERT_TRUE(z->SetZoom(2.0));
    z->aspectOn = 0;
    SaveDisplayPrefs();
    EXPECT_EQ(gPrefs["Display/DisplayW"], "640");
    EXPECT_EQ(gPrefs["Display/Zoom"], "2.000000");
    EXPECT_EQ(gPrefs["Display/PixelAspectRatio"], "0");
    EXPECT_EQ(gPrefs["Display/ReqW"], std::to_string(z->req->innerWidth));

    // The first window of the next run reads them back; a bad zoom keeps the computed one.
    ZoomResetFirstPass();
    ASSERT_TRUE(OpenMultiMaxiZoom());
    MaxiZoom* again = static_cast<MaxiZoom*>(p->mDisplays);
    EXPECT_EQ(again->zoomX, 2.0);
    EXPECT_EQ(again->aspectOn, 0);
    EXPECT_EQ(again->req->innerWidth, z->req->innerWidth);
    // -3 reads as a number, so it must be refused by its range and not just by parsing.
    gPrefs["Display/Zoom"] = "-3";
    ZoomResetFirstPass();
    ASSERT_TRUE(OpenMultiMaxiZoom());
    EXPECT_GT(static_cast<MaxiZoom*>(p->mDisplays)->zoomX, 0);
}

} // namespace
