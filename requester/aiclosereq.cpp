#include "requester/aiclosereq.h"

#include "platform/quitflag.h"
#include "requester/allochreq.h"
#include "requester/depthshow.h"
#include "requester/hreq.h"
#include "requester/menualloc.h"
#include "requester/ownplace.h"
#include "requester/reqlist.h"

AIReqCloseMsg MakeCloseMsg(const HReq* req)
{
    // Its own place and size, not where it was fitted to the screen: what the panel keeps.
    int x = 0, y = 0, w = 0, h = 0;
    AIGetReqOwnRect(req, &x, &y, &w, &h);
    return AIReqCloseMsg{x, y, w, h, Final};
}

int AICloseReq(HReq* req)
{
    if (!IsValidReq(req) || !req->closeFunction)
        return 0;
    return req->closeFunction(req);
}

int CloseMultiAIReq(HReq* req)
{
    if (!IsValidReq(req) || req->closing)
        return 0;
    int reqId = req->id;
    req->closing = 1;
    AIReqCloseMsg close = MakeCloseMsg(req);
    int answer = AISendMessage(req, kAIMsgAskClose, &close);
    // The message function may have closed the requester, and a new one may
    // have taken its address: only the same requester goes on.
    if (!IsValidReq(req, reqId))
        return 0;
    if (answer == 0 && !Final) {
        req->closing = 0;
        return 0;
    }
    HMenu* sysMenus = req->sysMenus;
    req->sysMenus = nullptr;
    HReqOff(req);
    FreeHReq(req);
    FreeSysMenu(sysMenus);
    return 1;
}

int UserCloseMultiAIReq(HReq* req)
{
    if (!IsValidReq(req) || req->closing)
        return 0;
    int reqId = req->id;
    AIReqCloseMsg close = MakeCloseMsg(req);
    int answer = AISendMessage(req, kAIMsgAskUserClose, &close);
    if (!IsValidReq(req, reqId))
        return 1; // closed by its own message function
    if (answer == 0 && !Final)
        return 0;
    return CloseMultiAIReq(req);
}
