/*
 * Opens, closes and frees requesters on a 1024 x 768 screen and checks their geometry, flags and
 * messages at each stage. Tests pass a message function to the open call; LogMsg collects what it
 * receives in gLog, from which the order of messages is read back by requester. The other message
 * functions here answer questions, or free the requester from inside a message, to check that the
 * calling code notices. What they record goes into file-level or static variables, which have to
 * be set before the requester is opened. Ids are saved before a close, because the record cannot
 * be read afterwards.
 */
#include "core/limits.h"
#include "reqfixture.h"

#include "requester/aiclosereq.h"
#include "requester/aimessage.h"
#include "requester/aiopenreq.h"
#include "requester/depthshow.h"
#include "requester/hmenu.h"
#include "requester/menualloc.h"
#include "requester/menulookup.h"
#include "requester/reqstoredplace.h"

#include <climits>
#include <cstring>
#include <malloc.h>

namespace {

// -1 means that no opened message has come yet, which keeps a missing message apart from a
// requester that was hidden (0) when it came.
int sgShownAtOpen = -1;

// Notes the shown state at the moment of the opened message, then passes each message on to LogMsg
// so that the log stays complete.
int RecordShownAtOpen(HReq* req, int msg, void* data)
{
    if (msg == kAIMsgOpened)
        sgShownAtOpen = req->shown;
    return LogMsg(req, msg, data);
}

// The answer AnswerClose gives to both closing questions: 0 refuses, 1 agrees. It outlives a test,
// so a test that sets 0 puts 1 back.
int sgCloseAnswer = 1;

// Logs before answering and drops LogMsg's result, so a refused question is in the log too. Other
// messages get 1 whatever sgCloseAnswer holds.
int AnswerClose(HReq* req, int msg, void* data)
{
    LogMsg(req, msg, data);
    return (msg == kAIMsgAskClose || msg == kAIMsgAskUserClose) ? sgCloseAnswer : 1;
}

} // namespace

TEST_F(ReqTest, OpenLaysOutThePanelAndSendsOpenedBeforeShowing)
{
    sgShownAtOpen = -1;
    HReq* req = AIOpenReq(200, 100, 50, 60, 0, "T", RecordShownAtOpen);
    ASSERT_NE(req, nullptr);
    // The caller gives the place and size of the content, and the frame goes round it: 1 pixel
    // left, right and below, 18 above. So 200 x 100 at (50, 60) becomes 202 x 119 at (49, 42).
    EXPECT_EQ(req->width, 202);
    EXPECT_EQ(req->height, 119);
    EXPECT_EQ(req->innerLeft, 1);
    EXPECT_EQ(req->innerTop, 18);
    EXPECT_EQ(req->innerWidth, 200);
    EXPECT_EQ(req->innerHeight, 100);
    EXPECT_EQ(req->left, 49);
    EXPECT_EQ(req->top, 42);
    EXPECT_EQ(req->right, 49 + 202);
    EXPECT_EQ(req->bottom, 42 + 119);
    HMenu* title = ChercheMenu(req->sysMenus, kSysTitle);
    ASSERT_NE(title, nullptr);
    ASSERT_NE(title->label, nullptr);
    EXPECT_STREQ(title->label, "T");
    EXPECT_TRUE(title->labelFlags & kLabelReqCentred);
    EXPECT_NE(ChercheMenu(req->sysMenus, kSysClose), nullptr);
    EXPECT_NE(ChercheMenu(req->sysMenus, kSysDepth), nullptr);
    EXPECT_NE(ChercheMenu(req->sysMenus, kSysNoResize), nullptr);
    // 0 here and 1 on the next line give the order: the message runs inside the open call while
    // the panel is still hidden, and the panel is shown before the call returns.
    EXPECT_EQ(sgShownAtOpen, 0);
    EXPECT_EQ(req->shown, 1);
    EXPECT_EQ(gLog.Of(req), std::vector<int>{kAIMsgOpened});
    EXPECT_EQ(HImage.currentReq, req);
}

