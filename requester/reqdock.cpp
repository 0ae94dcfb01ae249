/*
 * Divides the main window among docked requesters, which sgDocks holds in key order.
 * ResizeReqDocking starts from the whole window, lines up the members of one group along their
 * edge, narrows the zone by the group's last member and goes on with the next group. Opening,
 * removing and resizing a dock all end in that pass. A message sent during the pass may change the
 * list, so entries are looked up again by address before they are used further.
 */
#include "requester/reqdock.h"

#include "core/warn.h"
#include "platform/quitflag.h"
#include "platform/screen.h"
#include "platform/services.h"
#include "project/himage.h"
#include "requester/aimessage.h"
#include "requester/aiopenreq.h"
#include "requester/hmovereq.h"
#include "requester/hreq.h"
#include "requester/maxireq.h"
#include "requester/reqlist.h"
#include "requester/reqrefresh.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <vector>

namespace {

// Allocated in AllocDockReqEx and deleted when its requester is undocked or could not be opened.
// req is null while the requester is being opened. The wanted sizes are inner ones, and 0 asks for
// nothing.
struct ReqDock {
    HReq* req;
    int key;
    int side;
    int wantedWidth;
    int wantedHeight;
};

// Sorted by key, ascending.
std::vector<ReqDock*> sgDocks;

// left and top are the first column and row that a requester's frame may take; right and bottom
// lie one past the last.
struct Zone {
    int left, top, right, bottom;
};

constexpr unsigned long kDockOpenFlags = 0x1290E;
constexpr int kDockPriority = 10000;

// Added to the caller's order to make the key: order 5 gives 0x105 at the top and 0x305 at the
// left, so with equal orders top docks are placed before left ones. Fill adds nothing, so its
// place depends on the order alone.
int SideBase(int side)
{
    switch (side) {
    case kDockTop:
        return 0x100;
    case kDockBottom:
        return 0x200;
    case kDockLeft:
        return 0x300;
    case kDockRight:
        return 0x400;
    default:
        return 0;
    }
}

bool SameGroup(const ReqDock* a, const ReqDock* b)
{
    // The low byte only sorts within a group: left docks with keys 0x301 and 0x305 share one band,
    // while 0x1301 begins another.
    return a->side == b->side && (a->key & ~0xff) == (b->key & ~0xff);
}

bool Horizontal(int side)
{
    return side == kDockTop || side == kDockBottom;
}

// Compares addresses without reading the entry, so it can tell whether one is still in the list
// after a handler ran.
std::ptrdiff_t IndexOf(const ReqDock* d)
{
    auto it = std::find(sgDocks.begin(), sgDocks.end(), d);
    return it == sgDocks.end() ? -1 : it - sgDocks.begin();
}

ReqDock* Find(const HReq* req)
{
    for (ReqDock* d : sgDocks)
        if (d->req == req)
            return d;
    return nullptr;
}

Zone StartZone()
{
    HScreen* s = HImage.screen;
    int w = s ? s->width : 0, h = s ? s->height : 0;
    // The zone reaches past the window, so that outer frames fall outside it: on 800 x 600 it is
    // (-1, -1)-(801, 601), and a fill dock becomes 802 x 602 at (-1, -1).
    return Zone{-1, -1, w + 1, h + 1};
}

// Narrows the zone by the band of a group's last member; false after a fill.
bool Shrink(Zone& z, const ReqDock* last)
{
    // The max and min let a band only narrow the zone, even when its requester lies outside it.
    const HReq* r = last->req;
    switch (last->side) {
    case kDockTop:
        z.top = std::max(z.top, r->bottom);
        break;
    case kDockBottom:
        z.bottom = std::min(z.bottom, r->top);
        break;
    case kDockLeft:
        z.left = std::max(z.left, r->right);
        break;
    case kDockRight:
        z.right = std::min(z.right, r->left);
        break;
    case kDockFill:
        return false;
    default:
        break;
    }
    return true;
}

// The zone left by the entries before index end (only the shown ones when
// shownOnly), from their current rectangles.
Zone ZoneBefore(std::size_t end, bool shownOnly)
{
    Zone z = StartZone();
    const ReqDock* last = nullptr;
    for (std::size_t i = 0; i < end; ++i) {
        const ReqDock* d = sgDocks[i];
        if (!d->req || (shownOnly && !d->req->shown))
            continue;
        // A group takes its band from the zone once, when the first entry of another group turns
        // up; the last group does so after the loop.
        if (last && !SameGroup(last, d) && !Shrink(z, last))
            return z;
        last = d;
    }
    if (last)
        Shrink(z, last);
    return z;
}

// Places one entry in the zone (x1, y1)-(x2, y2), corners included.
void ResizeDock(ReqDock* d, bool alone, int x1, int y1, int x2, int y2)
{
    HReq* r = d->req;
    // An edge dock keeps its thickness and stretches along the edge. One that is 40 high at the
    // bottom with y2 = 600 starts at 600 - 40 + 1 = 561. A wanted length counts only while another
    // member follows in the group, with 2 added for the frame; the last member takes the rest of
    // the band.
    int x = x1, y = y1, w = x2 - x1 + 1, h = y2 - y1 + 1;
    switch (d->side) {
    case kDockTop:
    case kDockBottom:
        h = r->height;
        if (d->side == kDockBottom)
            y = y2 - h + 1;
        if (!alone && d->wantedWidth)
            w = d->wantedWidth + 2;
        break;
    case kDockLeft:
    case kDockRight:
        w = r->width;
        if (d->side == kDockRight)
            x = x2 - w + 1;
        if (!alone && d->wantedHeight)
            h = d->wantedHeight + 2;
        break;
    default:
        break;
    }
    if (x == r->left && y == r->top && w == r->width && h == r->height)
        return;
    int id = r->id;
    // The message carries the inner rectangle, so the present difference between outer and inner
    // size is taken off: a new width of 802 with a frame of 2 becomes 800.
    AIReqRectMsg rect{x + r->innerLeft, y + r->innerTop, w - (r->width - r->innerWidth),
                      h - (r->height - r->innerHeight), 0, 0};
    AISendMessage(r, kAIMsgDockResized, &rect);
    if (!IsValidReq(r, id))
        HWarn("Panic: bad dock->Req");
}

} // namespace

