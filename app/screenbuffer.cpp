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

// A window that keeps rows in sight (a display window) placed again by its
// own rule: clear of the panels along the bottom and of the panels beside it.
void PlaceWindowRowsInSight(HReq* req)
{
    int const borderW = req->width - req->innerWidth, borderH = req->height - req->innerHeight;
    cPlaceRect const now{req->left, req->top, req->width, req->height};
    cPlaceRect const to = AIPlaceRowsInSight(req, now, req->minWidth, req->minHeight);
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

std::vector<std::pair<HReq*, int>> FloatingRequesters()
{
    std::vector<std::pair<HReq*, int>> all;
    for (int i = 0; i < sgReqList.Count(); ++i)
        if (HReq* req = static_cast<HReq*>(sgReqList[i]); req && Floating(req))
            all.emplace_back(req, req->id);
    return all;
}

// The requesters the last window fit showed elsewhere than at their own
// places.
std::set<int> sgShownForTheWindow;
// The requesters that lay across the panels along the bottom at their own
// places: put back there, they stay so.
std::set<int> sgAcrossAtOwn;

// Each requester first goes back to its own place and size, then those that
// run off the window come in as the start places them on a window of this
// size: the layer panel and the tool settings by their own rules, the others
// by the rule of stored places; then those brought in or put back, and those
// that the panels along the bottom now lie under, end above them and off the
// display windows' controls (a display window put back is placed again by its
// own rule, as it opens). A smaller window fits the panels; a larger one
// gives them back their own places.
void FitRequestersToWindow()
{
    // The corners kept inside are fits: the requesters' own places stay.
    cFitToScreen fit;
    std::set<int> across, moved;
    for (auto const& [req, id] : FloatingRequesters()) {
        if (AIReqFitted(req) ? sgAcrossAtOwn.count(id) > 0 : AcrossTheBottom(req))
            across.insert(id);
        if (AIReqFitted(req))
            moved.insert(id);
    }
    sgAcrossAtOwn = across;
    // (The tool settings keep their own place themselves.)
    for (auto const& [req, id] : FloatingRequesters())
        if (moved.count(id) && IsValidReq(req, id) && req != CurrentToolReq)
            AIPutBackOwnPlace(req);
    for (auto const& [req, id] : FloatingRequesters())
        if (AIReqRunsOffScreen(req))
            moved.insert(id);
    LPFitToWindow();
    ToolReqFitToWindow();
    for (auto const& [req, id] : FloatingRequesters())
        if (moved.count(id) && AIReqRunsOffScreen(req))
            FitToWindow(req);
    for (auto const& [req, id] : FloatingRequesters())
        if (!IsValidReq(req, id))
            continue;
        else if (moved.count(id) && req->rowsInSight > 0)
            PlaceWindowRowsInSight(req);
        else if ((AIReqFitted(req) || !across.count(id)) && AcrossTheBottom(req)) {
            if (req->rowsInSight > 0)
                PlaceWindowRowsInSight(req);
            else
                AIHoldAboveBottomPanels(req);
        }
    for (auto const& [req, id] : FloatingRequesters())
        if (moved.count(id) && IsValidReq(req, id))
            AIKeepPanelOffRowsInSight(req);
    sgShownForTheWindow.clear();
    for (auto const& [req, id] : FloatingRequesters())
        if (AIReqFitted(req))
            sgShownForTheWindow.insert(id);
}

} // namespace

bool ShownForTheWindow(HReq const* req)
{
    return req && sgShownForTheWindow.count(req->id) && AIReqFitted(req);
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
