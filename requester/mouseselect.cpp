/*
 * Answers with a pointer shape by falling through three levels: the gadget under the point, the
 * resize border, then the requester.
 */
#include "requester/mouseselect.h"

#include "requester/hmenu.h"
#include "requester/hreq.h"
#include "requester/reqplace.h"

int MouseReqSelect(HReq* req, int x, int y)
{
    if (!req)
        return 0;
    // A gadget whose shape is -1 has no say, and the search goes on to the border.
    if (HMenu* g = ReqFindMenu(req, x, y))
        if (g->mouseShape != -1)
            return g->mouseShape;
    if (req->flags & kReqResizable) {
        const int W = req->width, H = req->height;
        auto in = [](int v, int lo, int hi) { return lo <= v && v <= hi; };
        // Each corner is an L of two strips and is tested before the edges, because the edge zones
        // overlap it: the point (2, 3) gives 11 here, though the left edge would answer 8.
        if ((in(x, 0, 4) && in(y, 0, 10)) || (in(x, 5, 9) && in(y, 0, 4)))
            return 11;
        if ((in(x, W - 10, W) && in(y, 0, 5)) || (in(x, W - 5, W) && in(y, 0, 9)))
            return 10;
        if ((in(x, W - 10, W) && in(y, H - 5, H)) || (in(x, W - 5, W) && in(y, H - 10, H)))
            return 11;
        if (in(x, 0, 4) && in(y, 0, H - 10))
            return 8;
        if ((in(x, 0, 4) && in(y, H - 9, H)) || (in(x, 5, 9) && in(y, H - 5, H)))
            return 10;
        if (in(x, W - 5, W) && in(y, 0, H))
            return 8;
        if (in(x, 0, W) && (in(y, 0, 4) || in(y, H - 5, H)))
            return 9;
    }
    return req->mouseShape;
}
