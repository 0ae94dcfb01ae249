/*
 * Shows and hides requesters and marks them active or inactive. The shown flag is changed under
 * the requester lock, and the drawing follows once the lock is released: showing refreshes the
 * whole image, hiding repaints what was covered. Showing one requester normally brings up the
 * other hidden ones as well, except those that are held, and then puts the requester to the back
 * or front as its flags ask.
 */
#include "platform/screen.h"
#include "project/himage.h"
#include "requester/depthlist.h"
#include "requester/depthshow.h"
#include "requester/drawhmenu.h"
#include "requester/hmenu.h"
#include "requester/hmovereq.h"
#include "requester/hreq.h"
#include "requester/menulookup.h"
#include "requester/organizesysmenu.h"
#include "requester/ownplace.h"
#include "requester/reqlist.h"
#include "requester/reqlock.h"
#include "requester/retrace.h"

#include <algorithm>

namespace {

// The guard covers just the assignment, so the refresh functions called afterwards do not run
// under this lock.
void SetShown(HReq* req, int shown)
{
    cReqLockGuard lock;
    req->shown = shown;
}

void RefreshWhole(HReq* req)
{
    if (req->refreshFunction)
        req->refreshFunction(req, 0, 0, req->width, req->height);
}

// A requester with a title bar keeps its top-left corner on the monitors and
// inside the main window, whose size may have changed since it was placed.
void KeepReachable(HReq* req)
{
    HScreen const* s = HImage.screen;
    if (!ChercheMenu(req->sysMenus, kSysTitle) || !s)
        return;
    // The smaller of desktop and window counts, and a window width of 0 or less is ignored. With a
    // usable width of 1000, a left edge at 990 is moved to 970, leaving 30 pixels to grab.
    int const width = s->width > 0 ? std::min(s->desktopWidth, s->width) : s->desktopWidth;
    int const height = s->height > 0 ? std::min(s->desktopHeight, s->height) : s->desktopHeight;
    int left = req->left, top = req->top;
    if (left > width - 30)
        left = width - 30;
    if (top > height - 25)
        top = height - 25;
    if (left != req->left || top != req->top) {
        cFitToScreen fit;
        HMoveReqEx(req, left, top, 0);
    }
}

} // namespace

void HReqOnEx(HReq* req, int only)
{
    if (!IsValidReq(req) || req->shown)
        return;
    if (only) {
        SetShown(req, 1);
        RefreshWhole(req);
    } else {
        // Goes from the end of the list to its start, so requesters further forward are drawn over
        // those behind them. A held requester is shown only when it is the one asked for.
        for (HReq* r = HImage.lastReq; r; r = r->prev) {
            KeepReachable(r);
            if (!r->shown && (r == req || !(r->flags & kReqHeld))) {
                SetShown(r, 1);
                RefreshWhole(r);
            }
        }
    }
    // Moves to the back only if the requester before it has no higher priority, which keeps the
    // list ordered by priority.
    if ((req->flags & kReqBack) && req->prev && req->prev->priority <= req->priority) {
        {
            cReqLockGuard lock;
            RemList(req);
            AddListBack(req);
        }
        if (req->shown)
            RetraceSur(req, req->left, req->top, req->width, req->height);
    } else if (req->flags & kReqFront) {
        HWindowToFrontEx(req, 1);
    }
}

void HReqOn(HReq* req)
{
    HReqOnEx(req, 0);
}

void HReqOff(HReq* req)
{
    if (!IsValidReq(req) || !req->shown)
        return;
    // A hidden requester must not go on holding the lock on the others.
    if (HImage.lockReq == req)
        HImage.lockReq = nullptr;
    SetShown(req, 0);
    // An embedded requester uncovers its host's gadget, which is drawn again; a free one uncovers
    // the requesters behind it.
    if (req->hostMenu)
        DrawMenu(req->hostReq, req->hostMenu);
    else
        RetraceSous(req->next, req->left, req->top, req->width, req->height);
}

int ReqHidePriority(int p)
{
    int count = 0;
    HReq* next = nullptr;
    for (HReq* r = HImage.firstReq; r; r = next) {
        // The successor is read first, since hiding runs drawing code before the loop goes on. The
        // limit is inclusive: with p = 5, shown requesters of priority 3 and 5 go and one of 8
        // stays.
        next = r->next;
        if (!r->shown || r->priority > p)
            continue;
        ++count;
        if (IsValidReq(r) && r->shown)
            HReqOff(r);
    }
    return count;
}

void SelectReq(HReq* req, int active)
{
    if (!req)
        return;
    if (active)
        req->flags &= ~kReqInactive;
    else
        req->flags |= kReqInactive;
    // The system gadgets are laid out and drawn for the new state before the title band is shown;
    // the array ends at id 0.
    OrganizeSysMenu(req);
    if (req->sysMenus)
        for (HMenu* m = req->sysMenus; m->id != 0; ++m)
            DrawMenu(req, m);
    if (HMenu* title = ChercheMenu(req->sysMenus, kSysTitle))
        if (req->refreshFunction)
            req->refreshFunction(req, 0, 0, req->width - 1, title->bottom + 1);
}

// Unlike HReqOnEx, this neither moves requesters back into reach nor changes their depth. The
// result counts those that were hidden before and are shown now.
int AllReqOn()
{
    int count = 0;
    for (HReq* r = HImage.firstReq; r; r = r->next) {
        if (r->shown || (r->flags & kReqHeld))
            continue;
        SetShown(r, 1);
        RefreshWhole(r);
        ++count;
    }
    return count;
}