TEST_F(ReqTest, FreeingARequesterFreesItsSystemGadgets)
{
    // Requesters opened and freed directly (not closed) leave nothing behind:
    // the system gadgets and their title go with the record.
    auto inUse = [] { return mallinfo2().uordblks; };
    // A failing ASSERT in here leaves only the lambda, not the test around it.
    auto openAndFree = [] {
        HReq* req = AIOpenReq(100, 50, 20, 20, 0x2 | 0x4 | 0x8, "A title of some length", nullptr);
        ASSERT_NE(req, nullptr);
        ASSERT_NE(req->sysMenus, nullptr);
        HReqOff(req);
        FreeHReq(req);
    };
    // One round runs before the measurement, so that memory taken once and then kept counts in the
    // baseline and not as a loss per requester.
    openAndFree();
    const std::size_t before = inUse();
    for (int i = 0; i < 200; ++i)
        openAndFree();
    // The heap figure covers more than requesters, so some slack is needed: 16384 bytes over 200
    // rounds allow just under 82 bytes each.
    EXPECT_LT(inUse(), before + 16384) << "about " << (inUse() - before) / 200 << " bytes kept per requester";
}

TEST_F(ReqTest, OpenFlagsShapeTheRequester)
{
    struct Case {
        unsigned long flags;
        int y, priority;
        int height, innerTop, top, storedPriority;
        bool title;
    };
    // 0x2 alone drops the title gadget but keeps the 18 pixels above the content. With 0x2, 0x4
    // and 0x8 together, or with 0x800, only 1 pixel is left there, so the height is 100 + 1 + 1 =
    // 102; under 0x800 the title gadget still exists. A y of 2 would put the top at 2 - 18 = -16,
    // but it is held at -13.
    const Case cases[] = {
        {0, 60, 0, 119, 18, 42, 0, true},
        {0x2 | 0x4 | 0x8, 60, 0, 102, 1, 59, 0, false},
        {0x2, 60, 0, 119, 18, 42, 0, false},
        {0x800, 60, 0, 102, 1, 59, 0, true},
        {0, 2, 0, 119, 18, -13, 0, true},
        {0x100, 60, 3, 119, 18, 42, 65536, true},
        {0x100 | 0x200, 60, 3, 119, 18, 42, 65536, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "flags " << c.flags << " y " << c.y);
        HReq* req = AIOpenReqEx(200, 100, 50, c.y, c.flags, "T", LogMsg, 0, c.priority);
        ASSERT_NE(req, nullptr);
        EXPECT_EQ(req->height, c.height);
        EXPECT_EQ(req->innerTop, c.innerTop);
        EXPECT_EQ(req->top, c.top);
        EXPECT_EQ(req->priority, c.storedPriority);
        HMenu* title = ChercheMenu(req->sysMenus, kSysTitle);
        EXPECT_EQ(title != nullptr, c.title);
        // 0x200 has to be tested first: the last case sets both bits, and there the requester is
        // marked front, while 0x100 alone marks it back.
        if (c.flags & 0x200) {
            EXPECT_EQ(req->flags & (kReqFront | kReqBack), kReqFront);
        } else if (c.flags & 0x100) {
            EXPECT_EQ(req->flags & (kReqFront | kReqBack), kReqBack);
        }
        if (c.flags & 0x800) {
            EXPECT_EQ(req->flags & 0x81u, 0x81u);
        }
        EXPECT_EQ(AICloseReq(req), 1);
    }
}

TEST_F(ReqTest, SidesBeyondAnyScreenAreRefused)
{
    // INT_MAX plus a frame no longer fits an int, so such sides must be refused before any sum is
    // made. The last case is one past the limit; the open below takes the limit itself, which
    // therefore applies to the content and not to the framed width.
    struct Case {
        int w, h;
    } const cases[] = {{INT_MAX, 10}, {10, INT_MAX}, {-1, 10}, {10, -5}, {nLimits::kPanelSide + 1, 10}};
    for (Case const& c : cases)
        EXPECT_EQ(AIOpenReq(c.w, c.h, 0, 0, 0, "T", LogMsg), nullptr) << c.w << " x " << c.h;
    HReq* req = AIOpenReq(nLimits::kPanelSide, 1, 0, 0, 0, "T", LogMsg);
    ASSERT_NE(req, nullptr);
    EXPECT_EQ(req->width, nLimits::kPanelSide + 2);
    EXPECT_EQ(AICloseReq(req), 1);
}

