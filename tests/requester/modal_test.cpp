#include "reqfixture.h"

#include "core/functor.h"
#include "core/mbstring.h"
#include "requester/aiaddbutton.h"
#include "requester/aievents.h"
#include "requester/aimessage.h"
#include "requester/aitextbutton.h"
#include "requester/ailockreq.h"
#include "requester/aiopenreq.h"
#include "requester/depthshow.h"
#include "requester/gerelockwindow.h"
#include "requester/menulookup.h"
#include "requester/reqbutton.h"
#include "requester/reqgrab.h"
#include "requester/reqwheel.h"
#include "requester/textfieldopen.h"
#include "requester/toolkithooks.h"
#include "tests/requester/queuedinput.h"
#include "tests/requester/waitrecorder.h"
#include "tests/support/threadwaits.h"

#include <algorithm>
#include <chrono>
#include <vector>

using namespace nQueued;

namespace {

HReq* sgModal = nullptr;
int sgPasses = 0;
int sgAction = 0; // 0 unlock, 1 close, 2 confirm quitting

// Acts on the modal requester from inside the loop, on the third fetch.
void ActOnThirdPass()
{
    if (++sgPasses != 3)
        return;
    if (sgAction == 0) {
        AIUnlockReq(sgModal);
    } else if (sgAction == 1) {
        HReqOff(sgModal);
        FreeHReq(sgModal);
    } else {
        NeedConfirmQuit(true);
    }
}

} // namespace

TEST_F(ReqTest, ModalRunEndsWhenUnlockedClosedOrQuitting)
{
    cToolkitHooks hooks;
    hooks.quitConfirmed = [] { return NeedConfirmQuit(); };
    SetToolkitHooks(hooks);
    AIRegisterPostEvent(cFunctor0(&ActOnThirdPass));
    struct Case {
        int action, result;
    };
    for (Case c : {Case{0, 1}, Case{1, 0}, Case{2, 1}}) {
        sgModal = AIOpenReq(80, 40, 10, 10, 0x2 | 0x4 | 0x8, nullptr, LogMsg);
        ASSERT_NE(sgModal, nullptr);
        // A requester that asks for ticks runs on without queued input.
        AISetGrabTicks(sgModal, 1);
        sgPasses = 0;
        sgAction = c.action;
        EXPECT_EQ(AILockReq(sgModal), c.result) << c.action;
        EXPECT_GE(sgPasses, 3);
        EXPECT_EQ(HImage.lockReq, nullptr);
        EXPECT_EQ(LockOn, 0);
        NeedConfirmQuit(false);
        if (IsValidReq(sgModal))
            FreeHReq(sgModal);
    }
    AIUnregisterPostEvent(cFunctor0(&ActOnThirdPass));
    SetToolkitHooks(cToolkitHooks());
    EXPECT_EQ(AILockReq(nullptr), 0);
}

TEST_F(ReqTest, WithoutADisplayTheQueuedInputRunsThenTheLoopEndsAsCancel)
{
    HReq* req = AIOpenReq(200, 80, 50, 50, 0, "M", LogMsg);
    ASSERT_NE(req, nullptr);
    ASSERT_EQ(AIAddButton(req, 1, 10, 10, 60, 20, "B"), 1);
    int x, y;
    Centre(req, 1, &x, &y);
    Click(x, y);
    {
        // Once the input is used up nobody can answer: the loop ends without waiting.
        nWaitRecorder::cRecordWaits waits;
        EXPECT_EQ(AILockReq(req), 1);
        EXPECT_FALSE(waits.Waited());
    }
    EXPECT_EQ(req->modal, 0);
    EXPECT_EQ(IntuiMessageCount(), 0);
    std::vector<int> seen = gLog.Of(req);
    EXPECT_NE(std::find(seen.begin(), seen.end(), 201), seen.end());
    // Ticks go to a requester that asked for them, a tick's time apart.
    AISetGrabTicks(req, 1);
    static int ticks;
    ticks = 0;
    AIChangeReqFonc(req, [](HReq* r, int msg, void*) {
        if (msg == kAIMsgGrabTicks && ++ticks == 3)
            AIUnlockReq(r);
        return 1;
    });
    nWaitRecorder::cRecordWaits waits;
    EXPECT_EQ(AILockReq(req), 1);
    EXPECT_EQ(ticks, 3);
    EXPECT_TRUE(waits.Waited());
}