bool IsDockedReq(const HReq* req)
{
    return req && Find(req);
}

HReq* AllocDockReqEx(int order, int side, int w, int h, int (*msgfn)(HReq*, int, void*), int extra)
{
    auto* d = new ReqDock{nullptr, order + SideBase(side), side, w, h};
    // Finds the first entry whose key is not smaller, so a new dock goes in front of those with
    // the same key.
    auto at = std::find_if(sgDocks.begin(), sgDocks.end(), [&](ReqDock* e) { return e->key >= d->key; });
    std::size_t index = std::size_t(at - sgDocks.begin());
    // Listed before its requester exists; a layout that runs during the opening skips it because
    // req is still null.
    sgDocks.insert(at, d);

    int x = 0, y = 0;
    if (!Final) {
        Zone z = ZoneBefore(index, true);
        x = z.left + 1;
        y = z.top + 1;
        if (!w)
            w = z.right - x;
        if (!h)
            h = z.bottom - y;
    }
    HReq* r = AIOpenReqEx(std::max(w, 1), std::max(h, 1), x, y, kDockOpenFlags, nullptr, msgfn, extra,
                          kDockPriority);
    if (!r || !IsValidReq(r)) {
        // Looked up again instead of using index, as the list may have changed during the opening.
        std::ptrdiff_t i = IndexOf(d);
        if (i >= 0)
            sgDocks.erase(sgDocks.begin() + i);
        delete d;
        return nullptr;
    }
    d->req = r;
    if (r->left != x || r->top != y)
        HMoveReqEx(r, x, y, 1);
    // Has to follow the assignment to d->req, since the pass leaves out entries without a
    // requester.
    ResizeReqDocking();
    if (IsValidReq(r))
        AIUnlockReqRefresh(r);
    return IsValidReq(r) ? r : nullptr;
}

