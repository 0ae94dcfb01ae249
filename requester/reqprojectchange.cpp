/*
 * Broadcasts project changes to the requesters, walking a list of requester and id pairs in depth
 * order.
 */
#include "requester/reqprojectchange.h"

#include "platform/quitflag.h"
#include "project/himage.h"
#include "requester/aimessage.h"
#include "requester/depthlist.h"
#include "requester/hreq.h"
#include "requester/reqlist.h"

#include <utility>
#include <vector>

namespace {

constexpr int kMsgProjectActivated = 126;

} // namespace

void ReqProjectChange()
{
    if (Final)
        return;
    // A handler may close other requesters, so each one is checked against its id just before its
    // turn.
    for (auto [r, id] : ReqDepthOrder(true))
        if (IsValidReq(r, id) && r->gadgetFunction)
            r->gadgetFunction(r, nullptr, 12);
}

void AIActivateProject()
{
    for (auto [r, id] : ReqDepthOrder(false))
        if (IsValidReq(r, id))
            AISendMessage(r, kMsgProjectActivated, nullptr);
}
