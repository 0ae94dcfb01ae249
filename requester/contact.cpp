#include "requester/contact.h"

#include "project/himage.h"
#include "requester/hmenu.h"
#include "requester/hreq.h"

HReq* TestContactWindow(int x, int y)
{
    if (HImage.lockReq)
        return HImage.lockReq;
    HReq* found = nullptr;
    for (HReq* r = HImage.lastReq; r; r = r->prev)
        if (r->shown && r->left <= x && x <= r->right && r->top <= y && y <= r->bottom) {
            found = r;
            break;
        }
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
