#include "reqfixture.h"

#include "platform/quitflag.h"
#include "platform/stopflags.h"
#include "platform/videolock.h"
#include "project/projectdisplay.h"
#include "requester/aigauge.h"
#include "requester/ailockreq.h"
#include "requester/aimessage.h"
#include "requester/aiopenreq.h"
#include "requester/aipopup.h"
#include "requester/depthshow.h"
#include "requester/poptool.h"
#include "requester/displaylock.h"
#include "requester/gaugelock.h"
#include "requester/hmenu.h"
#include "requester/reqgrab.h"
#include "requester/reqlist.h"
#include "requester/toolkithooks.h"
#include "requester/workgauge.h"
#include "tests/requester/queuedinput.h"

#include <climits>

using namespace nQueued;

namespace {

class GaugeTest : public ReqTest {
protected:
    void TearDown() override
    {
        // The message requester goes with the screen, but its pointer would stay.
        DisplayWorkOff();
        ResetGaugeLocking();
        SetToolkitHooks(cToolkitHooks());
        ReqTest::TearDown();
    }
    static HMenu& Bar() { return TmpReq->sysMenus[0]; }
    static HMenu& StopButton() { return TmpReq->sysMenus[1]; }
    // Whether the bar is drawn black at column x from its left.
    static bool Filled(int x)
    {
        HMenu& bar = Bar();
        Pixel p = TmpReq->image->pixels[(bar.top + 5) * TmpReq->width + bar.left + x];
        return p == nPixel::Make(255, 0, 0, 0);
    }
};

} // namespace

TEST_F(GaugeTest, LayoutAndBar)
{
    WorkOn("Saving the project");
    ASSERT_NE(TmpReq, nullptr);
    EXPECT_TRUE(IsWorkOn());
    EXPECT_EQ(TmpReq->width, 250);
    EXPECT_EQ(TmpReq->height, 95);
    EXPECT_EQ(Bar().left, 22);
    EXPECT_EQ(Bar().right, 227);
    EXPECT_EQ(Bar().top, 95 - 52);
    EXPECT_EQ(StopButton().bottom, 95 - 8);
    EXPECT_EQ(TmpReq->priority, -1);
    EXPECT_EQ(HImage.lastReq, TmpReq);
    EXPECT_EQ(VideoLockCount(), 1);

    // Beyond the end: a full bar; below 0: an empty one, cleared first.
    EXPECT_EQ(TraceWork(150, 100), 0);
    EXPECT_TRUE(Filled(1));
    EXPECT_TRUE(Filled(204));
    TraceWork(-5, 100);
    EXPECT_TRUE(Filled(1));
    EXPECT_FALSE(Filled(100));
    // Widths times positions past 32 bits.
    TraceWork(INT_MAX - 1, INT_MAX);
    EXPECT_TRUE(Filled(203));
    EXPECT_FALSE(Filled(204));

    // A taller gauge for more lines; a wide line widens it.
    WorkOn("one\ntwo\nthree");
    EXPECT_EQ(TmpReq->height, 13 * 3 + 82);
    EXPECT_EQ(VideoLockCount(), 1);
    WorkOn("a line long enough to need more room than two hundred and fifty pixels give it");
    EXPECT_GT(TmpReq->width, 250);
    EXPECT_EQ(Bar().left, (TmpReq->width - 205) / 2);
    EXPECT_EQ(WorkOff(), 0);
    EXPECT_EQ(TmpReq, nullptr);
    EXPECT_EQ(VideoLockCount(), 0);
}

TEST_F(GaugeTest, TheUserStopsWithKeysOrTheStopButton)
{
    WorkOn("Rendering");
    for (wchar_t key : {L' ', L'\x7f', L'\x1b'}) {
        Key(0x31, key);
        EXPECT_EQ(TraceWork(1, 10), 1) << int(key);
        EXPECT_EQ(stop, 1);
        WorkOff();
        EXPECT_EQ(stop, 0);
        WorkOn("Rendering");
    }
    // Other keys stay for later.
    Key(0x00, L'a');
    EXPECT_EQ(TraceWork(1, 10), 0);
    EXPECT_EQ(GetKeyboardString().Length(), 1);

    int x = TmpReq->left + (StopButton().left + StopButton().right) / 2;
    int y = TmpReq->top + (StopButton().top + StopButton().bottom) / 2;
    // Released away from the button: no stop.
    Press(x, y);
    Release(x + 200, y + 200);
    EXPECT_EQ(TraceWork(2, 10), 0);
    Click(x, y);
    EXPECT_EQ(TraceWork(3, 10), 1);
    // Stopped, it stays stopped while the work goes on.
    EXPECT_EQ(TraceWork(4, 10), 1);
    // A pending quit stops the work too.
    WorkOff();
    cToolkitHooks hooks;
    hooks.quitConfirmed = [] { return 1; };
    SetToolkitHooks(hooks);
    EXPECT_EQ(TraceWork(5, 10), 1);
}

