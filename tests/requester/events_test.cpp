/*
 * Checks the event loop from the message queue upward: tick and post-event callbacks, the codes
 * that WaitMove and its relatives return, the pointer lock and the colour pick. The helpers put
 * messages straight into the queue, and the waits then take them out and update globals such as
 * BoutonG, ReelX and keycode. These globals and the queue outlive a single call, so the steps
 * within a test depend on each other. Tick callbacks write one letter each to sgCalls, which makes
 * the order of a pass readable as a string.
 */
#include "reqfixture.h"

#include "core/clock.h"
#include "core/functor.h"
#include "core/wstring.h"
#include "platform/cursors.h"
#include "requester/aievents.h"
#include "requester/mouselock.h"
#include "requester/pickcolor.h"
#include "requester/waitmove.h"
#include "tests/requester/waitrecorder.h"

#include <string>

namespace {

std::string sgCalls;

void TickA() { sgCalls += 'a'; }
void TickB() { sgCalls += 'b'; }
void TickC() { sgCalls += 'c'; }
// Adds an entry while the list is being walked; the new one goes to the end.
void RegistersC()
{
    sgCalls += 'r';
    AIRegisterTicks(cFunctor0(&TickC));
}
// Takes out the running entry and one before it, which shifts all later entries while the pass is
// under way.
void RemovesItselfAndA()
{
    sgCalls += 'x';
    AIUnregisterTicks(cFunctor0(&RemovesItselfAndA));
    AIUnregisterTicks(cFunctor0(&TickA));
}

struct cCounter {
    int count = 0;
    void Hit() { ++count; }
};

// NewIntuiMessage has already queued the message, so the fields must be filled before anything
// waits or fetches. The position is stored twice, as a double and in 16.16 fixed point: 10 becomes
// 655360.
IntuiMessage* Queue(std::uint32_t cls, std::uint32_t code, double x = 10, double y = 10)
{
    IntuiMessage* m = NewIntuiMessage();
    m->Class = cls;
    m->Code = code;
    m->Device.X = x;
    m->Device.Y = y;
    m->MouseX = std::int32_t(x * 65536);
    m->MouseY = std::int32_t(y * 65536);
    return m;
}

void QueueKey(std::uint32_t code, wchar_t c, std::uint32_t qualifiers = 0)
{
    IntuiMessage* m = Queue(kMsgKey, code);
    m->Character = std::uint32_t(c);
    m->Qualifier = qualifiers;
}

void QueueWheel(int dx, int dy)
{
    IntuiMessage* m = Queue(kMsgWheel, 0);
    m->WheelX = dx;
    m->WheelY = dy;
}

} // namespace

class TickTest : public ReqTest {
protected:
    void TearDown() override
    {
        // One call removes one entry, so four rounds clear a callback registered up to four times;
        // rounds that find nothing do no harm. Callbacks on objects are not covered and must be
        // unregistered by the test that adds them.
        for (auto f : {&TickA, &TickB, &TickC, &RegistersC, &RemovesItselfAndA})
            for (int i = 0; i < 4; ++i)
                AIUnregisterTicks(cFunctor0(f));
        ReqTest::TearDown();
    }
};

TEST_F(TickTest, TicksRunInOrderWithDuplicatesAndChangesDuringThePass)
{
    sgCalls.clear();
    EXPECT_EQ(AIRegisterTicks(cFunctor0(&TickA)), 1);
    AIRegisterTicks(cFunctor0(&TickB));
    AIRegisterTicks(cFunctor0(&TickA));
    AISendTicks();
    EXPECT_EQ(sgCalls, "aba");

    sgCalls.clear();
    // Only the first matching entry goes: a, b, a becomes b, a.
    EXPECT_EQ(AIUnregisterTicks(cFunctor0(&TickA)), 1);
    AISendTicks();
    EXPECT_EQ(sgCalls, "ba");

    // Unregistering what was never registered changes nothing.
    sgCalls.clear();
    EXPECT_EQ(AIUnregisterTicks(cFunctor0(&TickC)), 1);
    AISendTicks();
    EXPECT_EQ(sgCalls, "ba");

    // An entry registered during the pass runs in the same pass.
    sgCalls.clear();
    AIRegisterTicks(cFunctor0(&RegistersC));
    AISendTicks();
    EXPECT_EQ(sgCalls, "barc");
}

