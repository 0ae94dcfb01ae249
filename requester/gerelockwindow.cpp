#include "requester/gerelockwindow.h"

#include "platform/pointerstate.h"
#include "project/himage.h"
#include "requester/gerehmenudown.h"
#include "requester/hmenu.h"
#include "requester/hreq.h"
#include "requester/reqlist.h"
#include "requester/waitmove.h"

namespace {

// The gadget under the pointer when it lies on the requester (edges included).
bool PointerOn(HReq* req, HMenu** gadget, int* x, int* y)
{
    *gadget = nullptr;
    if (ReelX < req->left || ReelX > req->right || ReelY < req->top || ReelY > req->bottom)
        return false;
    if (req->coordinatesFunction)
        req->coordinatesFunction(req, ReelX, ReelY, x, y);
    if (req->findMenuFunction)
        *gadget = req->findMenuFunction(req, *x, *y);
    return true;
}

} // namespace

// One pass: the requester captures the pointer while input is taken; presses
// on it go to its gadgets, presses elsewhere are refused.
int GereLockWindow(HReq* req)
{
    if (!IsValidReq(req))
        return 0;
    int reqId = req->id;
    HReq* previous = HImage.lockReq;
    HImage.lockReq = req;
    int result = 0;
    int const ev = WaitMove(10);
    if (IsValidReq(req, reqId)) {
        HMenu* gadget = nullptr;
        int x = 0, y = 0;
        if (ev == kWaitLeftDown || ev == kWaitRightDown) {
            if (!PointerOn(req, &gadget, &x, &y))
                NoWay();
            else if (!gadget && req->backgroundFunction)
                req->backgroundFunction(req, x, y);
            else if (gadget)
                result = GereHMenuDown(req, gadget, ev == kWaitLeftDown ? 1 : 2);
        } else if (ev == kWaitLeftUp || ev == kWaitRightUp) {
            if (PointerOn(req, &gadget, &x, &y) && gadget) {
                if (gadget->releaseHook)
                    result = gadget->releaseHook(req, gadget, ev);
                else if (req->gadgetFunction)
                    result = req->gadgetFunction(req, gadget, ev);
            }
        }
    }
    if (IsValidReq(req, reqId) && HImage.lockReq == req)
        HImage.lockReq = previous;
    return result;
}
