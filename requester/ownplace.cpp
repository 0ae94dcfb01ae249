/*
 * Remembers the place a requester had of its own while the program fits it elsewhere. A change
 * made while a cFitToScreen object lives saves the old rectangle once and leaves it alone; a
 * change made without one becomes the new own place. Code that moves or sizes a requester calls
 * ReqPlaceWillChange before and ReqPlaceChanged after, and the put-back functions return it to the
 * saved rectangle.
 */
#include "requester/ownplace.h"

#include "requester/aimessage.h"
#include "requester/hreq.h"
#include "requester/reqlist.h"
#include "requester/reqpos.h"

#include <vector>

namespace {

// A count rather than a flag, so that fits may nest; the state ends with the outermost object.
int sgFitting = 0;

void Current(HReq const* req, int* x, int* y, int* w, int* h)
{
    *x = req->left + req->innerLeft;
    *y = req->top + req->innerTop;
    *w = req->innerWidth;
    *h = req->innerHeight;
}

} // namespace

cFitToScreen::cFitToScreen()
{
    ++sgFitting;
}

cFitToScreen::~cFitToScreen()
{
    --sgFitting;
}

void ReqPlaceWillChange(HReq* req)
{
    // Only the first fit saves the place. A second one would otherwise store the fitted rectangle
    // as the own one.
    if (!req || sgFitting == 0 || req->ownPlaced)
        return;
    Current(req, &req->ownLeft, &req->ownTop, &req->ownWidth, &req->ownHeight);
    req->ownPlaced = 1;
}

void ReqPlaceChanged(HReq* req, bool sized)
{
    if (!req || sgFitting > 0 || !req->ownPlaced)
        return;
    int x = 0, y = 0, w = 0, h = 0;
    Current(req, &x, &y, &w, &h);
    req->ownLeft = x;
    req->ownTop = y;
    // After a mere move the own size is kept: a panel of 400 x 300 fitted to 400 x 200 and then
    // dragged takes the new position but still wants its height of 300.
    if (sized) {
        req->ownWidth = w;
        req->ownHeight = h;
    }
    // With the own size reached again, the current rectangle is the own place and the note can go.
    if (req->ownWidth == w && req->ownHeight == h)
        req->ownPlaced = 0;
}

void AIGetReqOwnRect(HReq const* req, int* x, int* y, int* w, int* h)
{
    if (!req->ownPlaced) {
        Current(req, x, y, w, h);
        return;
    }
    *x = req->ownLeft;
    *y = req->ownTop;
    *w = req->ownWidth;
    *h = req->ownHeight;
}

void AISetReqOwnRect(HReq* req, int x, int y, int w, int h)
{
    if (!req)
        return;
    req->ownLeft = x;
    req->ownTop = y;
    req->ownWidth = w;
    req->ownHeight = h;
    // Set first because AIReqFitted answers false without it; the next line drops the note again
    // if the requester already stands there.
    req->ownPlaced = 1;
    req->ownPlaced = AIReqFitted(req) ? 1 : 0;
}

bool AIReqFitted(HReq const* req)
{
    if (!req || !req->ownPlaced)
        return false;
    int x = 0, y = 0, w = 0, h = 0;
    Current(req, &x, &y, &w, &h);
    return x != req->ownLeft || y != req->ownTop || w != req->ownWidth || h != req->ownHeight;
}

void AIShowReqAt(HReq* r, int x, int y, int w, int h)
{
    if (!r)
        return;
    int const id = r->id;
    // Lives until the function returns, so all the moves below count as fitting and leave the own
    // place untouched.
    cFitToScreen fit;
    // Moved first; a panel that the move fitted again (one kept off the layer
    // panel) then takes the size; one that ignores that is moved once more.
    auto misplaced = [r, x, y] { return r->left + r->innerLeft != x || r->top + r->innerTop != y; };
    if (misplaced())
        AIMoveReq(r, x, y, 1);
    // Moving may close the requester, so the id taken at the start is checked before it is read
    // again.
    if (IsValidReq(r, id) && (r->innerWidth != w || r->innerHeight != h)) {
        AIReqRectMsg rect{x, y, w, h, 0, 0};
        AISendMessage(r, kAIMsgTakeRect, &rect);
    }
    if (IsValidReq(r, id) && misplaced())
        AIMoveReq(r, x, y, 1);
}

void AIPutBackOwnPlace(HReq* r)
{
    if (r && AIReqFitted(r))
        AIShowReqAt(r, r->ownLeft, r->ownTop, r->ownWidth, r->ownHeight);
}

void AIPutBackOwnPlaces()
{
    // The candidates are gathered first, because putting one back may change the requester list or
    // close another.
    std::vector<std::pair<HReq*, int>> fitted;
    for (int i = 0; i < sgReqList.Count(); ++i)
        if (HReq* r = static_cast<HReq*>(sgReqList[i]);
            r && !r->maximized && !r->hostMenu && !r->storesOwnPlace && AIReqFitted(r))
            fitted.emplace_back(r, r->id);
    for (auto const& [r, id] : fitted)
        if (IsValidReq(r, id))
            AIPutBackOwnPlace(r);
}
