#include "requester/gerelockwindow.h"

#include "app/himage.h"
#include "requester/hreq.h"
#include "requester/reqlist.h"
#include "requester/waitmove.h"

// One pass: the requester captures the pointer while input is taken.
int GereLockWindow(HReq* req)
{
    if (!IsValidReq(req))
        return 0;
    int reqId = req->id;
    HReq* previous = HImage.lockReq;
    HImage.lockReq = req;
    WaitMove(10);
    if (IsValidReq(req, reqId) && HImage.lockReq == req)
        HImage.lockReq = previous;
    return 0;
}
