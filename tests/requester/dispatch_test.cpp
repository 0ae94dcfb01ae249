/*
 * Checks how queued presses, moves, releases, wheel steps and keys become messages to a panel's
 * handler. DispatchTest opens one panel whose handler, Record, stores each message in sgSeen and
 * then takes its reply from sgAnswer. A test adds gadgets, queues all its input, calls Run and
 * reads the messages back, often through Numbers. Where the return value matters, a test takes the
 * press with WaitMove and calls GereHMenuDown itself. sgSeen and sgAnswer are shared by the whole
 * file, so SetUp resets them and a test with several rounds clears sgSeen between them.
 */
#include "reqfixture.h"

#include "raster/blockcopy.h"
#include "requester/aiaddbutton.h"
#include "requester/aiclosereq.h"
#include "requester/aibuttoncalls.h"
#include "requester/ailockreq.h"
#include "requester/aiopenreq.h"
#include "requester/depthshow.h"
#include "requester/drawhmenu.h"
#include "requester/gerehmenudown.h"
#include "requester/hmenu.h"
#include "requester/keyboardstring.h"
#include "requester/menualloc.h"
#include "requester/menulookup.h"
#include "requester/reqbroadcast.h"
#include "requester/reqslots.h"
#include "requester/waitmove.h"
#include "tests/requester/queuedinput.h"

#include <chrono>
#include <cstring>
#include <functional>
#include <vector>

using namespace nQueued;

namespace {

// Every gadget message a panel received, with its record.
struct cEntry {
    int msg;
    AIGadgetMsg data;
};
// In order of arrival, so front() and back() are the first and last message of a round.
std::vector<cEntry> sgSeen;
// Called with every message before it is logged; its answer is the reply.
std::function<int(HReq*, int, void*)> sgAnswer;

// Tells which messages have a data pointer that Record may read as an AIGadgetMsg. For any other
// number the entry keeps a zeroed record, so a number has to be listed here before a test can
// check its data.
bool IsGadgetMsg(int msg)
{
    return (msg >= 115 && msg <= 119) || msg == 200 || msg == 201 || msg == 202 || msg == 209 || msg == 212 ||
           msg == 216;
}

// Copies the record by value, so a test can read it after the dispatch has ended. The entry is
// stored before sgAnswer runs, so a reply that removes the gadget still leaves its message in the
// list. Without sgAnswer the reply is 1.
int Record(HReq* req, int msg, void* data)
{
    cEntry e{msg, {}};
    if (data && IsGadgetMsg(msg))
        e.data = *static_cast<AIGadgetMsg*>(data);
    sgSeen.push_back(e);
    return sgAnswer ? sgAnswer(req, msg, data) : 1;
}

// Keeps the order but drops 216 and everything below 200, such as the area drag messages: 116,
// 200, 216, 201 gives 200, 201.
std::vector<int> Numbers()
{
    std::vector<int> out;
    for (auto& e : sgSeen)
        if (e.msg >= 200 && e.msg != 216)
            out.push_back(e.msg);
    return out;
}

class DispatchTest : public ReqTest {
protected:
    void SetUp() override
    {
        ReqTest::SetUp();
        sgSeen.clear();
        sgAnswer = nullptr;
        mReq = AIOpenReq(300, 150, 100, 100, 0, "P", Record);
        ASSERT_NE(mReq, nullptr);
        // Opening the panel sends messages of its own; they are dropped here so that each test
        // starts with an empty list.
        sgSeen.clear();
    }
    void TearDown() override
    {
        // From here on messages get the plain reply 1, so a test's own handler does not run while
        // the fixture is taken down.
        sgAnswer = nullptr;
        ReqTest::TearDown();
    }
    // Runs the panel modally on the queued input until it is used up.
    void Run() { AILockReq(mReq); }

    HReq* mReq = nullptr;
};

} // namespace

TEST_F(DispatchTest, AButtonThatOnlyActsOnReleaseDraggedOffSendsNothing)
{
    ASSERT_EQ(AIAddButton(mReq, 1, 10, 10, 60, 20, "B"), 1);
    ASSERT_EQ(AISetImmediateMode(mReq, 1, 0), 1);
    RGBABlock before(mReq->width, mReq->height, false);
    // A copy of the panel before the press. Comparing every pixel afterwards shows that the
    // pressed look is gone once the pointer is dragged off.
    HCopyClipBlock(mReq->image, 0, 0, &before, 0, 0, mReq->width, mReq->height);
    int x, y;
    Centre(mReq, 1, &x, &y);
    Press(x, y);
    // From the centre of a button 60 by 20 this is 50 pixels past the right edge and 30 below the
    // bottom.
    Release(x + 80, y + 40);
    Run();
    EXPECT_EQ(Numbers(), std::vector<int>{});
    EXPECT_EQ(std::memcmp(before.pixels, mReq->image->pixels, sizeof(Pixel) * before.width * before.height), 0);

    // Released on itself, it acts.
    Click(x, y);
    Run();
    EXPECT_EQ(Numbers(), std::vector<int>{201});
}

