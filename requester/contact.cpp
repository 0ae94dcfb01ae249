/*
 * Finds the requester and gadget under a point, and turns a gadget's position into monitor
 * coordinates. The hit test walks the depth order from HImage.lastReq through prev, so the first
 * match is the front-most, then goes down through docked requesters. AITestContactReq uses that
 * test directly, so HImage.lockReq affects only TestContactWindow.
 */
#include "requester/contact.h"

#include "platform/screen.h"
#include "project/himage.h"
#include "requester/hmenu.h"
#include "requester/hreq.h"
#include "requester/menulookup.h"

HReq* TestContactWindowFull(int x, int y)
{
    HReq* found = nullptr;
    for (HReq* r = HImage.lastReq; r; r = r->prev)
        if (r->shown && r->left <= x && x <= r->right && r->top <= y && y <= r->bottom) {
            found = r;
            break;
        }
    // Each turn goes one docked level down. The point becomes relative to the requester, then to
    // the gadget, because a docked requester has its rectangle in gadget coordinates: x 130 with
    // left 100 gives lx 30, and a gadget at 20 gives px 10.
    while (found && found->findMenuFunction) {
        int lx = x - found->left, ly = y - found->top;
        HMenu* g = found->findMenuFunction(found, lx, ly);
        HReq* d = g ? g->dockedReq : nullptr;
        if (!d)
            break;
        int px = lx - g->left, py = ly - g->top;
        if (!(d->left <= px && px <= d->right && d->top <= py && py <= d->bottom))
            break;
        found = d;
        x = px;
        y = py;
    }
    return found;
}

HReq* TestContactWindow(int x, int y)
{
    if (HImage.lockReq)
        return HImage.lockReq;
    return TestContactWindowFull(x, y);
}

int AITestContactReq(int sx, int sy, HReq** req, int* id)
{
    HReq* found = TestContactWindowFull(sx, sy);
    if (!found)
        return 0;
    int x = 0, y = 0;
    if (found->coordinatesFunction)
        found->coordinatesFunction(found, sx, sy, &x, &y);
    HMenu* g = found->findMenuFunction ? found->findMenuFunction(found, x, y) : nullptr;
    if (req)
        *req = found;
    if (id)
        *id = g ? g->id : 0;
    return 1;
}

int AIGetMonitor(HReq* req, int id, int dx, int dy, int* x, int* y, int* w, int* h)
{
    HMenu* g = ChercheBoutonReq(req, id);
    if (!g)
        return 0;
    // The requester's image corner on the screen, through its hosts.
    int ox = req->left, oy = req->top;
    // A docked requester's left and top count from its host gadget, so each level adds the offsets
    // of that gadget and of the host.
    for (HReq* r = req; r->hostMenu && r->hostReq; r = r->hostReq) {
        ox += r->hostMenu->left + r->hostReq->left;
        oy += r->hostMenu->top + r->hostReq->top;
    }
    int mx = 0, my = 0, mw = 0, mh = 0;
    if (HScreen* s = HImage.screen) {
        mw = s->width;
        mh = s->height;
    }
    FindBestScreenPos(ox + g->left + dx, oy + g->top + dy, &mx, &my, &mw, &mh);
    if (x)
        *x = mx - ox;
    if (y)
        *y = my - oy;
    if (w)
        *w = mw;
    if (h)
        *h = mh;
    return 1;
}
