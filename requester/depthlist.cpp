/*
 * Keeps requesters in one doubly linked list whose ends are HImage.firstReq and HImage.lastReq.
 * AddList and AddListBack pick a neighbour by priority and leave the linking to LinkInFrontOf,
 * which relies on the lock its caller took.
 */
#include "requester/depthlist.h"

#include "project/himage.h"
#include "requester/hreq.h"
#include "requester/reqlock.h"

namespace {

// Links req directly in front of (toward the front of) at; at null: at the back.
void LinkInFrontOf(HReq* req, HReq* at)
{
    if (!at) {
        req->prev = nullptr;
        req->next = HImage.firstReq;
        if (HImage.firstReq)
            HImage.firstReq->prev = req;
        else
            HImage.lastReq = req;
        HImage.firstReq = req;
        return;
    }
    req->prev = at;
    req->next = at->next;
    if (at->next)
        at->next->prev = req;
    else
        HImage.lastReq = req;
    at->next = req;
}

} // namespace

void AddList(HReq* req)
{
    cReqLockGuard lock;
    HReq* r = HImage.lastReq;
    // Passes requesters of smaller priority and stops at an equal one: adding 0 to 5, 0, -1 (back
    // to front) gives 5, 0, new 0, -1.
    while (r && r->priority < req->priority)
        r = r->prev;
    LinkInFrontOf(req, r);
}

void AddListBack(HReq* req)
{
    cReqLockGuard lock;
    HReq* r = HImage.firstReq;
    while (r && r->priority > req->priority)
        r = r->next;
    // In front of the last requester of a larger priority, behind r.
    LinkInFrontOf(req, r ? r->prev : HImage.lastReq);
}

void RemList(HReq* req)
{
    cReqLockGuard lock;
    // Membership is tested by walking the list, since the links of a requester outside it say
    // nothing about its neighbours.
    HReq* r = HImage.firstReq;
    while (r && r != req)
        r = r->next;
    if (!r)
        return;
    if (req->prev)
        req->prev->next = req->next;
    else
        HImage.firstReq = req->next;
    if (req->next)
        req->next->prev = req->prev;
    else
        HImage.lastReq = req->prev;
}

std::vector<std::pair<HReq*, int>> ReqDepthOrder(bool frontFirst)
{
    std::vector<std::pair<HReq*, int>> out;
    if (frontFirst) {
        for (HReq* r = HImage.lastReq; r; r = r->prev)
            out.emplace_back(r, r->id);
    } else {
        for (HReq* r = HImage.firstReq; r; r = r->next)
            out.emplace_back(r, r->id);
    }
    return out;
}
