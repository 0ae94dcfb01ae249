#include "requester/reqbroadcast.h"

#include "core/array.h"
#include "requester/aimessage.h"
#include "requester/hreq.h"
#include "requester/reqlist.h"

void AllReqLockRefresh()
{
    for (int i = 0; i < sgReqList.Count(); ++i)
        ++static_cast<HReq*>(sgReqList[i])->refreshLocks;
}

void HReq::MouseButtonDown(int x, int y)
{
    (void)x, (void)y;
    AISendMessage(this, kAIMsgButtonDown, nullptr);
}
