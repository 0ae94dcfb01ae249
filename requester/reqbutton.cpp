/*
 * Embeds one requester in a gadget of another and ties their lifetimes together. AIAddReqButton
 * links them both ways, dockedReq on the gadget and hostMenu with hostReq on the requester, and
 * fills the slots of both. Drawing copies the embedded image into the host's image, and freeing
 * the gadget cuts the links before it closes the requester.
 */
#include "requester/reqbutton.h"

#include "raster/rectblend.h"
#include "raster/blockcopy.h"
#include "raster/rectfill.h"
#include "raster/rgbablock.h"
#include "requester/aiaddbutton.h"
#include "requester/aiclosereq.h"
#include "requester/allochreq.h"
#include "requester/drawhmenu.h"
#include "requester/hmenu.h"
#include "requester/hreq.h"
#include "requester/menualloc.h"
#include "requester/reqlist.h"
#include "requester/reqslots.h"

#include <algorithm>

HReq* AIAddReqButton(HReq* req, int id, int x, int y, int w, int h, int (*msgfn)(HReq*, int, void*))
{
    HMenu* g = AddTypeButton(req, id, x, y, w, h, nullptr, kMenuFlat | kMenuQuiet);
    if (!g)
        return nullptr;
    g->type = kButtonTypeReq;
    HReq* inner = FastAllocHReq(w + 2, h + 2);
    if (!inner) {
        // The gadget was already added to the host, so it is taken out again; its free function is
        // not set yet at this point.
        RemoveReqButton(req, id);
        return nullptr;
    }
    HRectBlock(inner->image, 0, 0, inner->width - 1, inner->height - 1, req->background);
    g->dockedReq = inner;
    inner->hostMenu = g;
    inner->hostReq = req;
    inner->messageFunction = msgfn;
    inner->gadgetFunction = TravailMultiAIReq;
    inner->userCloseFunction = UserCloseMultiAIReq;
    inner->closeFunction = CloseMultiAIReq;
    inner->moveFunction = MoveMultiAIReq;
    inner->depthFunction = DepthMultiAIReq;
    inner->scanKeyFunction = FoncScanKey;
    g->drawFunction = ReqButtonDraw;
    // The free function gets the gadget itself as its data and finds the embedded requester
    // through it.
    g->freeData = g;
    g->freeFunction = ReqButtonFreeData;
    TraceReqHMenuScreen(g, req);
    return inner;
}

int ReqButtonDraw(HReq* host, HMenu* g)
{
    if (!host || !g || !host->image)
        return 0;
    // Both corners are inclusive. A gadget from 10 to 109 in a host with innerLeft 4 and
    // innerWidth 80 is drawn from 10 to min(109, 83) = 83.
    const int x0 = std::max(int(g->left), host->innerLeft), y0 = std::max(int(g->top), host->innerTop);
    const int x1 = std::min(int(g->right), host->innerLeft + host->innerWidth - 1);
    const int y1 = std::min(int(g->bottom), host->innerTop + host->innerHeight - 1);
    if (x1 < x0 || y1 < y0)
        return 1;
    HRectBlock(host->image, x0, y0, x1, y1, host->MenuColor(g));
    if (HReq* inner = g->dockedReq; inner && inner->image)
        HClipRectBlock(inner->image, 0, 0, host->image, g->left + inner->left, g->top + inner->top,
                       inner->image->width, inner->image->height, x0, y0, x1 + 1, y1 + 1);
    // A selected gadget without a selected image shows its normal one. The picture is centred in
    // the visible part: 20 pixels wide between 10 and 109, it starts at 10 + (99 - 20 + 1) / 2 =
    // 50.
    RGBABlock* pic = (g->kind & kMenuSelected) && g->selectedImage ? g->selectedImage : g->image;
    if (pic)
        HClipRectBlendBlock(pic, 0, 0, host->image, x0 + (x1 - x0 - pic->width + 1) / 2 + g->imageDx,
                            y0 + (y1 - y0 - pic->height + 1) / 2 + g->imageDy, pic->width, pic->height, x0, y0,
                            x1, y1);
    return 1;
}

void ReqButtonFreeData(void* data)
{
    HMenu* g = static_cast<HMenu*>(data);
    if (!g)
        return;
    HReq* inner = g->dockedReq;
    // Forgotten before the close function runs, so that another call for this gadget finds nothing
    // left to close.
    g->dockedReq = nullptr;
    if (!inner || !IsValidReq(inner))
        return;
    // Its gadget is going away: the requester leaves it without drawing into it.
    inner->hostMenu = nullptr;
    inner->hostReq = nullptr;
    inner->shown = 0;
    // Read now because the close function may free the requester.
    int const innerId = inner->id;
    if (inner->closeFunction)
        inner->closeFunction(inner);
    // A panel that refused cannot stay without its gadget.
    if (IsValidReq(inner, innerId))
        FreeHReq(inner);
}
