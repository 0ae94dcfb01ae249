#include "reqfixture.h"

#include "core/functor.h"
#include "requester/aievents.h"
#include "requester/aimessage.h"
#include "requester/aiopenreq.h"
#include "requester/depthshow.h"
#include "requester/fixmaximize.h"
#include "requester/geredrag.h"
#include "requester/hmovereq.h"
#include "requester/magnetreq.h"
#include "requester/reqdock.h"
#include "requester/reqgrab.h"
#include "requester/reqprojectchange.h"
#include "tests/requester/dockedpanel.h"

#include <array>
#include <vector>

namespace {

struct Rect {
    int x, y, w, h;
    bool operator==(const Rect&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Rect& r)
{
    return os << r.x << "," << r.y << " " << r.w << "x" << r.h;
}

Rect Outer(const HReq* r)
{
    return {r->left, r->top, r->width, r->height};
}

int sgDockMessages = 0;

// A docked panel that takes the rectangle its dock gives it.
int DockPanel(HReq* req, int msg, void* data)
{
    if (msg != kAIMsgDockResized)
        return 1;
    ++sgDockMessages;
    FitDockedPanel(req, static_cast<AIReqRectMsg*>(data));
    return 1;
}

Rect Zone()
{
    Rect z{};
    CalcDockingZone(&z.x, &z.y, &z.w, &z.h);
    return z;
}

class DockTest : public ReqTest {
protected:
    void SetUp() override
    {
        ReqTest::SetUp();
        HResizeScreen(HImage.screen, 800, 600);
        sgDockMessages = 0;
    }
};

} // namespace

TEST_F(DockTest, BandsAlongTheEdgesAndTheFillBetweenThem)
{
    EXPECT_EQ(Zone(), (Rect{0, 0, 801, 601}));

    HReq* top = AllocDockReq(131072, kDockTop, 0, 40, DockPanel);
    ASSERT_NE(top, nullptr);
    EXPECT_TRUE(IsDockedReq(top));
    const int th = top->height;
    EXPECT_EQ(Outer(top), (Rect{-1, -1, 802, th}));
    EXPECT_EQ(Zone(), (Rect{0, th, 801, 601 - th}));

    HReq* bottom = AllocDockReq(131072, kDockBottom, 0, 30, DockPanel);
    ASSERT_NE(bottom, nullptr);
    const int bh = bottom->height;
    EXPECT_EQ(Outer(bottom), (Rect{-1, 601 - bh, 802, bh}));

    // The fill gets exactly the space between the bands.
    HReq* fill = AllocDockReq(393216, kDockFill, 0, 0, DockPanel);
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(Outer(fill), (Rect{-1, -1 + th, 802, 602 - th - bh}));

    // A layout that changes nothing sends nothing.
    int sent = sgDockMessages;
    ResizeReqDocking();
    EXPECT_EQ(sgDockMessages, sent);

    // A hidden band leaves its place to the others.
    HReqOff(top);
    ResizeReqDocking();
    EXPECT_EQ(Outer(fill), (Rect{-1, -1, 802, 602 - bh}));
    EXPECT_EQ(Zone(), (Rect{0, th, 801, 601 - th - bh})); // hidden docks still count here

    // Freeing a docked requester lays the rest out again.
    HReqOn(top);
    ResizeReqDocking();
    FreeHReq(bottom);
    EXPECT_EQ(Outer(fill), (Rect{-1, -1 + th, 802, 602 - th}));

    HReq* floating = AIOpenReq(100, 50, 20, 20, 0, "F", LogMsg);
    EXPECT_EQ(ResizeDockReq(floating, 10, 10), 0);
    EXPECT_FALSE(IsDockedReq(floating));
}

TEST_F(DockTest, GroupMembersShareOneBand)
{
    HReq* a = AllocDockReq(196608, kDockTop, 0, 30, DockPanel);
    HReq* b = AllocDockReq(196608 + 1, kDockTop, 0, 30, DockPanel);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(ResizeDockReq(a, 300, 0), 1);
    EXPECT_EQ(Outer(a), (Rect{-1, -1, 302, a->height}));
    EXPECT_EQ(b->left, a->right);
    EXPECT_EQ(b->top, -1);
    EXPECT_EQ(b->right, 801); // reaches the zone's right side
    EXPECT_EQ(Zone().y, -1 + b->height + 1);
}

TEST_F(ReqTest, FixMaximizedRequesterToTheFreeArea)
{
    static std::vector<AIReqRectMsg> asked;
    asked.clear();
    HReq* req = AIOpenReq(200, 100, 50, 60, 0, "M", [](HReq*, int msg, void* data) -> int {
        if (msg == kAIMsgTakeRect)
            asked.push_back(*static_cast<AIReqRectMsg*>(data));
        return 1;
    });
    ASSERT_NE(req, nullptr);
    EXPECT_EQ(AIFixMaximizeReq(req), 0);
    req->maximized = 1;
    EXPECT_EQ(AIFixMaximizeReq(req), 1);
    ASSERT_EQ(asked.size(), 1u);
    // The free area of an undocked 1024 x 768 screen, widened by a pixel.
    EXPECT_EQ(asked[0].x, -1 + req->innerLeft);
    EXPECT_EQ(asked[0].y, -1 + req->innerTop);
    EXPECT_EQ(asked[0].w, 1027 - (req->width - req->innerWidth));
    EXPECT_EQ(asked[0].h, 771 - (req->height - req->innerHeight));

    req->left = -1;
    req->top = -1;
    req->width = 1027;
    req->height = 771;
    EXPECT_EQ(AIFixMaximizeReq(req), 1);
    EXPECT_EQ(asked.size(), 1u); // already in place: no message
    req->maximized = 0;
}

TEST_F(ReqTest, MagnetSnapsToScreenEdgesAndOtherRequesters)
{
    HReq* other = AllocHReqPriority(100, 100, 0, 0);
    HMoveReqEx(other, 300, 200, 1);
    HReq* req = AllocHReqPriority(50, 40, 0, 0);
    Magnet = 1;
    struct Case {
        int x, y, ex, ey, flags;
    };
    const Case cases[] = {
        {2, 500, 0, 500, 1},                                  // left screen edge
        {1024 - 50 - 1, 768 - 40 + 2, 974, 728, 4 | 8},       // right and bottom edges
        {402, 250, 400, 250, 1},                              // against the other's right edge
        {300 - 50 + 3, 220, 250, 220, 4},                     // its right edge to the other's left
        {320, 303, 320, 300, 2},                              // under the other
        {600, 400, 600, 400, 0},                              // nothing near
    };
    for (const Case& c : cases) {
        int x = c.x, y = c.y;
        EXPECT_EQ(MagnetReq(req, &x, &y), c.flags) << c.x << "," << c.y;
        EXPECT_EQ(x, c.ex) << c.x << "," << c.y;
        EXPECT_EQ(y, c.ey) << c.x << "," << c.y;
    }
    Magnet = 0;
    int x = 2, y = 2;
    EXPECT_EQ(MagnetReq(req, &x, &y), 0);
    EXPECT_EQ(x, 2);
}

TEST_F(ReqTest, ProjectChangeAndGrabEventsReachTheRequesters)
{
    HReq* back = AIOpenReq(100, 50, 20, 20, 0, "B", LogMsg);
    HReq* front = AIOpenReq(100, 50, 200, 20, 0, "F", LogMsg);
    ASSERT_NE(back, nullptr);
    ASSERT_NE(front, nullptr);
    gLog.entries.clear();
    ReqProjectChange();
    EXPECT_EQ(gLog.entries, (std::vector<std::pair<int, int>>{{front->id, 110}, {back->id, 110}}));

    gLog.entries.clear();
    Final = 1;
    ReqProjectChange();
    Final = 0;
    EXPECT_TRUE(gLog.entries.empty());

    AIActivateProject(); // back-most first
    EXPECT_EQ(gLog.entries, (std::vector<std::pair<int, int>>{{back->id, 126}, {front->id, 126}}));
    gLog.entries.clear();

    AISetGrabCoords(front, 1);
    AISetGrabTicks(back, 2);
    GereReqGrabCoords(nullptr);
    GereReqGrabTicks(nullptr);
    EXPECT_EQ(gLog.entries, (std::vector<std::pair<int, int>>{{front->id, 210}, {back->id, 211}}));
    AISetGrabCoords(front, 0);
    AISetGrabTicks(back, 0);
    gLog.entries.clear();
    GereReqGrabCoords(nullptr);
    GereReqGrabTicks(nullptr);
    EXPECT_TRUE(gLog.entries.empty());
}

namespace {

struct Step {
    std::uint32_t cls, code;
    double x, y;
};
std::vector<Step> sgScript;
int sgSkip = 0;

void Script(std::vector<Step> steps)
{
    sgScript = std::move(steps);
    sgSkip = 0;
}

// Feeds the scripted input one message at a time, as input made by a person
// arrives: after a message is given back, the next fetch of the same step
// finds the queue empty, so each step of the drag sees one message.
void FeedOne()
{
    if (IntuiMessageCount() > 0 || sgScript.empty())
        return;
    if (sgSkip > 0) {
        --sgSkip;
        return;
    }
    sgSkip = 2;
    Step s = sgScript.front();
    sgScript.erase(sgScript.begin());
    IntuiMessage* m = NewIntuiMessage();
    m->Class = s.cls;
    m->Code = s.code;
    m->Device.X = s.x;
    m->Device.Y = s.y;
}

} // namespace

TEST_F(ReqTest, DragFollowsThePointerUntilTheRelease)
{
    HReq* other = AllocHReqPriority(100, 100, 0, 0);
    HMoveReqEx(other, 600, 400, 1);
    HReq* req = AllocHReqPriority(100, 60, 0, 0);
    HMoveReqEx(req, 100, 100, 1);
    HReqOn(req);
    Magnet = 0;
    BoutonG = 1;
    ReelX = 110;
    ReelY = 105;
    AIRegisterPostEvent(cFunctor0(&FeedOne));
    Script({{kMsgPointerMoved, 0, 150, 125}, {kMsgPointerMoved, 0, 210, 145}, {kMsgButton, kLeftReleased, 210, 145}});
    EXPECT_EQ(GereDRAG(req, nullptr), 0);
    EXPECT_TRUE(sgScript.empty());
    EXPECT_EQ(req->left, 200);
    EXPECT_EQ(req->top, 140);
    EXPECT_EQ(BoutonG, 0);

    // Without the button nothing moves; a press and release without moving
    // brings the requester to the front.
    HWindowToBack(req);
    EXPECT_EQ(GereDRAG(req, nullptr), 0);
    EXPECT_EQ(HImage.lastReq, other);
    BoutonG = 1;
    Script({{kMsgButton, kLeftReleased, double(ReelX), double(ReelY)}});
    GereDRAG(req, nullptr);
    EXPECT_EQ(HImage.lastReq, req);
    EXPECT_EQ(req->left, 200);

    // Typing g makes the requester's picture the brush and ends the drag.
    req->messageFunction = LogMsg;
    gLog.entries.clear();
    BoutonG = 1;
    SendKey('g');
    EXPECT_EQ(GereDRAG(req, nullptr), 0);
    EXPECT_EQ(gLog.Of(req), std::vector<int>{103});
    BoutonG = 0;
    AIUnregisterPostEvent(cFunctor0(&FeedOne));
}