TEST_F(TickTest, RemovalDuringThePassSkipsTheEntryThatMovedDown)
{
    sgCalls.clear();
    AIRegisterTicks(cFunctor0(&TickA));
    AIRegisterTicks(cFunctor0(&RemovesItselfAndA));
    AIRegisterTicks(cFunctor0(&TickB));
    AIRegisterTicks(cFunctor0(&TickC));
    // x runs at position 1 and removes two entries, which leaves b and c at 0 and 1. The pass goes
    // on at position 2 and finds the end.
    AISendTicks();
    // 'x' removes itself and 'a' before it: b and c move down past the current
    // position and wait for the next pass.
    EXPECT_EQ(sgCalls, "ax");
    sgCalls.clear();
    AISendTicks();
    EXPECT_EQ(sgCalls, "bc");
}

TEST_F(TickTest, MemberFunctorsAndPostEventCallbacksAroundEveryFetch)
{
    cCounter ticks, post;
    AIRegisterTicks(cFunctor0(&ticks, &cCounter::Hit));
    AISendTicks();
    EXPECT_EQ(ticks.count, 1);
    // A functor built anew from the same object and method matches the registered one, so callers
    // need not keep the original.
    AIUnregisterTicks(cFunctor0(&ticks, &cCounter::Hit));
    AISendTicks();
    EXPECT_EQ(ticks.count, 1);

    AIRegisterPostEvent(cFunctor0(&post, &cCounter::Hit));
    // The callback runs once for each fetch, even one that finds no message, and once for each
    // reply and each wait, which gives the counts 1 to 4.
    EXPECT_EQ(AIGetMsg(1), nullptr);
    EXPECT_EQ(post.count, 1);
    Queue(kMsgPointerMoved, 0);
    IntuiMessage* m = AIGetMsg(1);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(post.count, 2);
    AIReplyMsg(m);
    EXPECT_EQ(post.count, 3);
    AIWait(1);
    EXPECT_EQ(post.count, 4);
    AIUnregisterPostEvent(cFunctor0(&post, &cCounter::Hit));
    AIGetMsg(1);
    EXPECT_EQ(post.count, 4);
}

TEST_F(ReqTest, TimedWaitsEndAfterTenMilliseconds)
{
    // An untimed wait would never end here: the upper bounds only tell an end
    // from none, with room for a loaded machine that schedules this test late.
    constexpr double kEnds = 5.0;
    double t0 = nOS::CurrentTime();
    EXPECT_EQ(WaitMove(0), 0);
    EXPECT_LT(nOS::CurrentTime() - t0, kEnds);

    t0 = nOS::CurrentTime();
    // An idle wait in mode 11 ends with kWaitTick, while mode 0 above ends with 0, so a caller can
    // tell a tick from no event.
    EXPECT_EQ(WaitMove(11), kWaitTick);
    double elapsed = nOS::CurrentTime() - t0;
    EXPECT_GE(elapsed, 0.008); // ten milliseconds, counted in whole ones
    EXPECT_LT(elapsed, kEnds);

    // Mode 10 is timed while no button is held.
    t0 = nOS::CurrentTime();
    EXPECT_EQ(WaitMove(10), kWaitTick);
    EXPECT_LT(nOS::CurrentTime() - t0, kEnds);

    // Any non-zero argument of AIWait without kWaitForDue is a brief wait.
    for (int timed : {1, 2, 3}) {
        t0 = nOS::CurrentTime();
        EXPECT_EQ(AIWait(timed), 0) << timed;
        EXPECT_LT(nOS::CurrentTime() - t0, kEnds) << timed;
    }
}

