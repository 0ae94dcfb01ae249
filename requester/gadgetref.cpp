/*
 * Remembers ids beside the pointers, so that Get can look the gadget up afresh instead of
 * following a stale pointer.
 */
#include "requester/gadgetref.h"

#include "requester/hmenu.h"
#include "requester/hreq.h"
#include "requester/menulookup.h"
#include "requester/reqlist.h"

cGadgetRef::cGadgetRef(HReq* req, HMenu* g)
    : mReq(req), mReqId(req ? req->id : 0), mGadget(g), mId(g ? g->id : 0), mUniqueId(g ? g->uniqueId : 0),
      mSystem(req && g && g->id < 0 && ChercheMenu(req->sysMenus, g->id) == g)
{
}

bool cGadgetRef::ReqValid() const
{
    // The id tells the remembered requester from a later one at the same address.
    return mReq && IsValidReq(mReq, mReqId);
}

HMenu* cGadgetRef::Get() const
{
    if (!mReq)
        return mGadget;
    if (!mGadget || !IsValidReq(mReq, mReqId))
        return nullptr;
    if (mSystem)
        return ChercheMenu(mReq->sysMenus, mId);
    return ReqFindUniqueID(mReq, mUniqueId);
}
