/*
 * Checks where requesters are put and how they are moved, resized, snapped, maximized and kept off
 * a window's controls. Mouse input is queued first and then consumed by AILockReq, which runs the
 * modal loop and returns once the queue is empty, so a gesture must be complete before that call.
 * The toolkit does not lay out a panel itself: it sends a rectangle with kAIMsgTakeRect, and Panel
 * applies it through AIResizeReq. Panel records messages and rectangles in sgAsked and sgRects,
 * which tests clear just before the step they want to observe. Coordinates passed to the open and
 * move calls are those of the content, while left and top belong to the outer frame.
 */
#include "reqfixture.h"

#include "requester/aiaddbutton.h"
#include "requester/aibuttoncalls.h"
#include "requester/ailockreq.h"
#include "requester/aimessage.h"
#include "requester/aiopenreq.h"
#include "requester/contact.h"
#include "requester/hmenu.h"
#include "requester/hmovereq.h"
#include "requester/magnetreq.h"
#include "requester/menualloc.h"
#include "requester/menulookup.h"
#include "requester/openedpanels.h"
#include "requester/ownplace.h"
#include "requester/reqplace.h"
#include "requester/reqpos.h"
#include "requester/reqresize.h"
#include "requester/toolkithooks.h"
#include "core/array.h"
#include "tests/requester/queuedinput.h"

#include <vector>

using namespace nQueued;

namespace {

std::vector<int> sgAsked;
std::vector<AIReqRectMsg> sgRects;
// Panel's answer to kAIMsgAskRestore: 0 keeps a maximized requester maximized.
int sgAnswer121 = 1;

int Panel(HReq* req, int msg, void* data)
{
    sgAsked.push_back(msg);
    if (msg == kAIMsgTakeRect) {
        // A panel lays itself out and applies the rectangle it is handed.
        AIReqRectMsg const r = *static_cast<AIReqRectMsg*>(data);
        // Stored before it is applied, so the size of sgRects counts how often a rectangle was
        // handed over.
        sgRects.push_back(r);
        AIResizeReq(req, r.x, r.y, r.w, r.h);
    }
    if (msg == kAIMsgAskRestore)
        return sgAnswer121;
    return 1;
}

class PlaceTest : public ReqTest {
protected:
    void SetUp() override
    {
        ReqTest::SetUp();
        sgAsked.clear();
        sgRects.clear();
        sgAnswer121 = 1;
    }
    void TearDown() override
    {
        // Switched off here and not only at the end of a test, so that a test left early by an
        // ASSERT does not leave snapping on for the next one.
        Magnet = 0;
        ReqTest::TearDown();
    }
};

} // namespace