TEST_F(ReqTest, ImmediateTicksTakeQueuedInputAndNeverWait)
{
    nWaitRecorder::cRecordWaits waits;
    EXPECT_EQ(WaitMove(12), kWaitTick);
    Queue(kMsgButton, kLeftPressed, 7, 8);
    EXPECT_EQ(WaitMove(12), kWaitLeftDown);
    // A held button is no reason to wait either.
    EXPECT_EQ(WaitMove(12), kWaitTick);
    Queue(kMsgButton, kLeftReleased, 7, 8);
    EXPECT_EQ(WaitMove(12), kWaitLeftUp);
    EXPECT_FALSE(waits.Waited());
    // The timed mode does wait, which also proves that the recorder would have noticed a wait in
    // mode 12.
    EXPECT_EQ(WaitMove(10), kWaitTick);
    EXPECT_TRUE(waits.Waited());
}

TEST_F(ReqTest, WaitMoveReportsButtonsWheelAndKeys)
{
    // Pointer moves give no code: the step goes on to the press behind them.
    Queue(kMsgPointerMoved, 0, 5, 6);
    Queue(kMsgButton, kLeftPressed, 7, 8);
    EXPECT_EQ(WaitMove(1), kWaitLeftDown);
    EXPECT_EQ(BoutonG, 1);
    // The position comes from the press at 7, 8, not from the move at 5, 6 before it.
    EXPECT_EQ(ReelX, 7);
    EXPECT_EQ(ReelY, 8);
    EXPECT_EQ(NewBoutonG, 0); // a step of a loop starts no new click

    // Mode 10 is not timed while a button is held: a queued release is taken at once.
    Queue(kMsgButton, kLeftReleased);
    EXPECT_EQ(WaitMove(10), kWaitLeftUp);
    EXPECT_EQ(BoutonG, 0);

    struct Case {
        int dx, dy, code;
    };
    // Only the sign of a wheel movement counts, and the vertical part goes first: 5 across with -2
    // down gives kWaitWheelDown.
    for (Case c : {Case{0, -1, kWaitWheelDown}, Case{0, 2, kWaitWheelUp}, Case{3, 0, kWaitWheelRight},
                   Case{-1, 0, kWaitWheelLeft}, Case{5, -2, kWaitWheelDown}}) {
        QueueWheel(c.dx, c.dy);
        EXPECT_EQ(WaitMove(0), c.code) << c.dx << " " << c.dy;
    }

    // Reading the typed text also empties it, so this call drops anything left over before the
    // keys are checked.
    GetKeyboardString();
    QueueKey(0x00, L'a', kQualShift);
    EXPECT_EQ(WaitMove(0), kWaitKeyDown);
    EXPECT_EQ(keycode, 0);
    EXPECT_EQ(keyqualifier, int(kQualShift));
    EXPECT_EQ(shift, 1);
    QueueKey(0x00 | kKeyReleased, 0);
    EXPECT_EQ(WaitMove(0), kWaitKeyUp);
    QueueKey(0x01, L's');
    // SendKey adds to the text at once, while the queued s is added only when WaitMove takes it.
    // The result is therefore a!s, although s was queued first.
    SendKey('!');
    EXPECT_EQ(WaitMove(0), kWaitKeyDown);
    cWString keys = GetKeyboardString();
    EXPECT_EQ(Compare(keys, cWString(L"a!s")), 0);
    EXPECT_TRUE(GetKeyboardString().IsEmpty());
    EXPECT_EQ(IntuiMessageCount(), 0);
}

TEST_F(ReqTest, WaitmvMapsCodesForOlderCallers)
{
    struct Case {
        std::uint32_t code;
        int mapped;
    };
    for (Case c : {Case{kLeftPressed, 1}, Case{kLeftReleased, 2}, Case{kRightPressed, 3}, Case{kRightReleased, 4}}) {
        Queue(kMsgButton, c.code);
        EXPECT_EQ(waitmv(0), c.mapped) << c.code;
    }
    // A wheel step has no number in the older mapping and gives 0, the same as no event.
    QueueWheel(0, 1);
    EXPECT_EQ(waitmv(0), 0);
}

