/*
 * Turns a press into a click by waiting for the release, then finding the requester and gadget
 * again before the gadget function is called.
 */
#include "requester/gadgetpress.h"

#include "app/pointerstate.h"
#include "app/quitflag.h"
#include "requester/hmenu.h"
#include "requester/hreq.h"
#include "requester/menulookup.h"
#include "requester/reqlist.h"
#include "requester/waitmove.h"

int GereHMenuDown(HReq* req, HMenu* g, int button)
{
    if (!req || !g || !IsValidReq(req))
        return 0;
    // Both ids are read before the wait, during which the requester may close.
    const int reqId = req->id;
    const int uniqueId = g->uniqueId;
    int& held = button == 1 ? BoutonG : BoutonD;
    while (held && !Final)
        WaitMove(1);
    if (!IsValidReq(req, reqId) || !req->gadgetFunction)
        return 0;
    HMenu* again = ReqFindUniqueID(req, uniqueId);
    if (!again)
        return 0;
    int x = ReelX - req->left;
    int y = ReelY - req->top;
    if (req->coordinatesFunction)
        req->coordinatesFunction(req, ReelX, ReelY, &x, &y);
    // Releasing over another gadget cancels the click.
    HMenu* under = req->findMenuFunction ? req->findMenuFunction(req, x, y) : TrouveMenuReq(x, y, req);
    if (under != again)
        return 0;
    return req->gadgetFunction(req, again, button == 1 ? -1 : -2);
}