// A stored place and size come back held to the screen, the frame that the
// open flags give on it too.
TEST_F(ReqTest, StoredPlacesComeBackOnTheScreenWithTheirFrame)
{
    // x to h are the stored values, ex to eh the fitted ones. The full frame leaves 1024 - 2 =
    // 1022 by 768 - 19 = 749 for content, and sizes below the 20 x 30 minimum are raised to it.
    // Without title and gadgets the furthest x for a width of 100 is 1024 - 1 - 100 = 923. The
    // last case would overflow in plain sums.
    struct Case {
        unsigned long flags;
        int x, y, w, h;
        int ex, ey, ew, eh;
    } const cases[] = {
        {0, -50, -50, 100, 80, 1, 18, 100, 80},
        {kOpenBorderless, -50, -50, 100, 80, 1, 1, 100, 80},
        {kOpenNoTitle | kOpenNoDepth | kOpenNoClose, 2000, 2000, 100, 80, 1024 - 101, 768 - 81, 100, 80},
        {kOpenResizable, 10, 10, 5000, 5000, 1, 18, 1022, 749},
        {0, 300, 200, 5, 5, 300, 200, 20, 30},
        {0, INT_MIN, INT_MAX, INT_MIN, INT_MAX, 1, 18, 20, 749},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(testing::Message() << "flags " << c.flags << " at " << c.x << ", " << c.y);
        int x = c.x, y = c.y, w = c.w, h = c.h;
        AIFitStoredPlace(&x, &y, &w, &h, 20, 30, c.flags);
        EXPECT_EQ(x, c.ex);
        EXPECT_EQ(y, c.ey);
        EXPECT_EQ(w, c.ew);
        EXPECT_EQ(h, c.eh);
        // Opening with the same flags checks that the fit counted the same frame as the open call:
        // the outer rectangle, not just the content, must lie on the screen.
        HReq* req = AIOpenReq(w, h, x, y, c.flags, "T", LogMsg);
        ASSERT_NE(req, nullptr);
        EXPECT_GE(req->left, 0);
        EXPECT_GE(req->top, 0);
        EXPECT_LE(req->left + req->width, 1024);
        EXPECT_LE(req->top + req->height, 768);
        EXPECT_EQ(AICloseReq(req), 1);
    }
    // A requester of fixed size keeps it, larger than the screen too.
    int x = 500, y = 500;
    // 2000 is wider than the 1022 available, so x goes to 1, where the left frame is just visible.
    // y stays, as 500 + 100 + 1 fits in 768.
    AIFitStoredPos(&x, &y, 2000, 100, 0);
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 500);
}

TEST_F(ReqTest, ExtraBitsSuppressOpenedAndLockTheRefresh)
{
    // Extra bit 1 keeps the opened message from being sent and takes no refresh lock.
    HReq* quiet = AIOpenReqEx(50, 50, 10, 10, 0, nullptr, LogMsg, 1, 0);
    ASSERT_NE(quiet, nullptr);
    EXPECT_TRUE(gLog.Of(quiet).empty());
    EXPECT_EQ(quiet->refreshLocks, 0);
    // Extra bit 2, here together with flag 0x2000, returns the requester with one refresh lock
    // already held.
    HReq* locked = AIOpenReqEx(50, 50, 10, 10, 0x2000, nullptr, LogMsg, 2, 0);
    ASSERT_NE(locked, nullptr);
    EXPECT_EQ(locked->refreshLocks, 1);
}

TEST_F(ReqTest, NewRequestersAreCentredAndNumbered)
{
    // 20 pixels too wide would give -10, which is held at -4; at 1033 the division alone gives -4.
    struct Case {
        int w, h, left, top;
    };
    // 1024 x 768 screen: 9 pixels too wide still gives -4 (-9 / 2 truncates), 6 too wide -3.
    const Case cases[] = {
        {300, 200, 362, 284}, {1044, 788, -4, -4}, {1033, 777, -4, -4}, {1030, 774, -3, -3}, {1024, 768, 0, 0},
    };
    // 0 stands for no previous id. Later rounds expect the next number although the requester
    // before was freed, so an id is not handed out again.
    int lastId = 0;
    for (const Case& c : cases) {
        HReq* req = AllocHReqPriority(c.w, c.h, 0, 0);
        ASSERT_NE(req, nullptr);
        EXPECT_EQ(req->left, c.left) << c.w;
        EXPECT_EQ(req->top, c.top) << c.h;
        EXPECT_EQ(req->right, c.left + c.w);
        EXPECT_EQ(req->shown, 0);
        if (lastId) {
            EXPECT_EQ(req->id, lastId + 1);
        }
        lastId = req->id;
        FreeHReq(req);
    }
}

