#include "requester/reqslots.h"

#include "app/himage.h"
#include "app/messagemouse.h"
#include "app/pointerstate.h"
#include "core/wstring.h"
#include "requester/aimessage.h"
#include "requester/depthshow.h"
#include "requester/hreq.h"


namespace {

// Messages 210 and 211: the pointer relative to the content area.
void SendGrab(HReq* req, int msg)
{
    AIGadgetMsg data{};
    data.x = double(ReelX - req->left - req->innerLeft);
    data.y = double(ReelY - req->top - req->innerTop);
    data.buttons = BoutonG + 2 * BoutonD;
    data.device = &HImage.device;
    data.qualifiers = QualifierWord();
    AISendMessage(req, msg, &data);
}

} // namespace

int TravailMultiAIReq(HReq* req, HMenu*, int kind)
{
    if (kind == 7)
        SendGrab(req, kAIMsgGrabCoords);
    else if (kind == 6)
        SendGrab(req, kAIMsgGrabTicks);
    else if (kind == 17)
        AISendMessage(req, kAIMsgButtonDown, nullptr);
    else if (kind == 12)
        AISendMessage(req, kAIMsgProjectChanged, nullptr);
    return 1;
}

HReq* MoveMultiAIReq(HReq* req, int*, int*)
{
    return req;
}

int DepthMultiAIReq(HReq* req)
{
    if (AISendMessage(req, kAIMsgAskDepth, req))
        DepthWindow(req);
    return 1;
}

HReq* FoncResizeAIReq(HReq* req, int*, int*, int*, int*, int)
{
    return req;
}

int FoncScanKey(const cWString& keys, HMenu*, HReq* req, int code, int qualifiers)
{
    AIKeyMsg msg{keys, qualifiers, code};
    AISendMessage(req, kAIMsgKey, &msg);
    return 1;
}