TEST_F(DispatchTest, ActionButtonsActOnlyWhenReleasedNearThemselves)
{
    ASSERT_EQ(AIAddActionButton(mReq, 2, 10, 10, 60, 20, "A"), 1);
    ASSERT_EQ(AIAddButton(mReq, 3, 10, 60, 60, 20, "P"), 1);
    struct Case {
        int id, beyond, last;
    };
    // Relative to the gadget, the pointer ends at width + beyond.
    for (Case c : {Case{2, 16, 201}, Case{2, 17, 201}, Case{2, 20, 202}, Case{3, 120, 201}}) {
        sgSeen.clear();
        int x, y;
        At(mReq, c.id, 5, 5, &x, &y);
        HMenu* g = ChercheBoutonReq(mReq, c.id);
        // The gadget's right edge counts from the panel's left, so the sum is a screen position.
        int const endX = mReq->left + g->right + c.beyond;
        Press(x, y);
        Move(endX, y);
        Release(endX, y);
        Run();
        std::vector<int> seen = Numbers();
        ASSERT_GE(seen.size(), 3u) << c.beyond;
        EXPECT_EQ(seen.front(), 200);
        EXPECT_EQ(seen[1], 209);
        EXPECT_EQ(seen.back(), c.last) << c.id << " " << c.beyond;
        // The reported x counts from the gadget's left edge and is not limited to its width: 60
        // wide and 20 beyond gives 80.
        EXPECT_DOUBLE_EQ(sgSeen.back().data.x, g->right - g->left + c.beyond);
    }
}

TEST_F(DispatchTest, APanelsOwnGadgetWithANegativeIdActsLikeAnyOther)
{
    // Only -1 to -9 are the system's; -1030 is the panel's own stat button.
    ASSERT_EQ(AIAddStatButton(mReq, -1030, 10, 10, 25, 25, ""), 1);
    int x, y;
    Centre(mReq, -1030, &x, &y);
    Click(x, y);
    Run();
    std::vector<int> const seen = Numbers();
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front(), 200);
    EXPECT_EQ(seen.back(), 201);
    EXPECT_EQ(sgSeen.back().data.id, -1030);
}

TEST_F(DispatchTest, DoubleClickIsASecondPressWithinSevenPixels)
{
    ASSERT_EQ(AIAddButton(mReq, 1, 10, 10, 100, 40, "B"), 1);
    int x, y;
    At(mReq, 1, 20, 20, &x, &y);
    // The doubleClick field of each press, one entry for each message 200.
    auto flags = [] {
        std::vector<int> out;
        for (auto& e : sgSeen)
            if (e.msg == 200)
                out.push_back(e.data.doubleClick);
        return out;
    };
    // The presses are 5 pixels apart, so the second one counts as a double click. The later press
    // at x + 14 is measured from the second at x + 5.
    Click(x, y);
    Click(x + 5, y);
    Run();
    ASSERT_EQ(flags().size(), 2u);
    EXPECT_EQ(flags()[1], 1);
    // Nine pixels from the last press is a new click.
    sgSeen.clear();
    Click(x + 14, y);
    Run();
    EXPECT_EQ(flags(), std::vector<int>{0});
}

TEST_F(DispatchTest, ATrackingButtonStopsWhenThePanelSaysSoOrRemovesIt)
{
    ASSERT_EQ(AIAddButton(mReq, 1, 10, 10, 60, 20, "B"), 1);
    int x, y;
    Centre(mReq, 1, &x, &y);

    // 0 to 200: neither 209 nor 201 (the release is left to the caller).
    sgAnswer = [](HReq*, int msg, void*) { return msg == 200 ? 0 : 1; };
    Press(x, y);
    Move(x + 3, y);
    Release(x + 3, y);
    // WaitMove takes the press off the queue, so GereHMenuDown starts with the button held and the
    // move and release still waiting.
    ASSERT_EQ(WaitMove(0), kWaitLeftDown);
    EXPECT_EQ(GereHMenuDown(mReq, ChercheBoutonReq(mReq, 1), 1), 0);
    EXPECT_EQ(Numbers(), std::vector<int>{200});
    // The refused press leaves its move and release queued and the button marked as held. Both are
    // cleared, or they would run into the next part.
    FlushHeadlessInput();
    BoutonG = 0;

    // The gadget removed during 209: the tracking ends, no 201.
    sgSeen.clear();
    sgAnswer = [](HReq* req, int msg, void*) {
        if (msg == 209)
            AIRemoveButton(req, 1);
        return 1;
    };
    Press(x, y);
    Move(x + 3, y);
    Release(x + 3, y);
    Run();
    EXPECT_EQ(Numbers(), (std::vector<int>{200, 209}));
    EXPECT_EQ(ChercheBoutonReq(mReq, 1), nullptr);
}

