/*
 * Checks the depth order of requesters and what the order changes on the screen: painting, hit
 * testing, hiding and messages. The order is a doubly linked list from HImage.firstReq, the
 * back-most, to HImage.lastReq, the front-most, and a smaller priority number lies nearer the
 * front. The tests build requesters, change the order or visibility, then compare Order() with the
 * expected list and sample pixels where requesters overlap. Positions are chosen so that one pixel
 * or point tells which requester is on top.
 */
#include "reqfixture.h"

#include "core/clock.h"
#include "requester/aiclosereq.h"
#include "requester/aimessage.h"
#include "requester/aiopenreq.h"
#include "requester/aiguicolor.h"
#include "requester/contact.h"
#include "requester/depthshow.h"
#include "requester/hmenu.h"
#include "requester/hmovereq.h"
#include "requester/menulookup.h"
#include "requester/reqslots.h"
#include "requester/workgauge.h"

#include "tests/support/sanitizerslowdown.h"

#include <vector>

namespace {

// Walks from back to front by the next links alone, so a wrong prev or lastReq does not show here;
// CheckLinks covers those.
std::vector<HReq*> Order()
{
    std::vector<HReq*> out;
    for (HReq* r = HImage.firstReq; r; r = r->next)
        out.push_back(r);
    return out;
}

// The order from the front-most back must match its links and never
// increase in priority toward the front.
void CheckLinks()
{
    HReq* prev = nullptr;
    for (HReq* r = HImage.firstReq; r; r = r->next) {
        EXPECT_EQ(r->prev, prev);
        if (prev) {
            // Equal priorities may follow each other: within one band only raising and lowering
            // decide. Priorities 3, 0, 0, -1 pass; 0, 3 fail.
            EXPECT_LE(r->priority, prev->priority);
        }
        prev = r;
    }
    // After the walk prev is the last requester visited, or null for an empty list, and lastReq
    // must agree in both cases.
    EXPECT_EQ(HImage.lastReq, prev);
}

// A hidden requester of one colour at (x, y).
HReq* Panel(int x, int y, int w, int h, Pixel colour, int priority = 0)
{
    HReq* r = AllocHReqPriority(w, h, 0, priority);
    HMoveReqEx(r, x, y, 1);
    r->image->Fill(colour);
    return r;
}

const Pixel kRed = nPixel::Make(255, 255, 0, 0);
const Pixel kGreen = nPixel::Make(255, 0, 255, 0);
const Pixel kBlue = nPixel::Make(255, 0, 0, 255);

} // namespace

TEST_F(ReqTest, ShowRaiseLowerAndHideRepaintTheScreen)
{
    HReq* a = Panel(100, 100, 200, 100, kRed);
    HReq* b = Panel(150, 120, 200, 100, kGreen);
    EXPECT_EQ(Order(), (std::vector<HReq*>{a, b}));
    HReqOn(a); // shows every hidden requester
    EXPECT_EQ(a->shown, 1);
    EXPECT_EQ(b->shown, 1);
    // (160, 130) lies in both panels, as a spans 100 to 300 across and b starts at 150, 120; its
    // colour names the upper one. (110, 110) lies in a alone, and (340, 210) below in b alone.
    EXPECT_EQ(ScreenAt(160, 130), kGreen);
    EXPECT_EQ(ScreenAt(110, 110), kRed);

    HWindowToFrontEx(a, 0);
    EXPECT_EQ(Order(), (std::vector<HReq*>{b, a}));
    EXPECT_EQ(ScreenAt(160, 130), kRed);
    EXPECT_EQ(ScreenAt(340, 210), kGreen);

    HWindowToBack(a);
    EXPECT_EQ(Order(), (std::vector<HReq*>{a, b}));
    EXPECT_EQ(ScreenAt(160, 130), kGreen);

    HReqOff(b);
    EXPECT_EQ(b->shown, 0);
    EXPECT_EQ(Order(), (std::vector<HReq*>{a, b})); // hiding does not unlink
    EXPECT_EQ(ScreenAt(160, 130), kRed);
    EXPECT_EQ(ScreenAt(340, 210), AIGUIColor()->mDesktopBackground);

    // Showing one alone leaves the others hidden.
    HReq* c = Panel(0, 0, 20, 20, kBlue);
    HReqOnEx(c, 1);
    EXPECT_EQ(b->shown, 0);
    EXPECT_EQ(ScreenAt(5, 5), kBlue);

    // The depth gadget: a covered requester comes to the front, the front one goes back.
    HReqOn(b);
    EXPECT_EQ(Order(), (std::vector<HReq*>{a, b, c}));
    // a is covered by b, so the first call raises it over b and c. Nothing covers it at the second
    // call, so the same call sends it to the back.
    DepthWindow(a);
    EXPECT_EQ(Order(), (std::vector<HReq*>{b, c, a}));
    EXPECT_EQ(ScreenAt(160, 130), kRed);
    DepthWindow(a);
    EXPECT_EQ(Order(), (std::vector<HReq*>{a, b, c}));
    EXPECT_EQ(ScreenAt(160, 130), kGreen);
    CheckLinks();
}

