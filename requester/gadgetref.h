// A gadget kept across a call out (a message, a hook, a nested loop) that may
// close its requester or rebuild its gadgets: found again afterwards by its
// unique id (a system gadget, one of the requester's own, by its id; a panel's
// gadget may have a negative id too).
#pragma once

struct HMenu;
struct HReq;

class cGadgetRef {
public:
    cGadgetRef(HReq* req, HMenu* g);
    // The gadget now, or null when it or its requester is gone; without a
    // requester the gadget itself.
    HMenu* Get() const;
    // Whether the requester still exists.
    bool ReqValid() const;

private:
    HReq* mReq;
    int mReqId;
    HMenu* mGadget;
    int mId;
    int mUniqueId;
    bool mSystem;
};
