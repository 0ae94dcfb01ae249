// Opening a tool panel in the small-header layout shared by the fill, cut,
// pan, wrap, position and select tools.
//
// Stand-in: until the tool settings panel exists, the panel opens as a plain
// requester 185 wide titled with text 24000, at the default place.
#pragma once

#include "core/localstring.h"
#include "requester/aiopenreq.h"
#include "requester/reqplace.h"

struct HReq;

inline HReq* AIOpenToolFillReq(int height, int (*fonc)(HReq*, int, void*))
{
    int x = -1, y = -1;
    AIReqDefaultPos(&x, &y, 185, height);
    return AIOpenReq(185, height, x, y, 0, GetLocalString(24000), fonc);
}
