/*
 * Moves requesters and handles presses on their background. HMoveReqEx changes the four edges
 * together between two place notifications, then repaints according to whether the requester
 * floats or is shown by a host gadget.
 */
#include "requester/hmovereq.h"

#include "platform/screen.h"
#include "project/himage.h"
#include "requester/drawhmenu.h"
#include "requester/hreq.h"
#include "requester/ownplace.h"
#include "requester/reqlock.h"
#include "requester/reqresize.h"
#include "requester/reqrefresh.h"
#include "requester/retrace.h"

int HMoveReqEx(HReq* req, int x, int y, int free)
{
    // An unchanged place returns before the reachability limit, the notifications and any repaint.
    if (x == req->left && y == req->top)
        return 1;
    int oldLeft = req->left, oldTop = req->top;
    ReqPlaceWillChange(req);
    {
        cReqLockGuard lock;
        if (!free && !req->hostMenu)
            HReachableCorner(&x, &y, req->width, req->height);
        req->left = x;
        req->right = x + req->width;
        req->top = y;
        req->bottom = y + req->height;
    }
    ReqPlaceChanged(req, false);
    if (req->shown) {
        if (req->hostMenu) {
            DrawMenu(req->hostReq, req->hostMenu);
            AfficheMenu(req->hostReq, req->hostMenu);
        } else {
            if (req->refreshFunction)
                req->refreshFunction(req, 0, 0, req->width, req->height);
            // The old corner was saved before the move because the area to retrace is the one just
            // left.
            RetraceSous(req, oldLeft, oldTop, req->width, req->height);
        }
    }
    return 1;
}

void HReachableCorner(int* x, int* y, int w, int h)
{
    HScreen const* s = HImage.screen;
    if (!s)
        return;
    // In a window 1000 wide, x 995 becomes 990; with w 200, x -195 becomes -190, so 10 columns
    // stay inside.
    if (*x > s->width - 10)
        *x = s->width - 10;
    if (*x + w <= 9)
        *x = 10 - w;
    if (*y > s->height - 5)
        *y = s->height - 5;
    if (*y + h <= 9)
        *y = 10 - h;
}

int HMoveReq(HReq* req, int x, int y)
{
    return HMoveReqEx(req, x, y, 0);
}

int DefaultReqFunction(HReq* req, int x, int y)
{
    if (req->flags & kReqResizable) {
        if (int mode = BorderResizeMode(x, y, req->width, req->height)) {
            FoncResizeReq(req, mode);
            return 1;
        }
    }
    // The gadget pointer is null here, so gadget functions must check the input before using it.
    // Their answer is dropped.
    if (req->gadgetFunction)
        req->gadgetFunction(req, nullptr, 18);
    return 0;
}