TEST_F(PlaceTest, PlacementAndGadgetSizes)
{
    HResizeScreen(HImage.screen, 1280, 800);
    int x, y;
    // Centred: (1280 - 200) / 2 = 540 and (800 - 100) / 2 = 350. The 2000 x 1000 size below would
    // give -360 and -100, which are held at -4 and 4.
    AIReqDefaultPos(&x, &y, 200, 100);
    EXPECT_EQ(x, 540);
    EXPECT_EQ(y, 350);
    AIReqDefaultPos(&x, &y, 2000, 1000);
    EXPECT_EQ(x, -4);
    EXPECT_EQ(y, 4);

    // The cascade position is shared state that moves on with each call, so it has to be reset for
    // the first values to be known.
    ResetCascadePos();
    std::vector<std::pair<int, int>> cascade;
    for (int i = 0; i < 30; ++i) {
        AIGetCascadePos(&x, &y, 10, 10);
        cascade.emplace_back(x, y);
    }
    // Each call goes 5 further both ways, so entry 24 is 100 + 24 * 5 = 220. The next one restarts
    // at 70 down but at 190 across.
    EXPECT_EQ(cascade[0], std::make_pair(100, 100));
    EXPECT_EQ(cascade[1], std::make_pair(105, 105));
    // Once past 220 down it starts again.
    EXPECT_EQ(cascade[24], std::make_pair(220, 220));
    EXPECT_EQ(cascade[25], std::make_pair(190, 70));
    EXPECT_EQ(cascade[26], std::make_pair(195, 75));

    HReq* req = AllocHReqPriority(300, 100, 0, 0);
    struct Move {
        int to, free, at;
    };
    // Without the free flag 10 pixels stay on the screen: -290 + 300 = 10 at the left, 1280 - 10 =
    // 1270 at the right. With it the position is taken as given.
    for (Move m : {Move{-400, 0, -290}, Move{5000, 0, 1270}, Move{-400, 1, -400}, Move{5000, 1, 5000}}) {
        HMoveReqEx(req, m.to, 50, m.free);
        EXPECT_EQ(req->left, m.at) << m.to << " " << m.free;
        EXPECT_EQ(req->right, m.at + 300);
    }

    HReq* panel = AIOpenReq(300, 100, 50, 50, 0, "P", Panel);
    // A width and height of 0 leave the size to the button, here 19 x 16. Adding the same id again
    // below is refused.
    ASSERT_EQ(AIAddButton(panel, 1, 0, 0, 0, 0, "B"), 1);
    int w, h;
    AIGetButtonPos(panel, 1, nullptr, nullptr, &w, &h, 0);
    EXPECT_EQ(w, 19);
    EXPECT_EQ(h, 16);
    EXPECT_EQ(AIAddButton(panel, 1, 0, 0, 0, 0, "B"), 0);
    cArray<cWString> titles;
    titles.Append(cWString(L"File"));
    // The bar asks for 500 pixels but is cut to the panel: 10 + 289 = 299, within the 300 of the
    // content.
    ASSERT_EQ(AIAddMenuBar(panel, 2, 10, 30, 500, 18, titles, 0), 1);
    AIGetButtonPos(panel, 2, &x, nullptr, &w, nullptr, 0);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(w, 289);
}

TEST_F(PlaceTest, MagnetSnapsWithinTwoPixels)
{
    Magnet = 1;
    HReq* req = AllocHReqPriority(50, 40, 0, 0);
    // Distances to the left screen edge: 2 is pulled to 0, 3 is just too far and stays.
    for (int d : {2, 3}) {
        int x = d, y = 300;
        MagnetReq(req, &x, &y);
        EXPECT_EQ(x, d == 2 ? 0 : 3) << d;
    }
    // A border edge: 2 from another requester's side snaps, 4 does not.
    HReq* other = AllocHReqPriority(100, 100, 0, 0);
    HMoveReqEx(other, 400, 300, 1);
    // The other requester spans 400 to 500 across and 300 to 400 down. The last two arguments are
    // the start and length of the moving edge, 320 to 360, which lies beside it; 600 to 640 does
    // not.
    EXPECT_EQ(MagnetEdge(req, 502, true, 320, 40), 500);
    EXPECT_EQ(MagnetEdge(req, 504, true, 320, 40), 504);
    EXPECT_EQ(MagnetEdge(req, 502, true, 600, 40), 502); // not beside it
    // Equally near sides: the requester later in the display order wins.
    HReq* later = AllocHReqPriority(100, 100, 0, 0);
    HMoveReqEx(later, 504, 300, 1);
    // 502 is 2 away from both 500 and 504.
    EXPECT_EQ(MagnetEdge(req, 502, true, 320, 40), 504);
    Magnet = 0;
    EXPECT_EQ(MagnetEdge(req, 502, true, 320, 40), 502);
}

