#include "requester/reqwheel.h"

#include "platform/pointerstate.h"
#include "requester/aimessage.h"
#include "requester/bigslider.h"
#include "requester/gadgetmsg.h"
#include "requester/gadgetsenders.h"
#include "requester/hmenu.h"
#include "requester/hreq.h"
#include "requester/menulookup.h"
#include "requester/reqlist.h"

namespace {

// A mini slider dragged by one unit, to the right for a step up, as a drag
// reports it: pressed (an answer of 0 refuses the drag), the step, released.
void WheelMiniSlider(HReq* req, HMenu* g, int step)
{
    int const reqId = req->id, uniqueId = g->uniqueId;
    auto again = [&] { return IsValidReq(req, reqId) ? ReqFindUniqueID(req, uniqueId) : nullptr; };
    auto message = [&](int msg) {
        AIGadgetMsg m = PointerMsg(req, g->left, g->top, 1);
        m.id = g->id;
        return AISendMessage(req, msg, &m);
    };
    if (!message(kAIMsgGadgetDown) || !(g = again()))
        return;
    FoncMiniSlider(req, g, -step);
    if ((g = again()))
        message(kAIMsgGadgetUp);
}

} // namespace

bool AIWheelOverReq(HReq* req, int step, int qualifiers)
{
    if (!req || step == 0 || ReelX < req->left || ReelX > req->right || ReelY < req->top || ReelY > req->bottom)
        return false;
    int x = 0, y = 0;
    PointerInReq(req, &x, &y);
    HMenu* g = req->findMenuFunction ? req->findMenuFunction(req, x, y) : TrouveMenuReq(x, y, req);
    int const uniqueId = g ? g->uniqueId : 0;
    if (req->messageFunction) {
        AIGadgetMsg m = g ? PointerMsg(req, g->left, g->top, 0) : PointerMsg(req, req->innerLeft, req->innerTop, 0);
        m.id = g ? g->id : 0;
        m.step = step;
        m.qualifiers = qualifiers;
        // The message may close the requester: its id tells a new one at the
        // same address apart.
        int const id = req->id;
        if (AISendMessage(req, kAIMsgWheel, &m) == kAIMsgTaken || !IsValidReq(req, id))
            return true;
        g = g ? ReqFindUniqueID(req, uniqueId) : nullptr;
    }
    if (g && (g->kind & kMenuMiniSlider)) {
        WheelMiniSlider(req, g, step);
        return true;
    }
    return g && WheelBigSlider(req, g, step);
}
