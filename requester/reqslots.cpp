#include "requester/reqslots.h"

#include "core/wstring.h"
#include "requester/aimessage.h"
#include "requester/depthshow.h"
#include "requester/hreq.h"


int TravailMultiAIReq(HReq* req, HMenu*, int kind)
{
    if (kind == 17)
        AISendMessage(req, kAIMsgButtonDown, nullptr);
    else if (kind == 12)
        AISendMessage(req, kAIMsgProjectChanged, nullptr);
    return 1;
}

HReq* MoveMultiAIReq(HReq* req, int*, int*)
{
    return req;
}

int DepthMultiAIReq(HReq* req)
{
    if (AISendMessage(req, kAIMsgAskDepth, req))
        DepthWindow(req);
    return 1;
}

HReq* FoncResizeAIReq(HReq* req, int*, int*, int*, int*, int)
{
    return req;
}

int FoncScanKey(const cWString& keys, HMenu*, HReq* req, int code, int qualifiers)
{
    AIKeyMsg msg{keys, qualifiers, code};
    AISendMessage(req, kAIMsgKey, &msg);
    return 1;
}