TEST_F(ReqTest, DroppedFilesReachingAWaitAreReleasedWithTheirList)
{
    char const* paths[] = {"/tmp/a.png", "/tmp/b.png"};
    QueueDroppedFiles(paths, 2);
    Queue(kMsgButton, kLeftPressed);
    // The drop gives no code of its own, so the same call goes on to the press behind it. A count
    // of 0 then shows that both messages were released.
    EXPECT_EQ(WaitMove(0), kWaitLeftDown);
    EXPECT_EQ(IntuiMessageCount(), 0);
}

TEST_F(ReqTest, AttendBoutonWaitsForAButtonEvent)
{
    QueueWheel(0, 1);
    Queue(kMsgButton, kRightPressed);
    EXPECT_EQ(AttendBouton(), kWaitWheelUp);
    EXPECT_EQ(AttendBouton(), kWaitRightDown);
    // With Final set the wait gives up and returns 0, although no button event is queued.
    Final = 1;
    EXPECT_EQ(AttendBouton(), 0);
}

TEST_F(ReqTest, PointerLockIsCountedAndRestoresTheShape)
{
    // A known shape to return to. UnlockMouse gives the locks still held, and one call too many
    // stays at 0 instead of going below.
    XChangeCursor(0);
    EXPECT_EQ(UnlockMouse(), 0);
    EXPECT_EQ(LockMouse(3), -1);
    EXPECT_EQ(XCurrentCursor(), 3);
    LockMouse(7); // the shape stays while locked
    EXPECT_EQ(XCurrentCursor(), 3);
    EXPECT_EQ(UnlockMouse(), 1);
    EXPECT_EQ(XCurrentCursor(), 3);
    EXPECT_EQ(UnlockMouse(), 0);
    EXPECT_EQ(XCurrentCursor(), 0);
    EXPECT_EQ(UnlockMouse(), 0);

    LockMouse(3);
    LockMouse(3);
    // Drops both locks at once and restores the shape, where UnlockMouse would need two calls.
    ForceUnlockMouse();
    EXPECT_EQ(HImage.mouseLockCount, 0);
    EXPECT_EQ(XCurrentCursor(), 0);

    LockUser();
    EXPECT_EQ(HImage.userLock, 1);
    EXPECT_EQ(XCurrentCursor(), 2);
    UnlockUser();
    EXPECT_EQ(HImage.userLock, 0);
    EXPECT_EQ(XCurrentCursor(), 0);
}

namespace {

// The state passed in each call: 1 comes once, when a release completes the pick, and the others
// are 0.
std::vector<int> sgPickStates;

int PickCallback(void*, Pixel, int state)
{
    sgPickStates.push_back(state);
    return 1;
}

} // namespace

TEST_F(ReqTest, PickColorEndsWithAReleaseOrIsAbandonedBySpace)
{
    XChangeCursor(0);
    sgPickStates.clear();
    QueueKey(0x31, L' ');
    EXPECT_EQ(AIPickColor(PickCallback, nullptr), 0);
    EXPECT_EQ(XCurrentCursor(), 0);
    // Giving up with the space bar makes one more call with state 0 after the first; with no input
    // at all, as at the end of this test, there is only the first.
    EXPECT_EQ(sgPickStates, (std::vector<int>{0, 0}));

    sgPickStates.clear();
    Queue(kMsgPointerMoved, 0, 20, 20);
    Queue(kMsgButton, kLeftPressed, 20, 20);
    Queue(kMsgPointerMoved, 0, 21, 20);
    Queue(kMsgButton, kLeftReleased, 21, 20);
    EXPECT_EQ(AIPickColor(PickCallback, nullptr), 1);
    EXPECT_EQ(sgPickStates, (std::vector<int>{0, 1}));
    EXPECT_EQ(XCurrentCursor(), 0);

    // Headless with no input queued the pick ends at once, abandoned.
    sgPickStates.clear();
    EXPECT_EQ(AIPickColor(PickCallback, nullptr), 0);
    EXPECT_EQ(sgPickStates, (std::vector<int>{0}));
}
