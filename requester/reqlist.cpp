#include "requester/reqlist.h"

#include "requester/hreq.h"

cVoidArrayPtr sgReqList;

bool IsValidReq(const HReq* req)
{
    return req && sgReqList.Position(req) >= 0;
}

bool IsValidReq(const HReq* req, int reqId)
{
    return IsValidReq(req) && req->id == reqId;
}