TEST_F(DispatchTest, AreaDragsStartAtLeastFourPixelsInside)
{
    // Three pixels from the left edge: no drag.
    Press(mReq->left + 3, mReq->top + 80);
    Release(mReq->left + 3, mReq->top + 80);
    Run();
    for (auto& e : sgSeen)
        EXPECT_NE(e.msg, 116);

    sgSeen.clear();
    Press(mReq->left + 40, mReq->top + 80);
    Move(mReq->left + 50, mReq->top + 85);
    Release(mReq->left + 50, mReq->top + 85);
    Run();
    std::vector<int> drag;
    for (auto& e : sgSeen)
        if (e.msg >= 116 && e.msg <= 118)
            drag.push_back(e.msg);
    ASSERT_GE(drag.size(), 2u);
    EXPECT_EQ(drag.front(), 116);
    EXPECT_EQ(drag.back(), 118);
    // Relative to the content area.
    EXPECT_DOUBLE_EQ(sgSeen.front().data.x, 40 - mReq->innerLeft);
}

TEST_F(DispatchTest, TextFieldEndsReachThePanelAsActsWithTheirCode)
{
    ASSERT_EQ(AIAddTextButton(mReq, 7, 60, 10, 100, "T"), 1);
    HMenu* field = ChercheBoutonReq(mReq, 7);
    // Each code is handed straight to TravailMultiAIReq, without typing. It gives exactly one 201,
    // with the code in the buttons field, and 0 is passed on like the others.
    for (int code : {4, 5, 8, 11, 0}) {
        sgSeen.clear();
        TravailMultiAIReq(mReq, field, code);
        ASSERT_EQ(Numbers(), std::vector<int>{201}) << code;
        EXPECT_EQ(sgSeen.back().data.buttons, code);
        EXPECT_EQ(sgSeen.back().data.id, 7);
    }
}

TEST_F(DispatchTest, RightPressesWithoutTheRightButtonModeSendNothing)
{
    ASSERT_EQ(AIAddButton(mReq, 1, 10, 10, 60, 20, "B"), 1);
    ASSERT_EQ(AISetRightButtonMode(mReq, 1, 0), 1);
    int x, y;
    Centre(mReq, 1, &x, &y);
    Click(x, y, 2);
    Run();
    // Only the help bubble asks the panel (219); the gadget sends nothing.
    EXPECT_EQ(Numbers(), std::vector<int>{219});
    AISetRightButtonMode(mReq, 1, 1);
    Click(x, y, 2);
    Run();
    ASSERT_FALSE(sgSeen.empty());
    EXPECT_EQ(Numbers().back(), 201);
    // The button number goes with the message, so the panel can tell a right click from a left one
    // although both end in 201.
    EXPECT_EQ(sgSeen.back().data.buttons, 2);
}

TEST_F(DispatchTest, CloseAndDepthGadgetsAnswerOneAndZero)
{
    HReq* other = AIOpenReq(100, 40, 150, 120, 0, "O", Record);
    ASSERT_NE(other, nullptr);
    // Read before the close, because other may not be read afterwards; IsValidReq is given the
    // pointer together with this id.
    int const otherId = other->id;
    int x, y;
    Centre(mReq, kSysDepth, &x, &y);
    Press(x, y);
    Release(x, y);
    WaitMove(0);
    // 0 goes with a requester that still exists, 1 below with one that the click has closed. mReq
    // starts behind other and overlaps it, so the depth gadget raises it.
    EXPECT_EQ(GereHMenuDown(mReq, ChercheMenu(mReq->sysMenus, kSysDepth), 1), 0);
    EXPECT_EQ(HImage.lastReq, mReq); // to the front of its band

    Centre(other, kSysClose, &x, &y);
    Press(x, y);
    Release(x, y);
    WaitMove(0);
    EXPECT_EQ(GereHMenuDown(other, ChercheMenu(other->sysMenus, kSysClose), 1), 1);
    EXPECT_FALSE(IsValidReq(other, otherId));
}

