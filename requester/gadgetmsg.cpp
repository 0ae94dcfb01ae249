/*
 * Reads the global pointer, button and qualifier state and packs it into requester coordinates and
 * message records.
 */
#include "requester/gadgetmsg.h"

#include "project/himage.h"
#include "platform/pointerstate.h"
#include "requester/hreq.h"

int PointerInReq(HReq* req, int* x, int* y)
{
    *x = ReelX - req->left;
    *y = ReelY - req->top;
    // Without a coordinates function the plain offset stays and the answer is 0.
    return req->coordinatesFunction ? req->coordinatesFunction(req, ReelX, ReelY, x, y) : 0;
}

int PointerQualifiers()
{
    return (alt ? 4 : 0) + (ctrl ? 2 : 0) + (shift ? 1 : 0);
}

int PointerButtons()
{
    return (BoutonG ? 1 : 0) + (BoutonD ? 2 : 0);
}

AIGadgetMsg PointerMsg(HReq* req, int ox, int oy, int buttons)
{
    AIGadgetMsg m{};
    int x = 0, y = 0;
    PointerInReq(req, &x, &y);
    // ReelFX is 16.16 fixed point: 6586368 with ReelX 100 adds 0.5.
    m.x = x - ox + (ReelFX - (std::int32_t(ReelX) << 16)) / 65536.0;
    m.y = y - oy + (ReelFY - (std::int32_t(ReelY) << 16)) / 65536.0;
    m.buttons = buttons;
    m.device = &HImage.device;
    m.qualifiers = PointerQualifiers();
    return m;
}