TEST_F(ReqTest, BandsKeepTheGaugeInFrontAndBackLayersBehind)
{
    HReq* back = AIOpenReqEx(300, 200, 10, 10, 0x100, "L", LogMsg, 0, 3);
    HReq* p1 = AIOpenReq(100, 60, 50, 50, 0, "P1", LogMsg);
    // The gauge as the program makes it (its record, not only the pointer), sent
    // back among the panels.
    WorkOn("G");
    // The gauge's requester is reached through TmpReq once WorkOn has run.
    HReq* gauge = TmpReq;
    ASSERT_NE(gauge, nullptr);
    WorkToBack();
    EXPECT_EQ(gauge->priority, 0);
    HReq* p2 = AIOpenReq(100, 60, 70, 70, 0, "P2", LogMsg);
    ASSERT_TRUE(back && p1 && p2);
    // Priority -1 puts the gauge in a band of its own in front of the panels at 0, even p2, which
    // was opened after it.
    WorkToFront();
    EXPECT_EQ(gauge->priority, -1);
    EXPECT_EQ(HImage.lastReq, gauge);
    EXPECT_EQ(HImage.firstReq, back);

    // Raising stops at the front of the requester's own band: p1 passes p2 but not the gauge.
    HWindowToFront(p1);
    EXPECT_EQ(Order(), (std::vector<HReq*>{back, p2, p1, gauge}));
    DepthWindow(p2);
    EXPECT_EQ(Order(), (std::vector<HReq*>{back, p1, p2, gauge}));

    // The back layer stays behind, whatever is asked of it.
    HWindowToFront(back);
    DepthWindow(back);
    EXPECT_EQ(HImage.firstReq, back);
    HReqOff(back);
    HReqOn(back);
    EXPECT_EQ(HImage.firstReq, back);
    CheckLinks();

    // Hiding by priority: the panels and the gauge, not the back layer.
    EXPECT_EQ(ReqHidePriority(0), 3);
    EXPECT_EQ(p1->shown + p2->shown + gauge->shown, 0);
    EXPECT_EQ(back->shown, 1);
    EXPECT_EQ(ReqHidePriority(0), 0);

    // A new requester shown brings them back.
    HReq* fresh = AIOpenReq(50, 50, 400, 400, 0, "N", LogMsg);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(p1->shown + p2->shown + gauge->shown, 3);
    EXPECT_EQ(HImage.lastReq, gauge);

    // Back at priority 0 the gauge shares the panels' band and goes behind all of them, yet stays
    // in front of the back layer.
    WorkToBack();
    EXPECT_EQ(gauge->priority, 0);
    EXPECT_EQ(Order(), (std::vector<HReq*>{back, gauge, p1, p2, fresh}));

    // A new priority moves the requester into its band.
    HWindowPriority(fresh, 5);
    EXPECT_EQ(Order(), (std::vector<HReq*>{back, fresh, gauge, p1, p2}));
    HWindowPriority(fresh, -2);
    EXPECT_EQ(HImage.lastReq, fresh);
    CheckLinks();
    WorkOff();
}

