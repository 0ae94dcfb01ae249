#include "requester/maxireq.h"

#include "project/himage.h"
#include "platform/mousechange.h"
#include "requester/aimessage.h"
#include "requester/aiopenreq.h"
#include "requester/displaylock.h"
#include "requester/hmovereq.h"
#include "requester/hreq.h"
#include "requester/reqdock.h"
#include "requester/reqlist.h"
#include "requester/reqpos.h"
#include "requester/reqrefresh.h"
#include "requester/toolkithooks.h"

#include <vector>

namespace {

int LockMaximize = 0;

constexpr int kMaxiDockOrder = 393216;

bool Maximizable(HReq const* r)
{
    return (r->maximizeState & kMaxiMaximizable) != 0;
}

template <class Test>
HReq* FrontMost(Test test)
{
    for (HReq* r = HImage.lastReq; r; r = r->prev)
        if (test(r))
            return r;
    return nullptr;
}

template <class Test>
HReq* BackMost(Test test)
{
    for (HReq* r = HImage.firstReq; r; r = r->next)
        if (test(r))
            return r;
    return nullptr;
}

bool Shown(HReq const* r)
{
    return Maximizable(r) && (r->maximizeState & (kMaxiFloating | kMaxiMaximized));
}

bool Parked(HReq const* r)
{
    return Maximizable(r) && (r->maximizeState & (kMaxiMaximized | kMaxiGhost));
}

// 112, and the requester (when it still exists) is no longer shown.
void Hide(HReq* r)
{
    int const id = r->id;
    AISendMessage(r, kAIMsgMaxiHidden, nullptr);
    if (IsValidReq(r, id))
        r->maximizeState &= ~(kMaxiFloating | kMaxiMaximized);
}

void Send(HReq* r, int message)
{
    ++LockMaximize;
    AISendMessage(r, message, nullptr);
    --LockMaximize;
}

} // namespace

int MaximizeLockCount()
{
    return LockMaximize;
}

HReq* AIOpenMaxiReq(int w, int h, int x, int y, unsigned long flags, char* title, int (*msgfn)(HReq*, int, void*))
{
    HReq* r = nullptr;
    if (HImage.maximizeMode == 0) {
        r = AIOpenReqEx(w, h, x, y, flags, title, msgfn, kOpenExtraNoOpenMsg, nToolkit::PanelToFront() ? 1000 : 0);
        if (!r)
            return nullptr;
        r->maximizeState = kMaxiMaximizable | kMaxiFloating;
    } else if (HImage.maximizeMode == 1) {
        ++HImage.displayLock;
        ++LockMaximize;
        if (HReq* front = FrontMost(Shown))
            Hide(front);
        HideAllMaximizableReq(nullptr);
        --LockMaximize;
        --HImage.displayLock;
        r = AllocDockReqEx(kMaxiDockOrder, kDockFill, 50, 50, msgfn, kOpenExtraNoOpenMsg);
        if (!r)
            return nullptr;
        r->maximizeState = kMaxiMaximizable | kMaxiMaximized;
    } else {
        return nullptr;
    }
    int const id = r->id;
    AISendMsgOpen(r);
    return IsValidReq(r, id) ? r : nullptr;
}

bool AIMaxiReqOpensFloating()
{
    return HImage.maximizeMode == 0;
}

HReq* AIOpenMaxiGhostReq(char* title, int (*msgfn)(HReq*, int, void*))
{
    HReq* r = AIOpenReqEx(10, 10, -1000, -1000, kOpenShowAlone, title, msgfn, kOpenExtraNoOpenMsg, 100000);
    if (!r)
        return nullptr;
    HMoveReqEx(r, -1000, -1000, 1);
    r->maximizeState = kMaxiMaximizable | kMaxiGhost;
    int const id = r->id;
    AISendMsgOpen(r);
    return IsValidReq(r, id) ? r : nullptr;
}

int AIGetMaxiReqMode(HReq* req)
{
    if (!req || !Maximizable(req))
        return 1;
    if (req->maximizeState & kMaxiGhost)
        return 0;
    if (req->maximizeState & kMaxiFloating)
        return 1;
    if (req->maximizeState & kMaxiMaximized)
        return 2;
    return 1;
}

void AIMaxiReqToFront(HReq* req, int flash)
{
    if (!req || !IsValidReq(req) || LockMaximize > 0)
        return;
    if (HImage.maximizeMode && Maximizable(req) && !(req->maximizeState & kMaxiMaximized))
        AISendMessage(req, kAIMsgMaxiRaised, nullptr);
    else
        AIReqToFront(req, flash);
}

void ShowAllMaximizableReq()
{
    // Each requester is asked once, whether it leaves the layout or not.
    std::vector<int> asked;
    auto fresh = [&](HReq* r) {
        for (int id : asked)
            if (id == r->id)
                return false;
        return Parked(r);
    };
    while (HReq* r = FrontMost(fresh)) {
        asked.push_back(r->id);
        Send(r, kAIMsgMaxiShown);
    }
}

void HideAllMaximizableReq(HReq* except)
{
    while (HReq* r = FrontMost([except](HReq* q) { return q != except && Shown(q); }))
        Hide(r);
}

void ChangeMaxiReqMode(int mode, HReq* req)
{
    if ((mode != 0 && mode != 1) || HImage.maximizeMode == mode)
        return;
    int const reqId = req ? req->id : 0;
    auto given = [&] { return req && IsValidReq(req, reqId); };
    int const shape = MouseChange(2);
    LockDisplayOnFast();
    HImage.maximizeMode = mode;
    if (mode == 0) {
        ++LockMaximize;
        if (HReq* r = FrontMost(Parked))
            AISendMessage(r, kAIMsgMaxiShown, nullptr);
        ShowAllMaximizableReq();
        --LockMaximize;
        if (given())
            AIReqToFront(req, 0);
    } else {
        ++LockMaximize;
        if (HReq* r = FrontMost([&](HReq* q) { return q != req && Shown(q); }))
            Hide(r);
        HideAllMaximizableReq(given() ? req : nullptr);
        --LockMaximize;
        if (given()) {
            AISendMessage(req, kAIMsgMaxiRaised, nullptr);
        } else if (HReq* r = BackMost(Maximizable)) {
            Send(r, kAIMsgMaxiRaised);
        }
    }
    LockDisplayOff();
    MouseChange(shape);
}

void MaximizeReqRemove(HReq* req)
{
    if (!req || !HImage.maximizeMode || LockMaximize > 0)
        return;
    if (!(req->maximizeState & (kMaxiMaximizable | kMaxiMaximized)))
        return;
    if (HReq* r = BackMost([req](HReq* q) { return q != req && Maximizable(q); }))
        AISendMessage(r, kAIMsgMaxiRaised, nullptr);
}