TEST_F(PlaceTest, BorderZonesAndTheLeftEdgeDragKeepsTheMinimumWidth)
{
    // The zones are narrow strips along the border: 2 pixels in from a corner hits both sides, 7
    // pixels in hits none.
    EXPECT_EQ(BorderResizeMode(2, 2, 200, 100), kResizeLeft | kResizeTop);
    EXPECT_EQ(BorderResizeMode(7, 7, 200, 100), 0);
    EXPECT_EQ(BorderResizeMode(198, 98, 200, 100), kResizeRight | kResizeBottom);
    EXPECT_EQ(BorderResizeMode(100, 98, 200, 100), kResizeBottom);

    static std::vector<int> finals;
    finals.clear();
    HReq* req = AIOpenReq(200, 100, 100, 100, kOpenResizable, "R", Panel);
    req->minWidth = 120;
    // Stands in for the resize itself: it keeps the rectangle of the call with mode 0 and applies
    // nothing, so req->height below is still the one from the opening.
    req->resizeFunction = [](HReq* r, int* x, int* y, int* w, int* h, int mode) -> HReq* {
        if (mode == 0)
            finals = {*x, *y, *w, *h};
        return r;
    };
    // Read before the drag, because the right side is the one that must stay put when the left
    // border is pulled.
    int const right = req->right;
    Press(req->left + 2, req->top + 50);
    Move(req->left + 300, req->top + 50);
    Release(req->left + 300, req->top + 50);
    AILockReq(req);
    ASSERT_EQ(finals.size(), 4u);
    // The pointer goes 298 pixels right, past the opposite border. The width stops at 120 and the
    // left side at right - 120, here 301 - 120 = 181.
    EXPECT_EQ(finals[0], right - 120);
    EXPECT_EQ(finals[2], 120);
    EXPECT_EQ(finals[3], req->height);
}

TEST_F(PlaceTest, ResizeThroughTheSlotHandsThePanelItsNewRectangle)
{
    HReq* req = AIOpenReq(200, 100, 100, 100, kOpenResizable, "R", Panel);
    int const innerRight = req->left + req->innerLeft + req->innerWidth;
    int const x0 = req->left + req->innerLeft;
    // Grabs the right border 2 pixels inside and pulls it to 38 outside: 40 pixels, so the content
    // goes from 200 to 240 while its left side stays at x0.
    Press(req->right - 2, req->top + 50);
    Move(req->right + 38, req->top + 50);
    Release(req->right + 38, req->top + 50);
    AILockReq(req);
    // One rectangle for the whole drag: the panel lays itself out once.
    ASSERT_EQ(sgRects.size(), 1u);
    EXPECT_EQ(sgRects.back().w, 240);
    EXPECT_EQ(sgRects.back().x, x0);
    EXPECT_NE(std::find(sgAsked.begin(), sgAsked.end(), kAIMsgResizing), sgAsked.end());
    EXPECT_EQ(req->innerWidth, 240);
    EXPECT_EQ(req->left + req->innerLeft + req->innerWidth, innerRight + 40);
    // The drawing surface has to follow the frame.
    EXPECT_EQ(req->image->width, req->width);
}

TEST_F(PlaceTest, DoubleClicksOnTheTitleMaximizeAndRestore)
{
    HReq* req = AIOpenReq(200, 100, 100, 100, kOpenMaximizeGadget, "M", Panel);
    int x, y;
    Centre(req, kSysTitle, &x, &y);
    Click(x, y);
    // Two pixels beside the first click still counts as a double click.
    Click(x + 2, y);
    AILockReq(req);
    EXPECT_EQ(req->maximized, 1);
    EXPECT_NE(std::find(sgAsked.begin(), sgAsked.end(), kAIMsgAskMaximize), sgAsked.end());
    ASSERT_EQ(sgRects.size(), 1u);
    // The normal rectangle keeps the content's place and size from before, which the restore below
    // hands back.
    EXPECT_EQ(req->normalLeft, 100);
    EXPECT_EQ(req->normalWidth, 200);
    EXPECT_EQ(req->innerWidth, sgRects[0].w);

    sgAsked.clear();
    sgRects.clear();
    // Maximizing moved and widened the title, so its centre has to be looked up again.
    Centre(req, kSysTitle, &x, &y);
    Click(x, y);
    Click(x, y + 1);
    AILockReq(req);
    EXPECT_EQ(req->maximized, 0);
    EXPECT_NE(std::find(sgAsked.begin(), sgAsked.end(), kAIMsgAskRestore), sgAsked.end());
    ASSERT_EQ(sgRects.size(), 1u);
    EXPECT_EQ(sgRects[0].x, 100);
    EXPECT_EQ(sgRects[0].w, 200);
    EXPECT_NE(ChercheMenu(req->sysMenus, kSysMaximize), nullptr);
}

