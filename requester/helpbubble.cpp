#include "requester/helpbubble.h"

#include "requester/allochreq.h"

HReq* sgBubble = nullptr;
int sgBubble_x = 0, sgBubble_y = 0;

namespace {
int sgBulleMode = 2;
}

int GetBulleMode()
{
    return sgBulleMode;
}

int ChangeBulleMode(int mode)
{
    int old = sgBulleMode;
    if (mode >= 0 && mode <= 2)
        sgBulleMode = mode;
    return old;
}

void CloseBubble()
{
    if (!sgBubble)
        return;
    HReq* bubble = sgBubble;
    sgBubble = nullptr;
    FreeHReq(bubble);
}
