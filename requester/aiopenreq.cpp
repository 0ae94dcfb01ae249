/*
 * Builds a panel in a fixed order: system gadgets, requester, callbacks, inner area, position,
 * opened message, and only then the showing. Callers give the content area, and the frame for the
 * flags is added around it. The message function can close the requester while it opens, so the
 * pointer is checked again by id before it is used further.
 */
#include "requester/aiopenreq.h"

#include "core/limits.h"
#include "requester/aiclosereq.h"
#include "requester/aimessage.h"
#include "requester/allochreq.h"
#include "requester/depthshow.h"
#include "requester/hmenu.h"
#include "requester/hmovereq.h"
#include "requester/hreq.h"
#include "requester/menualloc.h"
#include "requester/menulookup.h"
#include "requester/openedpanels.h"
#include "requester/reqlist.h"
#include "requester/reqplace.h"
#include "requester/reqrefresh.h"
#include "requester/reqslots.h"
#include "requester/reqstoredplace.h"

#include <cstdlib>

cPlaceRect AIOpenPlace(int w, int h, int x, int y, unsigned long flags)
{
    // Applied to the content's top, before the frame is taken off and before any placement flag
    // replaces the position.
    if (!(flags & kOpenNoTitle) && y < 5)
        y = 5;
    cReqFrame const frame = AIReqFrame(flags);
    int const outerW = w + frame.left + frame.right, outerH = h + frame.top + frame.bottom;
    // The point given is the content's corner, and the outer corner lies up and left of it: with x
    // = 100 and a left frame of 4, px is 96.
    int px = x - frame.left, py = y - frame.top;
    // The first flag that matches wins: cascade, then pointer, then default position.
    if (flags & kOpenCascade)
        AIGetCascadePos(&px, &py, outerW, outerH);
    else if (flags & kOpenUnderPointer)
        AIReqPointerPos(&px, &py, outerW, outerH);
    else if (flags & kOpenDefaultPos)
        AIReqDefaultPos(&px, &py, outerW, outerH);
    HReachableCorner(&px, &py, outerW, outerH);
    return cPlaceRect{px, py, outerW, outerH};
}

HReq* AIOpenReqEx(int w, int h, int x, int y, unsigned long flags, char const* title,
                  int (*msgfn)(HReq*, int, void*), int extra, int priority)
{
    // Beyond any screen, and past what the frame can be added to.
    if (w < 0 || h < 0 || w > nLimits::kPanelSide || h > nLimits::kPanelSide)
        return nullptr;
    // Title, close and depth gadgets are present unless a flag refuses them; the others appear
    // only when a flag asks for them.
    bool hasTitle = !(flags & kOpenNoTitle);
    bool hasClose = !(flags & kOpenNoClose);
    bool hasDepth = !(flags & kOpenNoDepth);
    unsigned long mask = 0;
    if (hasTitle)
        mask |= kSysMaskTitle;
    if (hasClose)
        mask |= kSysMaskClose;
    if (hasDepth)
        mask |= kSysMaskDepth;
    if (flags & kOpenMaximizeGadget)
        mask |= kSysMaskMaximize;
    if (flags & kOpenRestoreGadget)
        mask |= kSysMaskRestore;
    if (flags & kOpenTitlePopup)
        mask |= kSysMaskTitlePopup;
    if (flags & kOpenResizable)
        mask |= kSysMaskResize;

    HMenu* sysMenus = AllocSysMenu(mask);
    if (!sysMenus)
        return nullptr;
    if (hasTitle && title) {
        // The lookup relies on kSysMaskTitle having been set in the mask above.
        HMenu* bar = ChercheMenu(sysMenus, kSysTitle);
        bar->label = CopyMenuText(title);
        bar->labelFlags |= kLabelReqCentred;
    }

    cReqFrame const frame = AIReqFrame(flags);
    int outerW = w + frame.left + frame.right;
    int outerH = h + frame.top + frame.bottom;
    std::uint32_t reqFlags = 0;
    if (flags & kOpenFront)
        reqFlags |= kReqFront;
    else if (flags & kOpenBack)
        reqFlags |= kReqBack;
    if (flags & kOpenBorderless)
        reqFlags |= kReqNoTitle | kReqBorderless;
    // Overrides whatever priority the caller passed.
    if (flags & kOpenBack)
        priority = kBackPriority;

    HReq* req = AllocHReqMenuFlagPriority(outerW, outerH, sysMenus, int(reqFlags), priority);
    if (!req) {
        // No requester took the gadgets over, so they are still ours to free.
        FreeSysMenu(sysMenus);
        return nullptr;
    }
    req->priority = priority;
    req->messageFunction = msgfn;
    req->gadgetFunction = TravailMultiAIReq;
    req->userCloseFunction = UserCloseMultiAIReq;
    req->closeFunction = CloseMultiAIReq;
    req->moveFunction = MoveMultiAIReq;
    req->depthFunction = DepthMultiAIReq;
    req->scanKeyFunction = FoncScanKey;
    if (flags & kOpenResizable)
        req->resizeFunction = FoncResizeAIReq;
    req->innerWidth = w;
    req->innerHeight = h;
    req->innerLeft = frame.left;
    req->innerTop = frame.top;

    // Placed only after both allocations succeeded, so a failed open uses up no cascade step. The
    // move comes before the opened message, so the panel already has its position when it is told.
    cPlaceRect const place = AIOpenPlace(w, h, x, y, flags);
    HMoveReq(req, place.x, place.y);

    // Kept because a freed requester's address may be taken by a new one; the pointer alone could
    // not tell them apart.
    int reqId = req->id;
    if (!(extra & kOpenExtraNoOpenMsg)) {
        AISendMessage(req, kAIMsgOpened, nullptr);
        if (!IsValidReq(req, reqId))
            return nullptr;
    }
    if ((flags & kOpenRefreshLocked) || (extra & kOpenExtraRefreshLocked))
        AILockReqRefresh(req);
    if (flags & kOpenMaximized) {
        AIMaximizeReq(req);
        if (!IsValidReq(req, reqId))
            return nullptr;
    }
    if (flags & kOpenShowAlone)
        HReqOnEx(req, 1);
    else
        HReqOn(req);
    AINotePanelOpened(req);
    return req;
}

HReq* AIOpenReq(int w, int h, int x, int y, unsigned long flags, char const* title,
                int (*msgfn)(HReq*, int, void*))
{
    return AIOpenReqEx(w, h, x, y, flags, title, msgfn, 0, 0);
}