TEST_F(PlaceTest, AResizeWhileMaximizedIsKeptAsTheNormalRectangleEvenWhenRefused)
{
    HReq* req = AIOpenReq(200, 100, 100, 100, kOpenMaximizeGadget, "M", Panel);
    ASSERT_EQ(AIMaximizeReq(req), 1);
    // Maximizing has handed over a rectangle of its own, which must not count below.
    sgRects.clear();
    sgAnswer121 = 0;
    // The refused restore still returns 1: the rectangle is kept for later, while the requester
    // stays maximized and the panel is handed nothing.
    EXPECT_EQ(AIResizeReq(req, 30, 40, 50, 60), 1);
    EXPECT_EQ(req->maximized, 1);
    EXPECT_EQ(req->normalLeft, 30);
    EXPECT_EQ(req->normalHeight, 60);
    EXPECT_TRUE(sgRects.empty());
    sgAnswer121 = 1;
    // Once the panel agrees, the same call ends the maximized state and the new rectangle is
    // applied at once.
    EXPECT_EQ(AIResizeReq(req, 31, 41, 51, 61), 1);
    EXPECT_EQ(req->maximized, 0);
    ASSERT_EQ(sgRects.size(), 1u);
    EXPECT_EQ(sgRects[0].x, 31);
    EXPECT_EQ(sgRects[0].h, 61);
    EXPECT_EQ(req->innerWidth, 51);
    EXPECT_EQ(req->left + req->innerLeft, 31);
}

TEST_F(PlaceTest, PositionQueriesAndMoves)
{
    HReq* req = AIOpenReq(200, 100, 100, 100, 0, "P", Panel);
    int x = 0, y = 0, w = 0, h = 0;
    EXPECT_EQ(AIGetReqPos(req, &x, &y), 1);
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 100);
    // The 1 asks for the outer corner: 100 - 1 = 99 and 100 - 18 = 82.
    EXPECT_EQ(AIGetReqPosEx(req, &x, &y, 1), 1);
    EXPECT_EQ(x, 99);
    EXPECT_EQ(y, 82);
    EXPECT_EQ(AIGetReqSize(req, &w, &h), 1);
    EXPECT_EQ(w, 200);
    // With no requester the call returns 0 but still fills in a usable place, 100 pixels left of
    // and above the screen's centre. AIGetReqSize below leaves its outputs untouched instead.
    EXPECT_EQ(AIGetReqPos(nullptr, &x, &y), 0);
    EXPECT_EQ(x, 1024 / 2 - 100);
    EXPECT_EQ(y, 768 / 2 - 100);
    w = h = -7;
    EXPECT_EQ(AIGetReqSize(nullptr, &w, &h), 0);
    EXPECT_EQ(w, -7);
    sgAsked.clear();
    EXPECT_EQ(AIMoveReq(req, 300, 200, 0), 1);
    EXPECT_EQ(req->left + req->innerLeft, 300);
    EXPECT_EQ(sgAsked, std::vector<int>{kAIMsgMoved});

    ASSERT_EQ(AIAddButton(req, 1, 10, 10, 30, 20, "B"), 1);
    // The point (3, 4) counts from the button's corner. The screen area comes back relative to the
    // requester's corner, so left and top are subtracted from what FindBestScreenPos gives.
    EXPECT_EQ(AIGetMonitor(req, 1, 3, 4, &x, &y, &w, &h), 1);
    HMenu* b = ChercheBoutonReq(req, 1);
    int mx = 0, my = 0, mw = 0, mh = 0;
    FindBestScreenPos(req->left + b->left + 3, req->top + b->top + 4, &mx, &my, &mw, &mh);
    EXPECT_EQ(x, mx - req->left);
    EXPECT_EQ(y, my - req->top);
    EXPECT_EQ(w, mw);
    EXPECT_EQ(h, mh);
    EXPECT_EQ(AIGetMonitor(req, 2, 0, 0, &x, &y, &w, &h), 0);

    HReq* hit = nullptr;
    int id = -1;
    HMenu* g = ChercheBoutonReq(req, 1);
    // Takes a screen point and gives back both the requester and the button id; a point over
    // nothing returns 0.
    EXPECT_EQ(AITestContactReq(req->left + g->left + 5, req->top + g->top + 5, &hit, &id), 1);
    EXPECT_EQ(hit, req);
    EXPECT_EQ(id, 1);
    EXPECT_EQ(AITestContactReq(5, 700, &hit, &id), 0);
}

