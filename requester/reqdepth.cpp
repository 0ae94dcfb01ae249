/*
 * Moves requesters within the depth list, where next leads towards the front and prev towards the
 * back, and repaints what the move changed. Each relinking is done under cReqLockGuard in a block
 * of its own, so the lock is gone before anything is painted. A raised requester refreshes itself,
 * while a lowered one has the area it covers retraced. Priorities limit the moves: a requester
 * passes a neighbour only when their priorities allow it.
 */
#include "platform/services.h"
#include "project/himage.h"
#include "raster/invert.h"
#include "requester/depthlist.h"
#include "requester/depthshow.h"
#include "requester/hmenu.h"
#include "requester/hreq.h"
#include "requester/menulookup.h"
#include "requester/reqlist.h"
#include "requester/reqlock.h"
#include "requester/reqrefresh.h"
#include "requester/retrace.h"
#include "requester/waitmove.h"
#include "requester/workgauge.h"

#include "core/clock.h"

namespace {

void ToBack(HReq* req)
{
    {
        cReqLockGuard lock;
        RemList(req);
        AddListBack(req);
    }
    // A hidden requester covers nothing, so its move needs no repaint.
    if (req->shown)
        RetraceSur(req, req->left, req->top, req->width, req->height);
}

void ShowAllHidden()
{
    for (HReq* r = HImage.firstReq; r; r = r->next)
        if (!r->shown) {
            {
                cReqLockGuard lock;
                r->shown = 1;
            }
            if (r->refreshFunction)
                r->refreshFunction(r, 0, 0, r->width, r->height);
        }
}

void InvertTitle(HReq* req, HMenu* title)
{
    // Inverting twice restores the pixels, which is why Flash calls this in pairs and leaves the
    // title as it was.
    HNotBlock(req->image, title->left, title->top, title->right, title->bottom);
    AfficheMenu(req, title);
}

void Flash(HReq* req)
{
    HMenu* title = ChercheMenu(req->sysMenus, kSysTitle);
    if (!title)
        return;
    int reqId = req->id;
    ShowAllHidden();
    double t0 = nOS::CurrentTime();
    while (nOS::CurrentTime() < t0 + 0.2) {
        InvertTitle(req, title);
        VLDelay(2);
        InvertTitle(req, title);
        VLDelay(2);
        WaitMove(0);
        // The requester may be gone or its title gadget replaced after the wait, so both are
        // checked before the next round draws with them.
        if (!IsValidReq(req, reqId) || ChercheMenu(req->sysMenus, kSysTitle) != title)
            return;
    }
}

} // namespace

void HWindowToFrontEx(HReq* req, int flash)
{
    if (!req || (req->flags & kReqBack))
        return;
    // Equal priorities count as passable. Without such a neighbour in front the requester stays
    // where it is, and only the flash is left to do.
    if (req->next && req->next->priority >= req->priority) {
        {
            cReqLockGuard lock;
            RemList(req);
            AddList(req);
        }
        if (req->refreshFunction)
            req->refreshFunction(req, 0, 0, req->width, req->height);
    }
    if (flash)
        Flash(req);
}

void HWindowToFront(HReq* req)
{
    HWindowToFrontEx(req, 1);
}

void HWindowToBack(HReq* req)
{
    if (req && req->prev && req->prev->priority <= req->priority)
        ToBack(req);
}

void DepthWindow(HReq* req)
{
    if (!req || !req->shown)
        return;
    // Works as a toggle: of two requesters with equal priority, the rear one comes to the front,
    // and the next call sends it back again.
    if (req->next && req->priority <= req->next->priority)
        HWindowToFrontEx(req, 0);
    else if (req->prev && req->prev->priority <= req->priority)
        ToBack(req);
}

void HWindowPriority(HReq* req, int priority)
{
    if (!req)
        return;
    req->priority = priority;
    // Above the priority of prev it is added anew with AddList, otherwise below that of next with
    // AddListBack. A value that is neither leaves it in place.
    if (req->prev && priority > req->prev->priority) {
        {
            cReqLockGuard lock;
            RemList(req);
            AddList(req);
        }
        if (req->shown)
            RetraceSur(req->prev, req->left, req->top, req->width, req->height);
    } else if (req->next && priority < req->next->priority) {
        {
            cReqLockGuard lock;
            RemList(req);
            AddListBack(req);
        }
        if (req->shown)
            RetraceSur(req->prev, req->left, req->top, req->width, req->height);
    }
}

void WorkToFront()
{
    if (!IsWorkOn())
        return;
    // With -1, a neighbour in front of priority -1 or higher is enough for the move; the title
    // does not flash.
    TmpReq->priority = -1;
    HWindowToFrontEx(TmpReq, 0);
}

void WorkToBack()
{
    if (!IsWorkOn())
        return;
    TmpReq->priority = 0;
    if (TmpReq->prev && TmpReq->prev->priority < 1)
        ToBack(TmpReq);
}
