// What a docked panel does when its dock is laid out again: it takes the inner
// rectangle it is given, keeping its borders.
#pragma once

#include "requester/aimessage.h"
#include "requester/hreq.h"

inline void FitDockedPanel(HReq* req, AIReqRectMsg const* rect)
{
    int borderW = req->width - req->innerWidth, borderH = req->height - req->innerHeight;
    req->left = rect->x - req->innerLeft;
    req->top = rect->y - req->innerTop;
    req->innerWidth = rect->w;
    req->innerHeight = rect->h;
    req->width = rect->w + borderW;
    req->height = rect->h + borderH;
    req->right = req->left + req->width;
    req->bottom = req->top + req->height;
}