TEST_F(ReqTest, ShowingAllKeepsTitleBarsReachable)
{
    // A window as large as the monitors, so that only the monitor box limits.
    HResizeScreen(HImage.screen, HImage.screen->desktopWidth, HImage.screen->desktopHeight);
    HReq* far = AIOpenReq(100, 50, 20, 20, 0, "F", LogMsg);
    HReq* plain = AIOpenReq(100, 50, 20, 20, 0x2 | 0x4 | 0x8, nullptr, LogMsg);
    ASSERT_TRUE(far && plain);
    // Both are hidden before they are moved off the desktop, so it is the opening of the next
    // requester, which shows all hidden ones, that has to bring a title bar back.
    HReqOff(far);
    HReqOff(plain);
    HMoveReqEx(far, 5000, 3000, 1);
    HMoveReqEx(plain, 5000, 3000, 1);
    HReq* other = AIOpenReq(50, 50, 100, 100, 0, "O", LogMsg);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(far->shown, 1);
    // A corner 30 pixels wide and 25 high stays in view: on a desktop of 1920 by 1080 the
    // requester would land at 1890, 1055.
    EXPECT_EQ(far->left, HImage.screen->desktopWidth - 30);
    EXPECT_EQ(far->top, HImage.screen->desktopHeight - 25);
    EXPECT_EQ(plain->left, 5000); // no title bar: left where it is
}

TEST_F(ReqTest, RepaintUnderDrawsNothingBeforeThePageImageExists)
{
    HReq* a = Panel(10, 10, 50, 50, kRed);
    HReqOnEx(a, 1);
    EXPECT_EQ(ScreenAt(20, 20), kRed);
    RGBABlock* page = HImage.page;
    // Without a page the requester is hidden but nothing is repainted, so its red stays on the
    // screen. The pointer is only set aside and must be back before the next show and hide, which
    // do repaint.
    HImage.page = nullptr;
    HReqOff(a);
    EXPECT_EQ(ScreenAt(20, 20), kRed);
    HImage.page = page;
    HReqOnEx(a, 1);
    HReqOff(a);
    EXPECT_EQ(ScreenAt(20, 20), AIGUIColor()->mDesktopBackground);
}