TEST_F(ReqTest, PressesElsewhereAreRefusedUnlessTheOwnerLetsThemThrough)
{
    static int answer203;
    auto owner = [](HReq* r, int msg, void* d) {
        LogMsg(r, msg, d);
        return msg == kAIMsgAskOutsidePress ? answer203 : 1;
    };
    HReq* other = AIOpenReq(200, 80, 500, 400, 0, "O", LogMsg);
    HReq* modal = AIOpenReq(200, 80, 50, 50, 0, "M", +owner);
    ASSERT_NE(other, nullptr);
    ASSERT_NE(modal, nullptr);
    ASSERT_EQ(AIAddButton(other, 1, 10, 10, 60, 20, "B"), 1);
    int x, y;
    Centre(other, 1, &x, &y);
    for (int a : {0, kAIMsgTaken}) {
        answer203 = a;
        gLog.entries.clear();
        Click(x, y);
        AILockReq(modal);
        std::vector<int> got = gLog.Of(other);
        std::vector<int> asked = gLog.Of(modal);
        EXPECT_NE(std::find(asked.begin(), asked.end(), 203), asked.end());
        if (a == kAIMsgTaken) {
            EXPECT_EQ(got, (std::vector<int>{200, 209, 201}));
            EXPECT_NE(std::find(asked.begin(), asked.end(), 204), asked.end());
        } else {
            EXPECT_TRUE(got.empty());
            EXPECT_EQ(std::find(asked.begin(), asked.end(), 204), asked.end());
        }
    }
}

TEST_F(ReqTest, ReturnInATextFieldEndsTheLoopWithThePanelsAnswer)
{
    auto panel = [](HReq*, int msg, void* data) {
        if (msg == kAIMsgGadgetUp && static_cast<AIGadgetMsg*>(data)->buttons == 4)
            return 7;
        return 1;
    };
    HReq* req = AIOpenReq(200, 80, 50, 50, 0, "M", +panel);
    ASSERT_NE(req, nullptr);
    ASSERT_EQ(AIAddTextButton(req, 5, 60, 10, 100, "T"), 1);
    OpenTMenu(ChercheBoutonReq(req, 5), req);
    ASSERT_EQ(HImage.activeReq, req);
    Key(0x24, 13);
    EXPECT_EQ(GereLockWindow(req), 7);
    EXPECT_EQ(HImage.activeMenu, nullptr);
}

TEST_F(ReqTest, TheWheelStepsTheNumberOfTheOpenTextField)
{
    HReq* req = AIOpenReq(200, 80, 50, 50, 0, "M", LogMsg);
    ASSERT_NE(req, nullptr);
    ASSERT_EQ(AIAddTextButton(req, 5, 60, 10, 100, "T"), 1);
    AISetTextButton(req, 5, cWString(L"12"));
    OpenTMenu(ChercheBoutonReq(req, 5), req);
    Wheel(1);
    Wheel(1, kQualShift);
    Wheel(-1);
    AILockReq(req);
    EXPECT_EQ(Compare(AIGetTextButton(req, 5), cWString(L"22")), 0);
}