namespace {

// What a question saw of the gauge while it asked.
struct cQuestionSaw {
    bool gaugeShown = true;
    bool inFront = false;
    bool openGauge = false; // the answer starts work with a gauge of its own
};
cQuestionSaw sgQuestionSaw;

int AskOverGauge(HReq* req, int message, void*)
{
    if (message != kAIMsgGrabTicks)
        return 1;
    sgQuestionSaw.gaugeShown = TmpReq && TmpReq->shown;
    sgQuestionSaw.inFront = true;
    for (HReq* r = req->next; r; r = r->next)
        if (r->shown)
            sgQuestionSaw.inFront = false;
    if (sgQuestionSaw.openGauge)
        WorkOn("Exporting");
    AIUnlockReq(req);
    return 1;
}

} // namespace

TEST_F(GaugeTest, AQuestionLiesInFrontOfTheGaugeThatReturnsOnceItIsAnswered)
{
    for (bool openGauge : {false, true}) {
        WorkOn("Exporting");
        HReq* gauge = TmpReq;
        ASSERT_NE(gauge, nullptr);
        int const gaugeId = gauge->id;
        HReq* question = AIOpenReq(200, 80, 50, 50, 0, "Q", AskOverGauge);
        ASSERT_NE(question, nullptr);
        AISetGrabTicks(question, 1);
        sgQuestionSaw = cQuestionSaw{};
        sgQuestionSaw.openGauge = openGauge;
        AILockReq(question);
        EXPECT_FALSE(sgQuestionSaw.gaugeShown) << openGauge;
        EXPECT_TRUE(sgQuestionSaw.inFront) << openGauge;
        // The gauge is shown again, in front; one the answer opened stays.
        ASSERT_TRUE(IsWorkOn());
        EXPECT_TRUE(TmpReq->shown) << openGauge;
        EXPECT_EQ(TmpReq->id == gaugeId, !openGauge);
        for (HReq* r = TmpReq->next; r; r = r->next)
            EXPECT_FALSE(r->shown) << openGauge;
        if (IsValidReq(question))
            FreeHReq(question);
        WorkOff();
    }
}

namespace {

// A question whose user opens one of its popups, then the display lock's
// "show every panel": the gauge hidden behind the question stays hidden.
int PopupInQuestion(HReq* req, int message, void*)
{
    if (message != kAIMsgGrabTicks)
        return 1;
    PopTool pop;
    pop.AddLine("H.264", 0, 0, nullptr);
    pop.AddLine("MPEG-4", 1, 0, nullptr);
    AIOpenPopup(pop.GetPop(), 0);
    sgQuestionSaw.gaugeShown = TmpReq && TmpReq->shown;
    AllReqOn();
    sgQuestionSaw.gaugeShown = sgQuestionSaw.gaugeShown || (TmpReq && TmpReq->shown);
    AIUnlockReq(req);
    return 1;
}

} // namespace

TEST_F(GaugeTest, NeitherAPopupOfTheQuestionNorShowingEveryPanelBringsTheGaugeOverIt)
{
    WorkOn("Exporting");
    ASSERT_NE(TmpReq, nullptr);
    HReq* question = AIOpenReq(200, 80, 50, 50, 0, "Q", PopupInQuestion);
    ASSERT_NE(question, nullptr);
    AISetGrabTicks(question, 1);
    sgQuestionSaw = cQuestionSaw{};
    AILockReq(question);
    EXPECT_FALSE(sgQuestionSaw.gaugeShown) << "the gauge came back over the question";
    // Answered, the gauge shows again and is no longer held.
    ASSERT_TRUE(IsWorkOn());
    EXPECT_TRUE(TmpReq->shown);
    HReqOff(TmpReq);
    AllReqOn();
    EXPECT_TRUE(TmpReq->shown);
    if (IsValidReq(question))
        FreeHReq(question);
    WorkOff();
}

TEST_F(GaugeTest, WithoutTheGaugePreferenceNothingShowsButStopsStillCount)
{
    cToolkitHooks hooks;
    hooks.gaugeShown = [] { return 0; };
    SetToolkitHooks(hooks);
    WorkOn("Hidden");
    EXPECT_EQ(TmpReq, nullptr);
    Key(0x31, L' ');
    EXPECT_EQ(TraceWork(1, 2), 1);
    WorkOff();
    DisplayWorkOn("Hidden");
    EXPECT_EQ(DisplayReq, nullptr);
}

