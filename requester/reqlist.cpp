#include "requester/reqlist.h"

#include "requester/allochreq.h"
#include "requester/depthshow.h"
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

void CloseAllRequesters()
{
    while (sgReqList.Count() > 0) {
        HReq* req = static_cast<HReq*>(sgReqList[0]);
        int const id = req->id;
        if (req->closeFunction)
            req->closeFunction(req);
        // A close function that left its requester in the list must not keep
        // the loop going.
        if (IsValidReq(req, id)) {
            HReqOff(req);
            FreeHReq(req);
        }
    }
}