// Over a slider the wheel steps it: a value slider by one (up to the right),
// a list's vertical slider by a tenth of what it shows (down moving down), a
// mini slider (a field's arrows) by one unit; the panel hears it as a drag.
TEST_F(ReqTest, TheWheelStepsTheSliderUnderThePointer)
{
    static std::vector<std::pair<int, int>> moves; // (id, position)
    moves.clear();
    HReq* req = AIOpenReq(300, 200, 50, 50, 0, "M", [](HReq*, int msg, void* data) {
        if (msg == kAIMsgSliderMove) {
            auto* m = static_cast<AISliderMsg*>(data);
            moves.emplace_back(m->id, m->id == 7 ? m->posX : m->posY);
        }
        // A mini slider's drag: its steps, and its end as -1.
        if (auto* g = static_cast<AIGadgetMsg*>(data); g && g->id == 9) {
            if (msg == kAIMsgMiniSlider)
                moves.emplace_back(9, g->step);
            else if (msg == kAIMsgGadgetUp)
                moves.emplace_back(9, -1);
        }
        return 1;
    });
    ASSERT_NE(req, nullptr);
    ASSERT_EQ(AIAddSlider(req, 7, 10, 10, 129, 16, 256, 1, 10, 0, 0, 0, 0), 1);
    ASSERT_EQ(AIAddSlider(req, 8, 250, 10, 16, 150, 0, 0, 0, 1000, 200, 0, 0), 1);
    ASSERT_EQ(AIAddMiniSlider(req, 9, 10, 60, ""), 1);
    int x = 0, y = 0;
    Centre(req, 7, &x, &y);
    Move(x, y);
    Wheel(1);
    Wheel(1);
    Wheel(-1);
    Centre(req, 8, &x, &y);
    Move(x, y);
    Wheel(-1);
    Wheel(1);
    Wheel(1); // at the top already: no move
    Centre(req, 9, &x, &y);
    Move(x, y);
    Wheel(1);
    Wheel(-1);
    AILockReq(req);
    EXPECT_EQ(moves, (std::vector<std::pair<int, int>>{
                         {7, 11}, {7, 12}, {7, 11}, {8, 20}, {8, 0}, {9, 1}, {9, -1}, {9, -1}, {9, -1}}));
}

