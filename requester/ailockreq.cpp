#include "requester/ailockreq.h"

#include "platform/quitflag.h"
#include "requester/gerelockwindow.h"
#include "requester/hreq.h"
#include "requester/reqlist.h"

int AILockReq(HReq* req)
{
    if (!IsValidReq(req))
        return 0;
    int reqId = req->id;
    req->modal = 1;
    while (IsValidReq(req, reqId) && req->modal && !NeedConfirmQuit())
        GereLockWindow(req);
    return IsValidReq(req, reqId) ? 1 : 0;
}

int AIUnlockReq(HReq* req)
{
    if (IsValidReq(req))
        req->modal = 0;
    return 1;
}