HReq* AllocDockReq(int order, int side, int w, int h, int (*msgfn)(HReq*, int, void*))
{
    return AllocDockReqEx(order, side, w, h, msgfn, 0);
}

void RemoveReqDock(HReq* req)
{
    ReqDock* d = Find(req);
    if (!d)
        return;
    // Taken out before the new layout, so that the others can spread into its room. The requester
    // itself is not closed here.
    sgDocks.erase(sgDocks.begin() + IndexOf(d));
    delete d;
    ResizeReqDocking();
    MaximizeReqRemove(req);
}

int ResizeDockReq(HReq* req, int w, int h)
{
    ReqDock* d = Find(req);
    if (!d) {
        char text[] = "bad window";
        PutToScreen(text);
        return 0;
    }
    d->wantedWidth = w;
    d->wantedHeight = h;
    ResizeReqDocking();
    return 1;
}

void ResizeReqDocking()
{
    if (Final)
        return;
    Zone z = StartZone();
    std::size_t i = 0;
    while (i < sgDocks.size()) {
        ReqDock* first = sgDocks[i];
        if (!first->req || !first->req->shown) {
            ++i;
            continue;
        }
        ReqDock* last = nullptr;
        // INT_MIN means that no member of this group is placed yet: the first starts at the zone's
        // corner, the following ones where the furthest one so far ends.
        int advance = INT_MIN;
        ReqDock* member = first;
        for (;;) {
            if (member->req && member->req->shown) {
                std::ptrdiff_t at = IndexOf(member);
                bool alone = std::size_t(at + 1) >= sgDocks.size() || !SameGroup(member, sgDocks[at + 1]);
                int x1 = z.left, y1 = z.top;
                if (advance != INT_MIN) {
                    if (Horizontal(member->side))
                        x1 = advance;
                    else
                        y1 = advance;
                }
                ResizeDock(member, alone, x1, y1, z.right - 1, z.bottom - 1);
                // The handler may have undocked this member, which deletes the entry; nothing can
                // be read from it then, so the pass ends.
                if (IndexOf(member) < 0) {
                    HWarn("Invalid Dock");
                    return;
                }
                HReq* r = member->req;
                advance = std::max(advance, Horizontal(member->side) ? r->right : r->bottom);
                last = member;
            }
            std::ptrdiff_t at = IndexOf(member);
            if (at < 0) {
                HWarn("Invalid Dock");
                return;
            }
            std::ptrdiff_t next = at + 1;
            if (std::size_t(next) >= sgDocks.size() || !SameGroup(member, sgDocks[next]))
                break;
            member = sgDocks[next];
        }
        if (IndexOf(last) < 0) {
            HWarn("Invalid Dock !!");
            return;
        }
        // A shown fill dock ends the pass, and entries with higher keys are not placed.
        if (!Shrink(z, last))
            return;
        // Computed from the member's present index, because handlers may have added or removed
        // entries before it.
        i = std::size_t(IndexOf(member) + 1);
    }
}

void CalcDockingZone(int* left, int* top, int* width, int* height)
{
    Zone z = ZoneBefore(sgDocks.size(), false);
    *left = z.left + 1;
    *top = z.top + 1;
    *width = z.right - (z.left + 1);
    *height = z.bottom - (z.top + 1);
}

void GetDisplayLimits(int* x, int* y, int* w, int* h)
{
    HScreen* s = HImage.screen;
    *x = 0;
    *y = 0;
    *w = s ? s->width : 0;
    *h = s ? s->height : 0;
}