// Over a number field the wheel steps it (a closed field's panel hears the
// new number as from a field left, not from Return), the open one too; over a list, a label, a field
// that holds no number or one that cannot be typed into, the slider named
// for the wheel there moves (the list's, else the panel's), also from inside
// a requester shown in a gadget; no other field steps and no key is sent.
TEST_F(ReqTest, TheWheelStepsTheFieldUnderThePointerAndScrollsWhereNoneIs)
{
    static std::vector<std::pair<int, int>> heard; // (message, gadget id or key code)
    static int returns;                            // field ends taken for Return
    heard.clear();
    returns = 0;
    auto hear = [](HReq*, int msg, void* data) {
        if (msg == kAIMsgGadgetUp && static_cast<AIGadgetMsg*>(data)->buttons == 4)
            ++returns;
        if (msg == kAIMsgGadgetUp)
            heard.emplace_back(msg, static_cast<AIGadgetMsg*>(data)->id);
        else if (msg == kAIMsgSliderMove)
            heard.emplace_back(msg, static_cast<AISliderMsg*>(data)->id);
        else if (msg == kAIMsgKey)
            heard.emplace_back(msg, static_cast<AIKeyMsg*>(data)->code);
        else if (msg == kAIMsgMiniSlider)
            heard.emplace_back(msg, static_cast<AIGadgetMsg*>(data)->step);
        return 1;
    };
    HReq* req = AIOpenReq(320, 260, 50, 50, 0, "M", +hear);
    ASSERT_NE(req, nullptr);
    struct Field {
        int id;
        wchar_t const* text;
    };
    Field const fields[] = {{1, L"5.5"}, {2, L"40"}, {3, L"12"}, {4, L"abc"}};
    for (int i = 0; i < 4; ++i) {
        ASSERT_EQ(AIAddTextButton(req, fields[i].id, 60, 10 + 20 * i, 60, ""), 1);
        AISetTextButton(req, fields[i].id, cWString(fields[i].text));
    }
    AILockTextButton(req, 3, 1);
    // A field with its arrows beside it.
    ASSERT_EQ(AIAddTextButton(req, 13, 150, 10, 40, ""), 1);
    AISetTextButton(req, 13, cWString(L"3"));
    ASSERT_EQ(AIAddMiniSlider(req, 14, 193, 10, ""), 1);
    ASSERT_EQ(AIAddFlatButton(req, 5, 10, 90, 40, 16, "Label"), 1);
    ASSERT_EQ(AIAddInvertButton(req, 6, 10, 110, 200, 50, ""), 1);
    ASSERT_EQ(AIAddSlider(req, 7, 220, 110, 16, 50, 0, 0, 0, 100, 20, 0, 2), 1);
    ASSERT_EQ(AIAddSlider(req, 8, 290, 0, 16, 240, 0, 0, 0, 500, 200, 0, 2), 1);
    AISetWheelSlider(req, 6, 7);
    AISetWheelSlider(req, 0, 8);
    HReq* inner = AIAddReqButton(req, 9, 10, 170, 200, 40, +hear);
    ASSERT_NE(inner, nullptr);
    ASSERT_EQ(AIAddTextButton(inner, 11, 5, 5, 50, ""), 1);
    AISetTextButton(inner, 11, cWString(L"7"));
    ASSERT_EQ(AIAddFlatButton(inner, 12, 100, 5, 40, 16, "Inner"), 1);
    auto over = [&](HReq* r, int id) {
        int x = 0, y = 0;
        Centre(r, id, &x, &y);
        if (r == inner) {
            HMenu const* host = ChercheBoutonReq(req, 9);
            x += req->left + host->left;
            y += req->top + host->top;
        }
        Move(x, y);
    };
    over(req, 2);
    Wheel(1);
    over(req, 1);
    Wheel(-1);
    Wheel(-1);
    Wheel(1, kQualShift);
    for (int id : {3, 4, 5, 6}) {
        over(req, id);
        Wheel(-1);
    }
    over(inner, 11);
    Wheel(1);
    over(inner, 12);
    Wheel(-1);
    over(req, 13);
    Wheel(1);
    AILockReq(req);
    auto text = [](HReq* r, int id) { return std::string(cMBString(AIGetTextButton(r, id)).Chars()); };
    EXPECT_EQ(text(req, 1), "6.3");
    EXPECT_EQ(text(req, 2), "41");
    EXPECT_EQ(text(req, 3), "12");
    EXPECT_EQ(text(req, 4), "abc");
    EXPECT_EQ(text(inner, 11), "8");
    EXPECT_EQ(heard, (std::vector<std::pair<int, int>>{{kAIMsgGadgetUp, 2}, {kAIMsgGadgetUp, 1}, {kAIMsgGadgetUp, 1},
                                                       {kAIMsgGadgetUp, 1}, {kAIMsgSliderMove, 8},
                                                       {kAIMsgSliderMove, 8}, {kAIMsgSliderMove, 8},
                                                       {kAIMsgSliderMove, 7}, {kAIMsgGadgetUp, 11},
                                                       {kAIMsgSliderMove, 8}, {kAIMsgMiniSlider, 1},
                                                       {kAIMsgGadgetUp, 14}}));
    EXPECT_EQ(text(req, 13), "3") << "the arrows' panel sets the number";
    EXPECT_EQ(returns, 0) << "a step was taken for Return, a dialog's default button";

    // The open field steps under the pointer, and beside the panel; the field
    // under the pointer steps, not the open one.
    heard.clear();
    OpenTMenu(ChercheBoutonReq(req, 2), req);
    over(req, 2);
    Wheel(1);
    Move(req->right + 40, req->top + 10);
    Wheel(1);
    over(req, 1);
    Wheel(1);
    AILockReq(req);
    EXPECT_EQ(text(req, 2), "43");
    EXPECT_EQ(text(req, 1), "6.4");
    EXPECT_TRUE(std::none_of(heard.begin(), heard.end(), [](auto const& h) { return h.first == kAIMsgKey; }));
}

TEST_F(ReqTest, GrabFlagFourTicksOnEveryPassWithoutWaiting)
{
    static int ticks;
    ticks = 0;
    HReq* req = AIOpenReq(200, 80, 50, 50, 0, "M", [](HReq* r, int msg, void*) {
        if (msg == kAIMsgGrabTicks && ++ticks == 50)
            AIUnlockReq(r);
        return 1;
    });
    ASSERT_NE(req, nullptr);
    AISetGrabTicks(req, 3);
    int const self = nThreadWaits::ThisThread();
    long const waits = nThreadWaits::Waits(self);
    AILockReq(req);
    EXPECT_GE(ticks, 50);
    // Fifty passes without the 10 ms wait (which would count once a pass).
    EXPECT_LT(nThreadWaits::Waits(self) - waits, 25);
}