TEST_F(GaugeTest, NestedScopedGaugesShowOnlyTheOuterOne)
{
    {
        cAIGauge outer(cWString(L"Outer"), true);
        outer.Size(10);
        HReq* shown = TmpReq;
        ASSERT_NE(shown, nullptr);
        {
            cAIGauge inner(cWString(L"Inner"), true);
            inner.Size(10);
            EXPECT_EQ(TmpReq, shown);
            EXPECT_GE(GaugeLockCount(), 1);
            // The plain calls of nested code act on nothing.
            EXPECT_EQ(TraceWork(10, 10), 0);
            EXPECT_FALSE(Filled(100));
            WorkOff();
            EXPECT_EQ(TmpReq, shown);
        }
        EXPECT_EQ(TmpReq, shown);
        EXPECT_FALSE(outer.Trace(10));
        EXPECT_TRUE(Filled(100));
        EXPECT_EQ(GaugeLockCount(), 1);
    }
    EXPECT_EQ(TmpReq, nullptr);
    EXPECT_EQ(GaugeLockCount(), 0);

    // Opened later, once.
    cAIGauge later(cWString(L"Later"), false);
    EXPECT_EQ(TmpReq, nullptr);
    later.Open();
    HReq* shown = TmpReq;
    EXPECT_NE(shown, nullptr);
    later.Open();
    EXPECT_EQ(TmpReq, shown);
}

TEST_F(GaugeTest, APendingQuitStopsNestedWorkToo)
{
    // Work under a held lock (a start-up script runs under the start-up
    // screen's) stops once a quit signal comes, and at a quit request.
    for (bool signal : {true, false}) {
        LockGauge();
        cAIGauge gauge(cWString(L"Exporting"), true);
        gauge.Size(10);
        EXPECT_FALSE(gauge.Trace(1)) << signal;
        if (signal)
            RaiseQuitSignal();
        else
            NeedConfirmQuit(true);
        EXPECT_TRUE(gauge.Trace(2)) << signal;
        EXPECT_EQ(stop, 1) << signal;
        TakeQuitSignalFlag();
        NeedConfirmQuit(false);
        UnlockGauge();
        stop = 0;
    }
}

TEST_F(GaugeTest, DisplayLockShowsItsMessageAndReleasesEveryRefreshLock)
{
    LockDisplayOff();
    EXPECT_EQ(HImage.displayLock, 0);
    LockDisplayOn("Working");
    EXPECT_EQ(HImage.displayLock, 1);
    ASSERT_NE(DisplayReq, nullptr);
    EXPECT_EQ(DisplayReq->height, 13 + 24);
    EXPECT_EQ(MultiProject_RefreshLockCount(), 1);
    MultiProject_LockRefresh();
    LockDisplayOff();
    EXPECT_EQ(HImage.displayLock, 0);
    EXPECT_EQ(DisplayReq, nullptr);
    EXPECT_EQ(MultiProject_RefreshLockCount(), 0);
    // A short message still gets a requester 63 wide; two lines a taller one.
    DisplayWorkOn("a\nb");
    ASSERT_NE(DisplayReq, nullptr);
    EXPECT_EQ(DisplayReq->width, 63);
    EXPECT_EQ(DisplayReq->height, 2 * 13 + 24);
    DisplayWorkOff();
    EXPECT_EQ(DisplayReq, nullptr);
}

TEST_F(GaugeTest, FullDisplayHidesAndShowsThePanelsWithADockedCanvas)
{
    cToolkitHooks hooks;
    hooks.canvasDocked = [] { return 1; };
    SetToolkitHooks(hooks);
    HReq* a = AIOpenReq(100, 50, 20, 20, 0, "A", LogMsg);
    HReq* back = AIOpenReq(100, 50, 200, 20, 0x100, "B", LogMsg); // priority 65536
    ASSERT_NE(a, nullptr);
    ASSERT_NE(back, nullptr);
    ToggleFullDisplay();
    EXPECT_EQ(a->shown, 0);
    EXPECT_EQ(back->shown, 1);
    ToggleFullDisplay();
    EXPECT_EQ(a->shown, 1);

    // A floating canvas is docked with the display locked meanwhile.
    static int toggled;
    toggled = 0;
    hooks.canvasDocked = [] { return 0; };
    hooks.toggleCanvasDocking = [] {
        ++toggled;
        EXPECT_EQ(HImage.displayLock, 1);
    };
    SetToolkitHooks(hooks);
    ToggleFullDisplay();
    EXPECT_EQ(toggled, 1);
    EXPECT_EQ(HImage.displayLock, 0);
    EXPECT_EQ(MultiProject_RefreshLockCount(), 0);
}
