/*
 * Drives the path manager, pixel tracker and stroke recorder panels by handing messages straight
 * to their handler functions, as a user's clicks would. A test opens a panel, fetches its
 * requester, sets a field's text and sends the gadget message that makes the handler read it.
 * Effects are then looked up in the field text, the shared tracker settings and the global path
 * list. TearDown closes the three panels, so a test may stop with one open.
 */
#include "framefixture.h"

#include "keyframes/pathmanager.h"
#include "keyframes/pixeltrackengine.h"
#include "keyframes/pixeltracker.h"
#include "keyframes/strokerecorder.h"
#include "requester/aimessage.h"
#include "requester/aitextbutton.h"

namespace {

std::string Utf8Text(cWString const& s)
{
    return cMBString(s, cWString::eUTF8).Chars();
}

AIGadgetMsg Gadget(int id, int step = 0)
{
    AIGadgetMsg m{};
    m.id = id;
    m.step = step;
    return m;
}

class MotionPanelTest : public FrameTest {
protected:
    void TearDown() override
    {
        // The panels close while the base fixture is still set up, hence before its TearDown.
        ClosePathManagerPanel();
        ClosePixelTrackerPanel();
        CloseStrokeRecorderPanel();
        FrameTest::TearDown();
    }
};

TEST_F(MotionPanelTest, ThePathManagerSwitchesTabsAndActsOnTheCurrentPath)
{
    KeyFrame* path = kfCreateKeyFrame("one");
    kfSetCurrentPath(path);
    OpenPathManagerPanel();
    HReq* req = PathManagerReq();
    ASSERT_NE(req, nullptr);
    for (int tab : {1, 2, 3, 0}) {
        AIIndexMsg t{10, tab};
        EXPECT_EQ(AIPathFonc(req, kAIMsgTab, &t), 1);
    }
    // Typed smoothing is kept within 1 to 100.
    AIIndexMsg smooth{10, 2};
    AIPathFonc(req, kAIMsgTab, &smooth);
    // Setting the text changes nothing else; the gadget-up message below makes the handler read
    // the 500, limit it and write 100 back into the field.
    AISetTextButton(req, 303, cWString(L"500"));
    AIGadgetMsg m = Gadget(303);
    AIPathFonc(req, kAIMsgGadgetUp, &m);
    EXPECT_EQ(Utf8Text(AIGetTextButton(req, 303)), "100");
    // Smoothing without a source makes nothing.
    m = Gadget(306);
    AIPathFonc(req, kAIMsgGadgetUp, &m);
    EXPECT_EQ(kfGetNumKeyFrame(), 1);
    // Deleting the only path leaves none current.
    AIIndexMsg manage{10, 0};
    AIPathFonc(req, kAIMsgTab, &manage);
    // Gadget 103 of tab 0 deletes the current path, so both the list and the current path must be
    // empty afterwards.
    m = Gadget(103);
    AIPathFonc(req, kAIMsgGadgetUp, &m);
    EXPECT_EQ(kfGetNumKeyFrame(), 0);
    EXPECT_EQ(kfGetCurrentPath(), nullptr);
}

TEST_F(MotionPanelTest, TheTrackerPanelKeepsItsFieldRules)
{
    OpenPixelTrackerPanel();
    HReq* req = PixelTrackerReq();
    ASSERT_NE(req, nullptr);
    // A reference width of 0 is raised to 1, and the field is rewritten with two decimals to show
    // the value in use.
    AISetTextButton(req, 320, cWString(L"0"));
    AIGadgetMsg m = Gadget(320);
    AITrackerFonc(req, kAIMsgGadgetUp, &m);
    EXPECT_EQ(PixelTrackerSettings().RefW, 1.0);
    EXPECT_EQ(Utf8Text(AIGetTextButton(req, 320)), "1.00");
    // Unlike the width, a reference position may be negative and keeps its fraction.
    AISetTextButton(req, 300, cWString(L"-12.5"));
    m = Gadget(300);
    AITrackerFonc(req, kAIMsgGadgetUp, &m);
    EXPECT_EQ(PixelTrackerSettings().RefX, -12.5);
    // A last frame before the first moves the first along.
    PixelTrackerStart() = 0;
    PixelTrackerStop() = 0;
    // The step would take the last frame from 0 to below the first. The check asks for their order
    // and leaves the exact frames open.
    m = Gadget(215, -5);
    AITrackerFonc(req, kAIMsgMiniSlider, &m);
    EXPECT_LE(PixelTrackerStart(), PixelTrackerStop());
    // A reset brings the defaults back.
    AITrackerFonc(req, 503, nullptr);
    EXPECT_EQ(PixelTrackerSettings().RefX, 100.0);
    EXPECT_EQ(PixelTrackerSettings().SubPixel, 1);
    ClosePixelTrackerPanel();
    EXPECT_EQ(PixelTrackerReq(), nullptr);
}

TEST_F(MotionPanelTest, ATrackingRunFromThePanelFillsABoundParameter)
{
    KeyList* target = List("Target");
    target->ops.addparams(target, 7, "point", kKeyPoint, 0.0, 0.0, 0.0);
    // Binds the tracker to parameter 7 of the target list, so the run's result goes there and not
    // into a path that stays.
    OpenFilterStack_PixelTrack("Point", target, 7);
    PixelTrackerSettings().RefX = 50;
    PixelTrackerSettings().RefY = 40;
    // First and last frame are equal, so one frame is tracked and one key results. It holds the
    // reference point (50, 40) itself, as there is no later frame to follow it to.
    PixelTrackerStart() = 0;
    PixelTrackerStop() = 0;
    PixelTrackRecButton(0);
    EXPECT_EQ(kfGetNumKeyFrame(), 0); // no path is left
    EXPECT_EQ(kl_getnumkeys(target, 7), 1);
    double v[3] = {0, 0, 0};
    kl_getvalpos(target, 7, 0.0, v);
    EXPECT_EQ(v[0], 50.0);
    EXPECT_EQ(v[1], 40.0);
}

TEST_F(MotionPanelTest, TheStrokeRecorderDiscardsARecordingOfAClosedPanel)
{
    OpenStrokeRecorderPanel();
    KeyFrame* path = kfAllocKeyFrame("");
    // Without a tool framework no stroke mode starts: nothing is recording.
    AIGadgetMsg m = Gadget(10);
    HReq* req = StrokeRecorderReq();
    ASSERT_NE(req, nullptr);
    AIStrokeFonc(req, kAIMsgGadgetUp, &m);
    // The path is handed over here and must not be used after this call.
    OkStrokeRecButton(req, path, 0); // no samples: destroyed
    EXPECT_EQ(kfGetNumKeyFrame(), 0);
}

} // namespace