TEST_F(ReqTest, ANestedLoopDoesNotGiveTheCaptureBackToAFreedRequester)
{
    static HReq* outer;
    static HReq* seenAfter;
    // The inner panel's key frees the outer requester, then ends its own loop.
    auto innerPanel = [](HReq* r, int msg, void*) {
        if (msg == kAIMsgKey) {
            FreeHReq(outer);
            AIUnlockReq(r);
        }
        return 1;
    };
    static int (*sgInner)(HReq*, int, void*);
    sgInner = +innerPanel;
    // The outer panel's key runs the inner panel modally.
    auto outerPanel = [](HReq*, int msg, void*) {
        if (msg == kAIMsgKey) {
            HReq* inner = AIOpenReq(100, 40, 300, 300, 0, "I", sgInner);
            Key(0x00, L'b');
            AILockReq(inner);
            seenAfter = HImage.lockReq;
            if (IsValidReq(inner))
                FreeHReq(inner);
        }
        return 1;
    };
    outer = AIOpenReq(200, 80, 50, 50, 0, "O", +outerPanel);
    ASSERT_NE(outer, nullptr);
    int const outerId = outer->id;
    seenAfter = outer;
    Key(0x00, L'a');
    EXPECT_EQ(AILockReq(outer), 0);
    EXPECT_FALSE(IsValidReq(outer, outerId));
    EXPECT_EQ(seenAfter, nullptr);
    EXPECT_EQ(HImage.lockReq, nullptr);
    EXPECT_EQ(LockOn, 0);
}

TEST_F(ReqTest, KeysTypedBeforeTheLoopStartsAreNotThePanels)
{
    static cWString typed;
    typed = cWString();
    HReq* req = AIOpenReq(200, 80, 50, 50, 0, "M", [](HReq*, int msg, void* data) {
        if (msg == kAIMsgKey)
            typed += static_cast<AIKeyMsg*>(data)->keys;
        return 1;
    });
    ASSERT_NE(req, nullptr);
    // The Escape a chosen menu line leaves for the loops around the menu.
    SendKey(27);
    Key(0x07, L'x');
    EXPECT_EQ(AILockReq(req), 1);
    EXPECT_EQ(Compare(typed, cWString(L"x")), 0);
}

TEST_F(ReqTest, ClosingTheWindowEndsTheLoopWithoutAPressOutside)
{
    cToolkitHooks hooks;
    hooks.quitConfirmed = [] { return NeedConfirmQuit(); };
    SetToolkitHooks(hooks);
    HReq* req = AIOpenReq(200, 80, 50, 50, 0, "M", LogMsg);
    ASSERT_NE(req, nullptr);
    HeadlessCloseWindow();
    EXPECT_EQ(AILockReq(req), 1);
    EXPECT_EQ(NeedConfirmQuit(), 1);
    EXPECT_EQ(BoutonG, 0);
    std::vector<int> const seen = gLog.Of(req);
    EXPECT_EQ(std::find(seen.begin(), seen.end(), int(kAIMsgAskOutsidePress)), seen.end());
    SetToolkitHooks(cToolkitHooks());
}

TEST_F(ReqTest, AClickOnATextFieldOpensItForTypingAndOnlyReturnMakesItAct)
{
    static std::vector<int> acts; // the buttons word of each 201 of the field
    acts.clear();
    HReq* req = AIOpenReq(200, 80, 50, 50, 0, "M", [](HReq*, int msg, void* data) {
        if (msg == kAIMsgGadgetUp && static_cast<AIGadgetMsg*>(data)->id == 5)
            acts.push_back(static_cast<AIGadgetMsg*>(data)->buttons);
        return 1;
    });
    ASSERT_NE(req, nullptr);
    ASSERT_EQ(AIAddTextButton(req, 5, 60, 10, 100, "T"), 1);
    int x, y;
    Centre(req, 5, &x, &y);
    Click(x, y);
    Key(0x00, L'a');
    Key(0x00, L'b');
    AILockReq(req);
    EXPECT_TRUE(acts.empty());
    EXPECT_EQ(HImage.activeMenu, ChercheBoutonReq(req, 5));
    EXPECT_EQ(Compare(AIGetTextButton(req, 5), cWString(L"ab")), 0);
    Key(0x24, 13);
    AILockReq(req);
    EXPECT_EQ(acts, std::vector<int>{4});
    EXPECT_EQ(HImage.activeMenu, nullptr);
}