TEST_F(DispatchTest, MiniSliderStepsAQuarterOrTwiceThePointerAndEscapeTakesThemBack)
{
    ASSERT_EQ(AIAddMiniSlider(mReq, 4, 60, 40, "S"), 1);
    // Static, so that the handler can add to it without a capture. It holds the sum of all steps
    // received, which is what the panel's own value would be.
    static int value;
    sgAnswer = [](HReq*, int msg, void* data) {
        if (msg == 212)
            value += static_cast<AIGadgetMsg*>(data)->step;
        return 1;
    };
    int x, y;
    At(mReq, 4, 3, 8, &x, &y);
    struct Case {
        int button;
        bool escape;
        int value;
    };
    // Eight pixels give 8 / 4 = 2 with the left button and 8 * 2 = 16 with the right. With Escape
    // the steps already sent are taken back, so the sum returns to 0.
    for (Case c : {Case{1, false, 2}, Case{2, false, 16}, Case{1, true, 0}, Case{2, true, 0}}) {
        value = 0;
        Press(x, y, c.button);
        Move(x + 8, y);
        Wheel(1); // ends the wait: the step is taken before the next input
        if (c.escape)
            Key(0x35, 27);
        Release(x + 8, y, c.button);
        Run();
        EXPECT_EQ(value, c.value) << c.button << " " << c.escape;
        HMenu* g = ChercheBoutonReq(mReq, 4);
        // The slider must not stay drawn or marked as selected, whether the drag ended by release
        // or by Escape.
        EXPECT_EQ(g->kind & kMenuSelected, 0u);
    }
}

TEST_F(DispatchTest, RepeatButtonsStepAtOnceThenAfter320ThenEvery80Milliseconds)
{
    ASSERT_EQ(AIAddButton(mReq, 1, 10, 10, 60, 20, "R"), 1);
    ASSERT_EQ(AISetRepeatMode(mReq, 1, 1), 1);
    using Clock = std::chrono::steady_clock;
    static std::vector<Clock::time_point> steps;
    static int releaseAt;
    steps.clear();
    releaseAt = 0;
    sgAnswer = [](HReq*, int msg, void*) {
        if (msg == 200) {
            steps.push_back(Clock::now());
            // The release is queued only at the third step, so the hold lasts three steps however
            // fast the machine is.
            if (steps.size() == 3)
                Message(kMsgButton, kLeftReleased, releaseAt, 0);
        }
        return 1;
    };
    int x, y;
    Centre(mReq, 1, &x, &y);
    releaseAt = x;
    Press(x, y);
    Run();
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(Numbers(), (std::vector<int>{200, 200, 200, 201}));
    auto ms = [](Clock::duration d) { return std::chrono::duration_cast<std::chrono::milliseconds>(d).count(); };
    // Only lower bounds, a little under 320 and 80 milliseconds: a loaded machine may be late, but
    // a step must not come early.
    EXPECT_GE(ms(steps[1] - steps[0]), 310);
    EXPECT_GE(ms(steps[2] - steps[1]), 75);
}

TEST_F(DispatchTest, BroadcastsSkipRequestersThatAHandlerClosed)
{
    static HReq* victim;
    static int victimId;
    static std::vector<int> keysSeen, video;
    keysSeen.clear();
    video.clear();
    auto handler = [](HReq* req, int msg, void*) {
        if (msg == kAIMsgKey) {
            keysSeen.push_back(req->id);
            // The test for validity keeps mReq, which gets the key after front, from closing the
            // victim a second time.
            if (IsValidReq(victim, victimId) && req != victim)
                AICloseReq(victim);
        }
        if (msg == kAIMsgVideoPaused)
            video.push_back(req->id);
        // A reply other than 0 or 1, to show that neither broadcast stops at it and that
        // AIVideoChange still gives 0.
        return 7;
    };
    AIChangeReqFonc(mReq, +handler);
    victim = AIOpenReq(80, 40, 500, 300, 0, "V", +handler);
    HReq* front = AIOpenReq(80, 40, 600, 300, 0, "F", +handler);
    ASSERT_NE(victim, nullptr);
    ASSERT_NE(front, nullptr);
    victimId = victim->id;
    // Front-most first: the front one closes the victim before its turn.
    GereDefaultKeyMapCode(0x31, "Space", 0, 0);
    EXPECT_EQ(keysSeen, (std::vector<int>{front->id, mReq->id}));
    EXPECT_FALSE(IsValidReq(victim, victimId));
    // Every requester hears the pause, whatever it answers.
    EXPECT_EQ(AIVideoChange(65535, 0, 0), 0);
    // The pause goes from back to front, the opposite of the key above.
    EXPECT_EQ(video, (std::vector<int>{mReq->id, front->id}));
}