TEST_F(ReqTest, CloseIsAskedAndMayBeRefusedUnlessQuitting)
{
    sgCloseAnswer = 0;
    HReq* req = AIOpenReq(100, 50, 20, 20, 0, "A", AnswerClose);
    ASSERT_NE(req, nullptr);
    // A refusal leaves the requester in use, with closing back at 0. UserCloseMultiAIReq asks its
    // own question first and, when refused, stops without sending kAIMsgAskClose.
    EXPECT_EQ(AICloseReq(req), 0);
    EXPECT_TRUE(IsValidReq(req));
    EXPECT_EQ(req->closing, 0);
    EXPECT_EQ(UserCloseMultiAIReq(req), 0);
    EXPECT_TRUE(IsValidReq(req));

    // With Final set both questions are still sent, but the answer 0 no longer holds up the close.
    Final = 1;
    int id = req->id;
    EXPECT_EQ(UserCloseMultiAIReq(req), 1);
    EXPECT_FALSE(IsValidReq(req));
    Final = 0;
    std::vector<int> seen;
    for (auto& e : gLog.entries)
        if (e.first == id)
            seen.push_back(e.second);
    // In order: the open, the refused AICloseReq, the refused user close, then the two questions
    // of the close under Final.
    EXPECT_EQ(seen, (std::vector<int>{kAIMsgOpened, kAIMsgAskClose, kAIMsgAskUserClose, kAIMsgAskUserClose, kAIMsgAskClose}));

    // A closed handle is refused and nothing is sent.
    size_t before = gLog.entries.size();
    EXPECT_EQ(AICloseReq(req), 0);
    EXPECT_EQ(CloseMultiAIReq(req), 0);
    EXPECT_EQ(gLog.entries.size(), before);
    sgCloseAnswer = 1;
}

TEST_F(ReqTest, CloseRecordCarriesTheContentAreaAndQuitFlag)
{
    // Static, because a lambda used as a plain function pointer cannot capture a local.
    static AIReqCloseMsg seen;
    auto fn = [](HReq*, int msg, void* data) -> int {
        if (msg == kAIMsgAskClose)
            seen = *static_cast<AIReqCloseMsg*>(data);
        return 1;
    };
    HReq* req = AIOpenReq(120, 80, 30, 40, 0, "A", fn);
    ASSERT_NE(req, nullptr);
    // This call only asks and returns the answer. The requester stays open, which is why
    // AICloseReq still succeeds at the end.
    EXPECT_EQ(AISendMsgClose(req), 1);
    EXPECT_EQ(seen.x, 30);
    EXPECT_EQ(seen.y, 40);
    EXPECT_EQ(seen.w, 120);
    EXPECT_EQ(seen.h, 80);
    EXPECT_EQ(seen.final, 0);
    EXPECT_EQ(AICloseReq(req), 1);
}

TEST_F(ReqTest, MessagesWithoutFunctionAndUserData)
{
    HReq* req = AIOpenReq(60, 40, 10, 10, 0, nullptr, nullptr);
    ASSERT_NE(req, nullptr);
    EXPECT_EQ(AISendMessage(req, kAIMsgKey, nullptr), 0);
    int value = 7;
    EXPECT_EQ(AIPutUserData(req, &value), 1);
    EXPECT_EQ(AIGetUserData(req), &value);
    // The function is set after the open, so the log holds only the message that AISendMsgOpen
    // sends next.
    EXPECT_EQ(AIChangeReqFonc(req, LogMsg), 1);
    AISendMsgOpen(req);
    EXPECT_EQ(gLog.Of(req), std::vector<int>{kAIMsgOpened});
    EXPECT_EQ(AICloseReq(req), 1);
    EXPECT_EQ(AIPutUserData(req, &value), 0);
    EXPECT_EQ(AIGetUserData(req), nullptr);
}

