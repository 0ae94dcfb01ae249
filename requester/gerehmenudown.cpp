#include "requester/gerehmenudown.h"

#include "platform/pointerstate.h"
#include "platform/quitflag.h"
#include "project/himage.h"
#include "raster/invert.h"
#include "requester/drawhmenu.h"
#include "requester/hmenu.h"
#include "requester/hreq.h"
#include "requester/reqlist.h"
#include "requester/reqrefresh.h"
#include "requester/waitmove.h"

namespace {

// The press look: an inverted ring; applying it twice restores the gadget.
void PressLook(HReq* req, HMenu* g)
{
    if (!req->image)
        return;
    HNotBlock(req->image, g->left + 1, g->top + 1, g->right, g->bottom);
    HNotBlock(req->image, g->left + 2, g->top + 2, g->right - 2, g->bottom - 2);
    AfficheMenu(req, g);
}

bool HasLook(HMenu const* g)
{
    return !(g->kind & (kMenuQuiet | kMenuTextBody));
}

// Waits until the button is released; answers the last wait result.
int WaitRelease(int button)
{
    int last = 0;
    int const up = button == 1 ? kWaitLeftUp : kWaitRightUp;
    while (!Final && (button == 1 ? BoutonG : BoutonD)) {
        last = WaitMove(1);
        if (last == up || (button == 2 && last == kWaitLeftUp))
            break;
    }
    return last;
}

// The gadget under the pointer now.
HMenu* GadgetUnderPointer(HReq* req)
{
    int x = 0, y = 0;
    if (!req->coordinatesFunction || !req->findMenuFunction)
        return nullptr;
    req->coordinatesFunction(req, ReelX, ReelY, &x, &y);
    return req->findMenuFunction(req, x, y);
}

int Work(HReq* req, HMenu* g, int input)
{
    return req->gadgetFunction ? req->gadgetFunction(req, g, input) : 0;
}

} // namespace

int GereHMenuDown(HReq* req, HMenu* g, int button)
{
    HImage.currentReq = req;
    if (!req || !g)
        return 0;
    if ((button == 1 && !BoutonG) || (button == 2 && !BoutonD))
        return 0;
    if (g->pressHook && g->pressHook(req, g, button))
        return 0;
    int const reqId = req->id;
    if (button == 1) {
        if (g->id == kSysTitle)
            return Work(req, g, 0);
        if (g->kind & kMenuTextBody)
            return 0;
    } else if (!(g->kind & kMenuRightButton) || (g->kind & kMenuTextBody)) {
        // A right press without the right-button mode only asks for help.
        WaitRelease(2);
        return 0;
    }
    bool const look = !(g->kind & kMenuQuiet);
    if (look)
        PressLook(req, g);
    if (g->kind & (kMenuImmediate | kMenuPopup)) {
        if (req->gadgetFunction)
            return req->gadgetFunction(req, g, button);
        if (look && HasLook(g))
            PressLook(req, g);
        return 0;
    }
    // A plain click: it acts when released on the gadget.
    int const last = WaitRelease(button);
    if (!IsValidReq(req, reqId))
        return 0;
    if (look && HasLook(g))
        PressLook(req, g);
    if (GadgetUnderPointer(req) != g)
        return 0;
    if (button == 1 && g->id == kSysDepth) {
        if (req->depthFunction)
            req->depthFunction(req);
        return 0;
    }
    if (button == 1 && g->id == kSysClose) {
        if (req->userCloseFunction)
            req->userCloseFunction(req);
        else if (req->closeFunction)
            req->closeFunction(req);
        return 1;
    }
    if (g->releaseHook) {
        if (int r = g->releaseHook(req, g, last))
            return r;
    }
    return Work(req, g, button == 1 ? -1 : -2);
}

int SelectMenuReq(HReq* req, HMenu* g)
{
    if (!g)
        return -1;
    if ((g->kind & kMenuQuiet) || (g->kind & kMenuSelected))
        return 0;
    g->kind |= kMenuSelected;
    if (!req)
        return 0;
    TraceReqHMenuScreen(g, req);
    return 1;
}

void DeselectMenuReq(HReq* req, HMenu* g)
{
    if (!g || (g->kind & kMenuSelectLocked) || !(g->kind & kMenuSelected))
        return;
    g->kind &= ~kMenuSelected;
    if (req)
        TraceReqHMenuScreen(g, req);
}
