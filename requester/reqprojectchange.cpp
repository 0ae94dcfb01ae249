#include "requester/reqprojectchange.h"

#include "platform/quitflag.h"
#include "project/himage.h"
#include "requester/aimessage.h"
#include "requester/hreq.h"
#include "requester/reqlist.h"

#include <utility>
#include <vector>

namespace {

constexpr int kMsgProjectActivated = 126;

// The requesters of the depth order with their ids, so that a requester freed
// by an earlier one's answer is skipped.
std::vector<std::pair<HReq*, int>> DepthOrder(bool frontFirst)
{
    std::vector<std::pair<HReq*, int>> out;
    if (frontFirst) {
        for (HReq* r = HImage.lastReq; r; r = r->prev)
            out.emplace_back(r, r->id);
    } else {
        for (HReq* r = HImage.firstReq; r; r = r->next)
            out.emplace_back(r, r->id);
    }
    return out;
}

} // namespace

void ReqProjectChange()
{
    if (Final)
        return;
    for (auto [r, id] : DepthOrder(true))
        if (IsValidReq(r, id) && r->gadgetFunction)
            r->gadgetFunction(r, nullptr, 12);
}

void AIActivateProject()
{
    for (auto [r, id] : DepthOrder(false))
        if (IsValidReq(r, id))
            AISendMessage(r, kMsgProjectActivated, nullptr);
}
