#include "app/screenbuffer.h"

#include "core/array.h"
#include "platform/screen.h"
#include "project/displayhardware.h"
#include "project/himage.h"
#include "layerpanel/lpprefs.h"
#include "project/multiproject.h"
#include "requester/drawhmenu.h"
#include "requester/fixmaximize.h"
#include "requester/aimessage.h"
#include "requester/helpbubble.h"
#include "requester/hreq.h"
#include "requester/ownplace.h"
#include "requester/reqdock.h"
#include "requester/reqinsight.h"
#include "requester/reqlist.h"
#include "requester/reqplace.h"
#include "requester/reqpos.h"
#include "requester/reqstoredplace.h"
#include "tools/toolsettings.h"

#include <map>
#include <set>
#include <utility>
#include <vector>

unsigned char sgNeedRebuildSreenBuffer = 0;

void InvalidScreenBuffer()
{
    sgNeedRebuildSreenBuffer = 1;
}

void RebuildInvalidScreenBuffer()
{
    if (!sgNeedRebuildSreenBuffer)
        return;
    for (int i = 0; i < cMultiProject::ProjectCount(); ++i)
        MultiProject_MultiDisplayHardwareChange(cMultiProject::Project(i));
    sgNeedRebuildSreenBuffer = 0;
}

namespace {

// Shown on its own: not docked, maximized or inside another requester.
bool Floating(HReq const* req)
{
    return req->shown && !req->maximized && !IsDockedReq(req) && !req->hostMenu;
}

// Whether its lower part lies across a panel along the bottom.
bool AcrossTheBottom(HReq const* req)
{
    return !AIAlongTheBottom(req) &&
           AIEndAboveBottomPanels(req, req->left, req->top, req->width, req->height) < req->top + req->height;
}

// A requester that runs off the window comes in as a start on a window of
// this size brings it: its own place and size read through the rule of stored
// places (a resizable one as its panel takes a rectangle). A fit: its own
// place stays.
void FitToWindow(HReq* req)
{
    int const id = req->id;
    int x = 0, y = 0, w = 0, h = 0;
    AIGetReqOwnRect(req, &x, &y, &w, &h);
    if (!(req->flags & kReqResizable)) {
        w = req->innerWidth;
        h = req->innerHeight;
    }
    AIFitStoredRect(req, &x, &y, &w, &h);
    if ((req->flags & kReqResizable) && (w != req->innerWidth || h != req->innerHeight)) {
        AIReqRectMsg rect{x, y, w, h, 0, 0};
        AISendMessage(req, kAIMsgTakeRect, &rect);
        if (!IsValidReq(req, id))
            return;
    }
    if (x != req->left + req->innerLeft || y != req->top + req->innerTop)
        AIMoveReq(req, x, y, 1);
}

// The outer rectangle of a requester that shows at the inner one.
cPlaceRect Outer(HReq const* req, int x, int y, int w, int h)
{
    return cPlaceRect{x - req->innerLeft, y - req->innerTop, w + req->width - req->innerWidth,
                      h + req->height - req->innerHeight};
}

// A window that keeps rows in sight (a display window) placed again by its
// own rule from `from` (outer): clear of the panels along the bottom and of
// the panels beside it.
void PlaceWindowRowsInSight(HReq* req, cPlaceRect const& from)
{
    int const borderW = req->width - req->innerWidth, borderH = req->height - req->innerHeight;
    cPlaceRect const now{req->left, req->top, req->width, req->height};
    cPlaceRect const to = AIPlaceRowsInSight(req, from, req->minWidth, req->minHeight);
    int const id = req->id;
    if (to.x != now.x || to.y != now.y || to.w != now.w || to.h != now.h) {
        AIReqRectMsg rect{to.x + req->innerLeft, to.y + req->innerTop, to.w - borderW, to.h - borderH, 0, 0};
        AISendMessage(req, kAIMsgTakeRect, &rect);
    }
    // No shorter than it may be, it still reaches under them: in front, its
    // rows stay in sight.
    if (IsValidReq(req, id) && AcrossTheBottom(req))
        AIReqToFront(req, 0);
}

void PlaceWindowRowsInSight(HReq* req)
{
    PlaceWindowRowsInSight(req, cPlaceRect{req->left, req->top, req->width, req->height});
}

// From its own place and size as they come back on a window of this size.
void PlaceWindowRowsInSightFromOwn(HReq* req)
{
    int x = 0, y = 0, w = 0, h = 0;
    AIGetReqOwnRect(req, &x, &y, &w, &h);
    AIFitStoredRect(req, &x, &y, &w, &h);
    PlaceWindowRowsInSight(req, Outer(req, x, y, w, h));
}

std::vector<std::pair<HReq*, int>> FloatingRequesters()
{
    std::vector<std::pair<HReq*, int>> all;
    for (int i = 0; i < sgReqList.Count(); ++i)
        if (HReq* req = static_cast<HReq*>(sgReqList[i]); req && Floating(req))
            all.emplace_back(req, req->id);
    return all;
}

// Where a requester shows (inner), and whether it lies across the panels
// along the bottom there.
struct cPlaced {
    int x = 0, y = 0, w = 0, h = 0;
    bool across = false;
    bool At(cPlaced const& o) const { return x == o.x && y == o.y && w == o.w && h == o.h; }
};

cPlaced PlacedNow(HReq const* req)
{
    return cPlaced{req->left + req->innerLeft, req->top + req->innerTop, req->innerWidth, req->innerHeight,
                   AcrossTheBottom(req)};
}

// Where each requester showed before the window fits, as the user or the
// program placed it.
std::map<int, cPlaced> sgPlacedBeforeFits;
// Where the last window fit showed those it showed elsewhere.
std::map<int, cPlaced> sgShownByTheFit;

// Each requester that a window fit showed elsewhere first goes back to where
// it showed before, each other panel the program moved to its own place and
// size; then those that run off the window come in as the start places them
// on a window of this size: the layer panel and the tool settings by their
// own rules, a display window by its own rule from its own place, as it
// opens, the others by the rule of stored places; then those that the
// panels along the bottom now lie under, unless they lay across them where
// they are before, end above them, and those moved end off the display
// windows' controls. A smaller window fits the panels; as large again, it
// shows them as before.
void FitRequestersToWindow()
{
    // The corners kept inside are fits: the requesters' own places stay.
    cFitToScreen fit;
    std::set<int> moved, byFit;
    std::map<int, cPlaced> placed;
    for (auto const& [req, id] : FloatingRequesters()) {
        auto const before = sgPlacedBeforeFits.find(id);
        if (ShownForTheWindow(req) && before != sgPlacedBeforeFits.end())
            byFit.insert(id);
        placed[id] = byFit.count(id) ? before->second : PlacedNow(req);
        if (byFit.count(id) || AIReqFitted(req))
            moved.insert(id);
    }
    sgPlacedBeforeFits = placed;
    // (The tool settings keep their own place themselves.)
    for (auto const& [req, id] : FloatingRequesters()) {
        if (!moved.count(id) || !IsValidReq(req, id) || req == CurrentToolReq)
            continue;
        if (cPlaced const& p = placed[id]; byFit.count(id))
            AIShowReqAt(req, p.x, p.y, p.w, p.h);
        else if (req->rowsInSight <= 0)
            AIPutBackOwnPlace(req);
    }
    std::set<int> off;
    for (auto const& [req, id] : FloatingRequesters())
        if (AIReqRunsOffScreen(req)) {
            moved.insert(id);
            off.insert(id);
        }
    LPFitToWindow();
    ToolReqFitToWindow();
    for (auto const& [req, id] : FloatingRequesters())
        if (moved.count(id) && req->rowsInSight <= 0 && AIReqRunsOffScreen(req))
            FitToWindow(req);
    for (auto const& [req, id] : FloatingRequesters()) {
        if (!IsValidReq(req, id))
            continue;
        bool const stays = placed[id].across && PlacedNow(req).At(placed[id]);
        if (req->rowsInSight > 0) {
            if (off.count(id))
                PlaceWindowRowsInSightFromOwn(req);
            else if (byFit.count(id) || (!stays && AcrossTheBottom(req)))
                PlaceWindowRowsInSight(req);
        } else if (!stays && AcrossTheBottom(req))
            AIHoldAboveBottomPanels(req);
    }
    for (auto const& [req, id] : FloatingRequesters())
        if (moved.count(id) && IsValidReq(req, id))
            AIKeepPanelOffRowsInSight(req);
    sgShownByTheFit.clear();
    for (auto const& [req, id] : FloatingRequesters())
        if (cPlaced const now = PlacedNow(req); !now.At(placed[id]))
            sgShownByTheFit[id] = now;
}

} // namespace

bool ShownForTheWindow(HReq const* req)
{
    if (!req)
        return false;
    auto const shown = sgShownByTheFit.find(req->id);
    return shown != sgShownByTheFit.end() && PlacedNow(req).At(shown->second);
}

int RefaitVelmoraScreenBuffer()
{
    // A help bubble belongs to where the pointer rested in the old window.
    CloseBubble();
    if (HImage.screen) {
        ResizeReqDocking();
        ReDrawAll();
        for (int i = 0; i < sgReqList.Count(); ++i)
            AIFixMaximizeReq(static_cast<HReq*>(sgReqList[i]));
        FitRequestersToWindow();
    }
    RebuildInvalidScreenBuffer();
    return 1;
}
