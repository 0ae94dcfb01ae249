/*
 * Passes video, gamma and key events on to the requesters: a message for video, a retrace of the
 * matching gadgets for gamma, a call of the scan-key slot for keys. Each pointer is checked
 * together with its id right before use, since an address alone could belong to a newer requester.
 */
#include "requester/reqbroadcast.h"

#include "project/himage.h"
#include "core/array.h"
#include "core/wstring.h"
#include "requester/aimessage.h"
#include "requester/drawhmenu.h"
#include "requester/hmenu.h"
#include "requester/depthlist.h"
#include "requester/hreq.h"
#include "requester/menulookup.h"
#include "requester/reqlist.h"

#include <utility>
#include <vector>

void AllReqLockRefresh()
{
    // No handler runs in this loop, so it walks the live list directly.
    for (int i = 0; i < sgReqList.Count(); ++i)
        ++static_cast<HReq*>(sgReqList[i])->refreshLocks;
}

void HReq::MouseButtonDown(int, int)
{
    if (gadgetFunction)
        gadgetFunction(this, nullptr, 17);
}

int cb_video_change(HReq* req, void* record)
{
    if (record)
        AISendMessage(req, kAIMsgVideoChanged, record);
    else
        AISendMessage(req, kAIMsgVideoPaused, nullptr);
    return 0;
}

int AIVideoChange(int device, int input, int mode)
{
    // The record lives on this function's stack; a handler that needs the values later must copy
    // them.
    AIVideoMsg record{device, input, mode};
    void* data = device == 65535 ? nullptr : &record;
    for (auto [r, id] : ReqDepthOrder(false))
        if (IsValidReq(r, id))
            cb_video_change(r, data);
    return 0;
}

int cb_gamma_change_button(HReq* req, int id)
{
    HMenu* g = ChercheBoutonReq(req, id);
    if (g && (g->kind & kMenuDisplayLut))
        TraceReqHMenuScreen(g, req);
    return 0;
}

namespace {

int GammaButton(HReq* req, int id, void*)
{
    return cb_gamma_change_button(req, id);
}

} // namespace

int cb_gamma_change_req(HReq* req, void*)
{
    EnumButtonReq(req, GammaButton, nullptr);
    return 0;
}

int AIGammaChanged()
{
    for (auto [r, id] : ReqDepthOrder(false))
        if (IsValidReq(r, id))
            cb_gamma_change_req(r, nullptr);
    return 0;
}

int GereDefaultKeyMapCode(int code, char const* keyName, int qualifiers, int)
{
    // A null key name reaches the handlers as an empty string. Their results are not looked at, so
    // no handler can keep the key from those behind it.
    const cWString name(keyName ? keyName : "", cWString::eDefault);
    for (auto [r, id] : ReqDepthOrder(true))
        if (IsValidReq(r, id) && r->scanKeyFunction)
            r->scanKeyFunction(name, nullptr, r, code, qualifiers);
    return 0;
}