TEST_F(ReqTest, ContactFindsTheFrontRequesterWithInclusiveEdges)
{
    // Both edges count: a panel at 100 with width 50 is hit from 100 to 150 and missed at 99 and
    // 151. (145, 135) lies in both panels and goes to the front one.
    HReq* back = Panel(100, 100, 50, 40, kRed);
    HReq* front = Panel(140, 130, 50, 40, kGreen);
    HReqOn(back);
    struct Case {
        int x, y;
        HReq* expected;
    };
    const Case cases[] = {
        {100, 100, back}, {150, 100, back}, {100, 140, back}, {99, 100, nullptr}, {151, 100, nullptr},
        {100, 141, nullptr}, {145, 135, front}, {190, 170, front}, {191, 170, nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TestContactWindow(c.x, c.y), c.expected) << c.x << "," << c.y;

    HReqOff(front);
    EXPECT_EQ(TestContactWindow(145, 135), back);

    // The capturing requester takes every point; hiding it ends the capture.
    HReqOn(front);
    // (5, 5) is outside both panels, so only the capture can make front the answer.
    HImage.lockReq = front;
    EXPECT_EQ(TestContactWindow(5, 5), front);
    HReqOff(front);
    EXPECT_EQ(HImage.lockReq, nullptr);
    EXPECT_EQ(TestContactWindow(5, 5), nullptr);
}

TEST_F(ReqTest, ContactDescendsIntoDockedRequesters)
{
    HReq* host = Panel(100, 100, 200, 100, kRed);
    HMenu* slot = new HMenu();
    slot->id = 9;
    slot->left = 20;
    slot->top = 10;
    slot->right = 120;
    slot->bottom = 60;
    host->menus->Append(slot);
    HReq* docked = AllocHReqPriority(100, 50, 0, 0);
    docked->left = 0;
    docked->top = 0;
    docked->right = 100;
    docked->bottom = 50;
    slot->dockedReq = docked;
    HReqOnEx(host, 1);
    // The docked requester's position counts from its slot, and the slot's from the host: 150, 130
    // on the screen is 50, 30 in the host and 30, 20 in docked. The next point is 150, 80 in the
    // host, beyond the slot's right and bottom edges.
    EXPECT_EQ(TestContactWindow(100 + 20 + 30, 100 + 10 + 20), docked);
    EXPECT_EQ(TestContactWindow(100 + 150, 100 + 80), host);
    slot->dockedReq = nullptr;
}

namespace {

// The reply of every requester that uses AnswerDepth, so a test that sets 0 has to set 1 again.
int sgDepthAnswer = 1;

int AnswerDepth(HReq* req, int msg, void* data)
{
    LogMsg(req, msg, data);
    return msg == kAIMsgAskDepth ? sgDepthAnswer : 1;
}

} // namespace

TEST_F(ReqTest, PanelMessagesFollowOpenDepthAndClose)
{
    HReq* a = AIOpenReq(100, 60, 50, 50, 0, "A", AnswerDepth);
    HReq* b = AIOpenReq(100, 60, 60, 60, 0, "B", AnswerDepth);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(HImage.lastReq, b);

    sgDepthAnswer = 0;
    // The call gives 1 whether the panel refuses or agrees; only the order tells the two apart.
    EXPECT_EQ(DepthMultiAIReq(a), 1);
    EXPECT_EQ(HImage.lastReq, b); // refused
    sgDepthAnswer = 1;
    EXPECT_EQ(DepthMultiAIReq(a), 1);
    EXPECT_EQ(HImage.lastReq, a);
    HWindowToBack(a);
    HReqOff(a);
    HReqOn(a);
    // The id is read while a still exists, because the log is searched after the close. Lowering,
    // hiding and showing a add no entry to the expected list.
    int id = a->id;
    EXPECT_EQ(UserCloseMultiAIReq(a), 1);
    std::vector<int> seen;
    for (auto& e : gLog.entries)
        if (e.first == id)
            seen.push_back(e.second);
    EXPECT_EQ(seen, (std::vector<int>{kAIMsgOpened, kAIMsgAskDepth, kAIMsgAskDepth, kAIMsgAskUserClose,
                                      kAIMsgAskClose}));
    EXPECT_EQ(Order(), (std::vector<HReq*>{b}));
    CheckLinks();
}

TEST_F(ReqTest, RaisingWithAFlashInvertsTheTitleBarTwiceAndShowsTheHidden)
{
    HReq* a = AIOpenReq(100, 60, 50, 50, 0, "A", LogMsg);
    HReq* b = AIOpenReq(100, 60, 60, 60, 0, "B", LogMsg);
    ASSERT_TRUE(a && b);
    HReqOff(b);
    HMenu* title = ChercheMenu(a->sysMenus, kSysTitle);
    ASSERT_NE(title, nullptr);
    // Sampled before the raise, since inverting twice must bring back exactly this pixel; a single
    // inversion would leave it changed.
    Pixel before = a->image->rows[title->top + 2][title->left + 2];
    double t0 = nOS::CurrentTime();
    HWindowToFront(a);
    double elapsed = nOS::CurrentTime() - t0;
    EXPECT_GE(elapsed, 0.2);
    EXPECT_LT(elapsed, 5.0 * kSanitizerSlowdown); // an end, not none
    EXPECT_EQ(HImage.lastReq, a);
    EXPECT_EQ(b->shown, 1);
    EXPECT_EQ(a->image->rows[title->top + 2][title->left + 2], before);

    SelectReq(a, 0);
    EXPECT_TRUE(a->flags & kReqInactive);
    SelectReq(a, 1);
    EXPECT_FALSE(a->flags & kReqInactive);
}
