/*
 * Reads and sets a requester's place and size for callers that think in content-area coordinates,
 * while the requester itself stores its outer corner plus the offset of the content inside it.
 * Each getter and setter adds or subtracts that offset, so the frame stays hidden from the caller.
 * While a requester is maximized, its normal rectangle is kept apart, and the two normal getters
 * read it there.
 */
#include "requester/reqpos.h"

#include "project/himage.h"
#include "platform/screen.h"
#include "requester/aimessage.h"
#include "requester/depthshow.h"
#include "requester/hmovereq.h"
#include "requester/hreq.h"
#include "requester/reqlist.h"
#include "requester/reqplace.h"
#include "requester/reqresize.h"

namespace {

void Put(int* out, int value)
{
    if (out)
        *out = value;
}

// Near the screen centre, so that a panel reopening at a stale place still
// lands on the screen.
void Fallback(int* x, int* y)
{
    HScreen* s = HImage.screen;
    // On a 1920 x 1080 screen this gives (860, 440); without a screen both values are -100.
    Put(x, (s ? s->width : 0) / 2 - 100);
    Put(y, (s ? s->height : 0) / 2 - 100);
}

} // namespace

int AIGetReqPosEx(HReq* req, int* x, int* y, int outer)
{
    if (!IsValidReq(req)) {
        Fallback(x, y);
        return 0;
    }
    Put(x, outer ? req->left : req->left + req->innerLeft);
    Put(y, outer ? req->top : req->top + req->innerTop);
    return 1;
}

int AIGetReqPos(HReq* req, int* x, int* y)
{
    return AIGetReqPosEx(req, x, y, 0);
}

int AIGetReqSize(HReq* req, int* w, int* h)
{
    if (!IsValidReq(req))
        return 0;
    Put(w, req->innerWidth);
    Put(h, req->innerHeight);
    return 1;
}

int AIGetReqNormalPos(HReq* req, int* x, int* y)
{
    if (!IsValidReq(req)) {
        Fallback(x, y);
        return 0;
    }
    if (!req->maximized)
        return AIGetReqPos(req, x, y);
    Put(x, req->normalLeft);
    Put(y, req->normalTop);
    return 1;
}

int AIGetReqNormalSize(HReq* req, int* w, int* h)
{
    if (!IsValidReq(req))
        return 0;
    if (!req->maximized)
        return AIGetReqSize(req, w, h);
    Put(w, req->normalWidth);
    Put(h, req->normalHeight);
    return 1;
}

int AIIsMaximized(HReq* req)
{
    return req ? req->maximized : 0;
}

int AIMoveReq(HReq* req, int x, int y, int free)
{
    if (!IsValidReq(req))
        return 0;
    HMoveReqEx(req, x - req->innerLeft, y - req->innerTop, free);
    // Built after the move from the requester's own fields, so the message reports the place
    // really reached, not the one asked for.
    AIReqMoveMsg moved{req->left + req->innerLeft, req->top + req->innerTop, 1, nullptr, 0, 0};
    AISendMessage(req, kAIMsgMoved, &moved);
    return 1;
}

int AIResizeReq(HReq* req, int x, int y, int w, int h)
{
    if (!IsValidReq(req))
        return 0;
    // During a maximize or restore question the count is above 0, and the size is then applied
    // directly below; otherwise the request would start another question from inside the first.
    if (req->maximized && req->maximizeQuestions == 0) {
        req->normalLeft = x;
        req->normalTop = y;
        req->normalWidth = w;
        req->normalHeight = h;
        RestoreMaximizedReq(req);
        return 1;
    }
    // With an outer width of 208 around a content width of 200, a request for 300 becomes an outer
    // width of 308.
    const int borderW = req->width - req->innerWidth, borderH = req->height - req->innerHeight;
    return ResizeHReq(req, x - req->innerLeft, y - req->innerTop, w + borderW, h + borderH);
}

void AIReqToFront(HReq* req, int flash)
{
    if (IsValidReq(req))
        HWindowToFrontEx(req, flash);
}

void AIReqToBack(HReq* req)
{
    if (IsValidReq(req))
        HWindowToBack(req);
}

void AIChangeReqDepthPriority(HReq* req, int priority)
{
    if (IsValidReq(req))
        HWindowPriority(req, priority);
}
