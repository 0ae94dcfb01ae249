/*
 * Delivers pointer and tick events by calling gadgetFunction without a gadget, the kind telling
 * which event it is. The setters only change bits in grab, and these are read at delivery, so a
 * change made by one handler already counts for the requesters after it in the same walk.
 */
#include "requester/reqgrab.h"

#include "core/clock.h"
#include "platform/intuimessage.h"
#include "platform/waketime.h"
#include "requester/hreq.h"
#include "requester/reqlist.h"

#include <utility>
#include <vector>

namespace {

// The live requesters with their ids in creation order, so that a slot that
// frees requesters leaves no stale pointer behind.
std::vector<std::pair<HReq*, int>> Snapshot()
{
    std::vector<std::pair<HReq*, int>> out;
    for (int i = 0; i < sgReqList.Count(); ++i) {
        HReq* r = static_cast<HReq*>(sgReqList[i]);
        out.emplace_back(r, r->id);
    }
    return out;
}

void Grab(HReq* req, std::uint32_t bits, int kind)
{
    if (req) {
        if ((req->grab & bits) && req->gadgetFunction)
            req->gadgetFunction(req, nullptr, kind);
        return;
    }
    for (auto [r, id] : Snapshot())
        if (IsValidReq(r, id) && (r->grab & bits) && r->gadgetFunction)
            r->gadgetFunction(r, nullptr, kind);
}

} // namespace

void GereReqGrabCoords(HReq* req)
{
    Grab(req, kGrabCoords, 7);
}

void GereReqGrabTicks(HReq* req)
{
    constexpr std::uint32_t kTicks = kGrabTicks | kGrabTicksNoWait;
    if (req) {
        if (req->grab & kTicks)
            SendTick(req);
        return;
    }
    for (auto [r, id] : Snapshot())
        if (IsValidReq(r, id) && (r->grab & kTicks))
            SendTick(r);
}

void SendTick(HReq* req)
{
    if (!req || !req->gadgetFunction)
        return;
    int const id = req->id;
    // Cleared before the handler runs, so that a value above 0 afterwards was set during this
    // tick.
    req->tickDue = 0;
    req->gadgetFunction(req, nullptr, 6);
    // The handler may have freed the requester or given up its ticks; no wake-up is asked for
    // then.
    if (!IsValidReq(req, id) || !(req->grab & (kGrabTicks | kGrabTicksNoWait)))
        return;
    // Without a time asked: at once for the no-wait bit, else after a brief wait.
    double const now = nOS::CurrentTime();
    // At 10.0 seconds, a tickDue of 12.5 asks for 12.5, even with the no-wait bit; without one it
    // is 10.0 with that bit, else 10.0 + kBriefWait.
    WakeAt(req->tickDue > 0 ? req->tickDue : (req->grab & kGrabTicksNoWait) ? now : now + kBriefWait);
}

void AISetTickDue(HReq* req, double time)
{
    // SendTick takes 0 or a negative time as none given.
    if (req)
        req->tickDue = time;
}

int AISetGrabCoords(HReq* req, int on)
{
    if (req) {
        if (on)
            req->grab |= kGrabCoords;
        else
            req->grab &= ~std::uint32_t(kGrabCoords);
    }
    return 1;
}

int AISetGrabTicks(HReq* req, int mode)
{
    if (!req)
        return 1;
    // Both bits are cleared first, so the mode replaces the earlier one; mode 3 sets both.
    req->grab &= ~std::uint32_t(kGrabTicks | kGrabTicksNoWait);
    if (mode & 1)
        req->grab |= kGrabTicks;
    if (mode & 2)
        req->grab |= kGrabTicksNoWait;
    return 1;
}