namespace {

// A title-bar drag that moves the panel 10 pixels right, as the user's hand would.
int DragTenRight(HReq* req, HMenu*)
{
    HMoveReqEx(req, req->left + 10, req->top, 0);
    return 1;
}

// True when the panel overlaps the lowest rowsInSight rows of the window. Touching sides do not
// count. In the next test the window ends at 82 + 419 = 501, so its rows start at 501 - 57 = 444,
// and a panel from 402 to 571 covers them.
bool MeetsRows(HReq const* panel, HReq const* window)
{
    int const rowsTop = window->top + window->height - window->rowsInSight;
    return panel->left < window->left + window->width && window->left < panel->left + panel->width &&
           panel->top < window->top + window->height && rowsTop < panel->top + panel->height;
}

} // namespace

// A window keeping its lowest rows in sight (a display window's play bar and
// frame fields), and panels opened over those rows: once their opening is done
// the panel steps off them, while what it stores stays the place it opened at;
// a dialog run by the modal loop and a panel the user dragged stay where they are.
TEST_F(PlaceTest, PanelsOpenedOnAWindowsControlsStepOffThemAndKeepTheirOwnPlace)
{
    HReq* window = AIOpenReq(600, 400, 100, 100, kOpenResizable, "Display", Panel);
    ASSERT_NE(window, nullptr);
    window->rowsInSight = 57;
    // Run while only the window is open, so that the later pass has just the three panels as newly
    // opened.
    AIKeepOpenedPanelsInSight();

    HReq* panel = AIOpenReq(200, 150, 300, 420, 0, "Panel", Panel);
    HReq* dialog = AIOpenReq(200, 150, 300, 420, 0, "Dialog", Panel);
    HReq* dragged = AIOpenReq(200, 150, 300, 420, 0, "Dragged", Panel);
    ASSERT_TRUE(panel && dialog && dragged);
    for (HReq* r : {panel, dialog, dragged})
        ASSERT_TRUE(MeetsRows(r, window)) << r->id;
    // Without input the modal run ends with the dialog still open.
    AILockReq(dialog);
    ASSERT_TRUE(IsValidReq(dialog));
    cToolkitHooks hooks;
    hooks.dragReq = DragTenRight;
    SetToolkitHooks(hooks);
    // Goes through the toolkit's drag and not through a plain move, since that is what marks the
    // panel as placed by the user. The default hooks go back right after, so later drags are not
    // affected.
    nToolkit::DragReq(dragged, ChercheMenu(dragged->sysMenus, kSysTitle));
    SetToolkitHooks(cToolkitHooks());
    ASSERT_EQ(dragged->left + dragged->innerLeft, 310);

    AIKeepOpenedPanelsInSight();
    EXPECT_FALSE(MeetsRows(panel, window)) << "at " << panel->left << ", " << panel->top;
    int x = 0, y = 0, w = 0, h = 0;
    // The own rectangle is the content as it was opened, although the panel now stands elsewhere.
    AIGetReqOwnRect(panel, &x, &y, &w, &h);
    EXPECT_EQ(x, 300);
    EXPECT_EQ(y, 420);
    EXPECT_EQ(w, 200);
    EXPECT_EQ(h, 150);
    EXPECT_EQ(dialog->left + dialog->innerLeft, 300);
    EXPECT_EQ(dialog->top + dialog->innerTop, 420);
    EXPECT_EQ(dragged->left + dragged->innerLeft, 310);
    EXPECT_EQ(dragged->top + dragged->innerTop, 420);

    // Noted once: a later pass leaves a panel the program moved back on the rows.
    AIMoveReq(panel, 300, 420, 0);
    AIKeepOpenedPanelsInSight();
    EXPECT_TRUE(MeetsRows(panel, window));
}

