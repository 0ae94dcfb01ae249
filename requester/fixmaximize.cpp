/*
 * Compares a maximized requester with the current docking zone and asks for a new rectangle when
 * they differ.
 */
#include "requester/fixmaximize.h"

#include "requester/aimessage.h"
#include "requester/hreq.h"
#include "requester/reqdock.h"

#include <algorithm>

int AIFixMaximizeReq(HReq* req)
{
    if (!req || !req->maximized)
        return 0;
    int left = 0, top = 0, width = 0, height = 0;
    CalcDockingZone(&left, &top, &width, &height);
    left -= 1;
    top -= 1;
    width += 2;
    height += 2;
    if (left == req->left && top == req->top && width == req->width && height == req->height)
        return 1;
    // The message carries the inner rectangle, so the present borders are subtracted: an outer
    // width of 802 with borders of 10 in all gives 792.
    AIReqRectMsg rect{left + req->innerLeft, top + req->innerTop,
                      std::max(1, width - (req->width - req->innerWidth)),
                      std::max(1, height - (req->height - req->innerHeight)), 0, 0};
    AISendMessage(req, kAIMsgTakeRect, &rect);
    return 1;
}
