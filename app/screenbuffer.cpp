#include "app/screenbuffer.h"

#include "core/array.h"
#include "platform/screen.h"
#include "project/displayhardware.h"
#include "project/himage.h"
#include "project/multiproject.h"
#include "requester/drawhmenu.h"
#include "requester/fixmaximize.h"
#include "requester/helpbubble.h"
#include "requester/hmovereq.h"
#include "requester/hreq.h"
#include "requester/ownplace.h"
#include "requester/reqdock.h"
#include "requester/reqlist.h"

unsigned char sgNeedRebuildSreenBuffer = 0;

void InvalidScreenBuffer()
{
    sgNeedRebuildSreenBuffer = 1;
}

void RebuildInvalidScreenBuffer()
{
    if (!sgNeedRebuildSreenBuffer)
        return;
    for (int i = 0; i < cMultiProject::ProjectCount(); ++i)
        MultiProject_MultiDisplayHardwareChange(cMultiProject::Project(i));
    sgNeedRebuildSreenBuffer = 0;
}

int RefaitVelmoraScreenBuffer()
{
    // A help bubble belongs to where the pointer rested in the old window.
    CloseBubble();
    if (HScreen* screen = HImage.screen) {
        ResizeReqDocking();
        ReDrawAll();
        // The corners kept inside are fits: the requesters' own places stay.
        cFitToScreen fit;
        for (int i = 0; i < sgReqList.Count(); ++i) {
            HReq* req = static_cast<HReq*>(sgReqList[i]);
            if (AIFixMaximizeReq(req))
                continue;
            int x = req->left, y = req->top;
            if (x > screen->width - 30)
                x = screen->width - 30;
            if (y > screen->height - 20)
                y = screen->height - 20;
            if (x != req->left || y != req->top)
                HMoveReq(req, x, y);
        }
    }
    RebuildInvalidScreenBuffer();
    return 1;
}