namespace {

// A title-bar drag that takes the panel to the screen's right edge.
int DragToTheRightEdge(HReq* req, HMenu*)
{
    HMoveReqEx(req, 1010, req->top, 0);
    return 1;
}

int DragTenDown(HReq* req, HMenu*)
{
    HMoveReqEx(req, req->left, req->top + 10, 0);
    return 1;
}

} // namespace

// A panel too tall to step off a wide window's controls: the window makes
// room for it, narrower beside it, as a fit (its own place stays); moved by
// the user where the window's own place is clear, it gives the window its own
// place back; moved where it still lies on that place's controls, the window
// stays as it is.
TEST_F(PlaceTest, AWindowMakesRoomForAPanelThatCannotStepOffItsControlsAndTakesItBackOnceMovedAway)
{
    HReq* window = AIOpenReq(900, 650, 100, 60, kOpenResizable, "Display", Panel);
    ASSERT_NE(window, nullptr);
    // The minimum sizes bound how far the window may shrink when it makes room.
    window->rowsInSight = 57;
    window->minWidth = 300;
    window->minHeight = 200;
    AIKeepOpenedPanelsInSight();
    // With its frame the panel is 374 x 719. The window's rows start at 711 - 57 = 654, so it does
    // not fit above them, and beside the window only 99 and 23 pixels are free.
    HReq* panel = AIOpenReq(372, 700, 400, 40, 0, "Panel", Panel);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(MeetsRows(panel, window));

    AIKeepOpenedPanelsInSight();
    EXPECT_FALSE(MeetsRows(panel, window)) << "window at " << window->left << " over " << window->width;
    EXPECT_TRUE(AIReqFitted(window));
    EXPECT_GE(window->width, window->minWidth);
    int x = 0, y = 0, w = 0, h = 0;
    // Only the window's present place is a fit; what it would store is still the rectangle it was
    // opened with.
    AIGetReqOwnRect(window, &x, &y, &w, &h);
    EXPECT_EQ(std::vector<int>({x, y, w, h}), std::vector<int>({100, 60, 900, 650}));

    struct Case {
        int (*drag)(HReq*, HMenu*);
        bool ownBack;
    };
    // The order matters: the drag down must find the window still fitted, and the second drag ends
    // the fit. At 1010 the panel is right of the window's own right side, 99 + 902 = 1001.
    for (Case c : {Case{DragTenDown, false}, Case{DragToTheRightEdge, true}}) {
        int const left = window->left, width = window->width;
        cToolkitHooks hooks;
        hooks.dragReq = c.drag;
        SetToolkitHooks(hooks);
        // The window reacts within the drag call itself; no further pass over the opened panels is
        // made here.
        nToolkit::DragReq(panel, ChercheMenu(panel->sysMenus, kSysTitle));
        SetToolkitHooks(cToolkitHooks());
        EXPECT_EQ(AIReqFitted(window), !c.ownBack);
        if (c.ownBack) {
            EXPECT_EQ(window->left + window->innerLeft, 100);
            EXPECT_EQ(window->innerWidth, 900);
        } else {
            EXPECT_EQ(window->left, left);
            EXPECT_EQ(window->width, width);
        }
    }
}
