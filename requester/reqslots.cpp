#include "requester/reqslots.h"

#include "core/wstring.h"
#include "platform/pointerstate.h"
#include "project/himage.h"
#include "requester/aimessage.h"
#include "requester/depthshow.h"
#include "requester/drawhmenu.h"
#include "requester/gerehmenudown.h"
#include "requester/hmenu.h"
#include "requester/hreq.h"
#include "requester/menulookup.h"
#include "requester/reqlist.h"
#include "requester/waitmove.h"

#include <cstdlib>

namespace {

// The record of a gadget message for the pointer now.
AIGadgetMsg GadgetMsg(HReq* req, HMenu* g, int kind)
{
    AIGadgetMsg m{};
    m.id = g->id;
    int x = 0, y = 0;
    if (req->coordinatesFunction)
        req->coordinatesFunction(req, ReelX, ReelY, &x, &y);
    m.x = x - g->left;
    m.y = y - g->top;
    m.buttons = std::abs(kind);
    m.device = &HImage.device;
    m.qualifiers = QualifierWord();
    return m;
}

// A press (kind 1 or 2) or another input on a user gadget, reported as
// messages 200, 209 while held, and 201 (or 202 for an action, dialog or stat
// button released away from itself).
int GadgetWork(HReq* req, HMenu* g, int kind)
{
    int const reqId = req->id;
    int const uniqueId = g->uniqueId;
    auto gone = [&] { return !IsValidReq(req, reqId); };
    if (kind == 2 && !(g->kind & kMenuRightButton)) {
        while (BoutonD && WaitMove(1) != kWaitRightUp) {
        }
        return 1;
    }
    AIGadgetMsg m = GadgetMsg(req, g, kind);
    if (kind != 1 && kind != 2) {
        return AISendMessage(req, kAIMsgGadgetUp, &m);
    }
    if (g->kind & kMenuPopup) {
        SelectMenuReq(req, g);
        AISendMessage(req, kAIMsgGadgetDown, &m);
        if (gone())
            return 0;
        AISendMessage(req, kAIMsgGadgetUp, &m);
        if (gone())
            return 0;
        if (HMenu* again = ReqFindUniqueID(req, uniqueId))
            DeselectMenuReq(req, again);
        return 1;
    }
    if ((g->kind & (kMenuImmediate | kMenuRepeat)) && AISendMessage(req, kAIMsgGadgetDown, &m) == 0)
        return 0;
    if (gone())
        return 0;
    if (!(g = ReqFindUniqueID(req, uniqueId)))
        return 1;
    if (g->kind & kMenuImmediate) {
        while ((kind == 1 ? BoutonG : BoutonD) && (g = ReqFindUniqueID(req, uniqueId))) {
            WaitMove(1);
            if (gone())
                return 0;
            if (!(g = ReqFindUniqueID(req, uniqueId)))
                break;
            m = GadgetMsg(req, g, kind);
            AISendMessage(req, kAIMsgGadgetTrack, &m);
            if (gone())
                return 0;
        }
        if (!(g = ReqFindUniqueID(req, uniqueId)))
            return 1;
    }
    if (gone())
        return 0;
    m = GadgetMsg(req, g, kind);
    if (!(g->kind & (kMenuQuiet | kMenuTextBody)))
        TraceReqHMenuScreen(g, req);
    if ((g->kind & kMenuRepeat) || !(g->kind & (kMenuAction | kMenuDialog | kMenuStat)))
        return AISendMessage(req, kAIMsgGadgetUp, &m);
    int const w = g->right - g->left, h = g->bottom - g->top;
    bool const near = m.x >= -16 && m.y >= -16 && m.x <= w + 17 && m.y <= h + 17;
    return AISendMessage(req, near ? kAIMsgGadgetUp : kAIMsgGadgetAway, &m);
}

// Messages 210 and 211: the pointer relative to the content area.
void SendGrab(HReq* req, int msg)
{
    AIGadgetMsg data{};
    data.x = double(ReelX - req->left - req->innerLeft);
    data.y = double(ReelY - req->top - req->innerTop);
    data.buttons = BoutonG + 2 * BoutonD;
    data.device = &HImage.device;
    data.qualifiers = QualifierWord();
    AISendMessage(req, msg, &data);
}

} // namespace

int TravailMultiAIReq(HReq* req, HMenu* gadget, int kind)
{
    if (kind == 7)
        SendGrab(req, kAIMsgGrabCoords);
    else if (kind == 6)
        SendGrab(req, kAIMsgGrabTicks);
    else if (kind == 17)
        AISendMessage(req, kAIMsgButtonDown, nullptr);
    else if (kind == 12)
        AISendMessage(req, kAIMsgProjectChanged, nullptr);
    if (kind == 7 || kind == 6 || kind == 17 || kind == 12 || !gadget || !req)
        return 1;
    // The system gadgets act through their own paths.
    if (gadget->id < 0)
        return 1;
    return GadgetWork(req, gadget, kind);
}

HReq* MoveMultiAIReq(HReq* req, int*, int*)
{
    return req;
}

int DepthMultiAIReq(HReq* req)
{
    if (AISendMessage(req, kAIMsgAskDepth, req))
        DepthWindow(req);
    return 1;
}

HReq* FoncResizeAIReq(HReq* req, int*, int*, int*, int*, int)
{
    return req;
}

int FoncScanKey(const cWString& keys, HMenu*, HReq* req, int code, int qualifiers)
{
    AIKeyMsg msg{keys, qualifiers, code};
    AISendMessage(req, kAIMsgKey, &msg);
    return 1;
}
