#include "requester/reqbroadcast.h"

#include "core/array.h"
#include "requester/aimessage.h"
#include "requester/hreq.h"
#include "requester/reqlist.h"
#include "requester/reqprojectchange.h"

#include <utility>
#include <vector>

void ReqProjectChange()
{
    // A handler may close or open requesters while the message goes round:
    // each one listed now is checked again before it is told.
    std::vector<std::pair<HReq*, int>> list;
    for (int i = 0; i < sgReqList.Count(); ++i) {
        HReq* req = static_cast<HReq*>(sgReqList[i]);
        list.emplace_back(req, req->id);
    }
    for (auto const& [req, id] : list)
        if (IsValidReq(req, id))
            AISendMessage(req, kAIMsgProjectChanged, nullptr);
}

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
