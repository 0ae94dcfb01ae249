/*
 * Passes messages to a requester's message function and stores that function and the caller's
 * pointer. The sending calls and AIChangeReqFonc use req without a test, so they need a valid
 * requester; the user data calls check it themselves.
 */
#include "requester/aimessage.h"

#include "platform/quitflag.h"
#include "requester/aiclosereq.h"
#include "requester/hreq.h"
#include "requester/reqlist.h"

int AISendMessage(HReq* req, int msg, void* data)
{
    if (!req->messageFunction)
        return 0;
    return req->messageFunction(req, msg, data);
}

int AISendMsgOpen(HReq* req)
{
    AISendMessage(req, kAIMsgOpened, nullptr);
    return 1;
}

int AISendMsgClose(HReq* req)
{
    AIReqCloseMsg close = MakeCloseMsg(req);
    // The panel is asked even while quitting; Final only overrides its refusal. Closing is left to
    // the caller.
    return (AISendMessage(req, kAIMsgAskClose, &close) != 0 || Final) ? 1 : 0;
}

int AIChangeReqFonc(HReq* req, int (*msgfn)(HReq*, int, void*))
{
    req->messageFunction = msgfn;
    return 1;
}

int AIPutUserData(HReq* req, void* data)
{
    if (!IsValidReq(req))
        return 0;
    req->userData = data;
    return 1;
}

void* AIGetUserData(HReq* req)
{
    return IsValidReq(req) ? req->userData : nullptr;
}