// A message function that frees its own requester while asked to close and
// opens another one, which may take the freed address: the close must stop
// there and leave the new requester alone.
namespace {

HReq* sgReplacement = nullptr;

// Reads the size before freeing, since req dangles afterwards. Asking for the same size makes it
// likelier that the allocator returns the same address. The answer 1 agrees to the close, so the
// caller has to find out by itself that its requester is gone.
int ReplaceSelf(HReq* req, int msg, void*)
{
    if (msg == kAIMsgAskClose) {
        int w = req->width, h = req->height;
        HReqOff(req);
        FreeHReq(req);
        sgReplacement = AllocHReqPriority(w, h, 0, 0);
        return 1;
    }
    return 1;
}

// Frees the requester while the open call that sent the message is still running.
int CloseInOpened(HReq* req, int msg, void*)
{
    if (msg == kAIMsgOpened) {
        HReqOff(req);
        FreeHReq(req);
    }
    return 1;
}

} // namespace

TEST_F(ReqTest, StaleHandleIsRejectedEvenWhenItsAddressIsReused)
{
    HReq* req = AIOpenReq(100, 50, 20, 20, 0x2 | 0x4 | 0x8, nullptr, ReplaceSelf);
    ASSERT_NE(req, nullptr);
    int id = req->id;
    EXPECT_EQ(CloseMultiAIReq(req), 0);
    ASSERT_NE(sgReplacement, nullptr);
    EXPECT_TRUE(IsValidReq(sgReplacement));
    EXPECT_EQ(sgReplacement->closing, 0);
    // The id tells the two apart: a new requester at the old address has another one.
    EXPECT_FALSE(IsValidReq(req, id));
    // Reuse of the address is up to the allocator, so this is checked only when it happened.
    if (sgReplacement == req) {
        EXPECT_TRUE(IsValidReq(req)) << "pointer membership alone accepts the reused address";
    }
    FreeHReq(sgReplacement);
    sgReplacement = nullptr;
}

TEST_F(ReqTest, OpeningStopsWhenTheOpenedMessageClosesTheRequester)
{
    int before = sgReqList.Count();
    // The caller gets nullptr and not the dangling pointer, and the list is as long as before the
    // call.
    EXPECT_EQ(AIOpenReqEx(100, 50, 20, 20, 0x8000, "A", CloseInOpened, 0, 0), nullptr);
    EXPECT_EQ(sgReqList.Count(), before);
}

TEST_F(ReqTest, CreatingARequesterClosesTheOpenTextField)
{
    static std::vector<int> inputs;
    inputs.clear();
    HReq* owner = AllocHReqPriority(100, 60, 0, 0);
    ASSERT_NE(owner, nullptr);
    owner->gadgetFunction = [](HReq*, HMenu*, int input) -> int {
        inputs.push_back(input);
        return 1;
    };
    HMenu* field = new HMenu();
    field->id = 5;
    field->kind = 0x180;
    field->left = 10;
    field->top = 10;
    field->right = 80;
    field->bottom = 26;
    field->text = new HMenuText();
    field->text->cursor = 3;
    owner->menus->Append(field);

    // The field is made the open one by hand, without a click. Menu and requester are set as a
    // pair, and the calls below must clear both.
    HImage.activeMenu = field;
    HImage.activeReq = owner;
    HReq* keeps = AllocHReqPriority(50, 50, kReqKeepTextField, 0);
    ASSERT_NE(keeps, nullptr);
    EXPECT_EQ(HImage.activeMenu, field);
    EXPECT_TRUE(inputs.empty());

    HReq* closes = AllocHReqPriority(50, 50, 0, 0);
    ASSERT_NE(closes, nullptr);
    EXPECT_EQ(HImage.activeMenu, nullptr);
    EXPECT_EQ(HImage.activeReq, nullptr);
    // Closing the field puts the cursor from 3 to -1 and calls the gadget function of the owner
    // once, with input 0.
    EXPECT_EQ(field->text->cursor, -1);
    EXPECT_EQ(inputs, std::vector<int>{0});

    // Freeing the requester of the open field leaves no open field behind.
    HImage.activeMenu = field;
    HImage.activeReq = owner;
    EXPECT_EQ(FreeHReq(owner), 1);
    EXPECT_EQ(HImage.activeMenu, nullptr);
    EXPECT_EQ(HImage.activeReq, nullptr);
    // Still the single entry from before: freeing the owner drops the open field without calling
    // its gadget function.
    EXPECT_EQ(inputs, std::vector<int>{0});
    EXPECT_EQ(FreeHReq(owner), 0);
}
