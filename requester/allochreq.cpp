/*
 * Builds requester records and takes them apart again. A record is completed first, with its
 * hooks, geometry and background, and then entered under the requester lock into sgReqList and,
 * except for the bare kind from FastAllocHReq, the depth order. Both kinds draw their ids from one
 * counter. FreeHReq reverses this: it hides the requester, clears the pointers that HImage and a
 * host gadget hold to it, and frees the record last.
 */
#include "requester/allochreq.h"

#include "core/array.h"
#include "platform/screen.h"
#include "project/himage.h"
#include "raster/prefaultblock.h"
#include "raster/rgbablock.h"
#include "requester/aiguicolor.h"
#include "requester/depthlist.h"
#include "requester/depthshow.h"
#include "requester/drawhmenu.h"
#include "requester/hmenu.h"
#include "requester/hreq.h"
#include "requester/menualloc.h"
#include "requester/organizesysmenu.h"
#include "requester/reqdock.h"
#include "requester/reqlist.h"
#include "requester/reqlock.h"
#include "requester/reqplace.h"
#include "requester/reqrefresh.h"

#include <algorithm>
#include <new>

namespace {

int sgCurrentReqID = 1;

// Room 1000 and size 600 give 200. A size up to 9 larger than the room still gets half the
// difference, -9 / 2 = -4 in integer division; a larger one stays at -4, so its left or top edge
// remains near the screen's edge.
int CentreOn(int room, int size)
{
    return room - size >= -9 ? (room - size) / 2 : -4;
}

// Ends the editing of the open text field, telling its requester with input 0.
void CloseOpenTextField()
{
    HMenu* menu = HImage.activeMenu;
    HReq* req = HImage.activeReq;
    if (!menu || !req)
        return;
    if (menu->text)
        menu->text->cursor = -1;
    // The globals are cleared before the drawing and the report, so neither finds the field still
    // open, and a field that gadgetFunction opens is not wiped afterwards.
    HImage.activeMenu = nullptr;
    HImage.activeReq = nullptr;
    DrawMenu(req, menu);
    AfficheMenu(req, menu);
    if (req->gadgetFunction)
        req->gadgetFunction(req, menu, 0);
}

} // namespace

HReq* AllocHReqPriority(int width, int height, int flags, int priority)
{
    HReq* req = new (std::nothrow) HReq();
    if (!req)
        return nullptr;
    req->menus = new (std::nothrow) cVoidArrayPtr();
    req->image = AllocBlock(width, height);
    // The background is drawn over all of it below.
    PrefaultBlock(req->image);
    // Either allocation may have failed; delete accepts null, so one branch frees whatever was
    // obtained.
    if (!req->menus || !req->image) {
        delete req->image;
        delete req->menus;
        delete req;
        return nullptr;
    }
    req->refreshFunction = ReqRefresh;
    req->coordinatesFunction = ReqCoordinates;
    req->findMenuFunction = ReqFindMenu;
    req->priority = priority;
    req->width = width;
    req->height = height;
    req->background = AIGUIColor()->mReqBackground;

    int W = 0, H = 0;
    if (HScreen* s = HImage.screen) {
        W = std::min(s->width, s->mainWidth);
        H = std::min(s->height, s->mainHeight);
    }
    // Without a screen W and H are 0, so a requester larger than 9 each way lands at -4, -4.
    req->left = CentreOn(W, width);
    req->top = CentreOn(H, height);
    req->right = req->left + width;
    req->bottom = req->top + height;

    req->flags = std::uint32_t(flags);
    if (!(flags & kReqKeepTextField))
        CloseOpenTextField();

    req->innerWidth = width - 8;
    req->innerHeight = height - 8;
    req->innerLeft = 4;
    req->innerTop = 4;
    req->RedrawBG();
    req->id = sgCurrentReqID++;

    cReqLockGuard lock;
    AddList(req);
    HImage.currentReq = req;
    sgReqList.Append(req);
    return req;
}

HReq* FastAllocHReq(int w, int h)
{
    HReq* req = new (std::nothrow) HReq();
    if (!req)
        return nullptr;
    req->menus = new (std::nothrow) cVoidArrayPtr();
    req->image = AllocBlock(w, h);
    if (!req->menus || !req->image) {
        delete req->image;
        delete req->menus;
        delete req;
        return nullptr;
    }
    req->refreshFunction = ReqRefresh;
    req->coordinatesFunction = ReqCoordinates;
    req->findMenuFunction = ReqFindMenu;
    req->width = w;
    req->height = h;
    req->background = AIGUIColor()->mReqBackground;
    // For w = 100 the outer edges are -1 and 99, and the inner area is 98 wide starting at 1.
    req->left = -1;
    req->top = -1;
    req->right = w - 1;
    req->bottom = h - 1;
    req->innerWidth = w - 2;
    req->innerHeight = h - 2;
    req->innerLeft = 1;
    req->innerTop = 1;
    req->flags = kReqNoOutline;
    req->RedrawBG();
    req->shown = 1;
    req->id = sgCurrentReqID++;
    cReqLockGuard lock;
    sgReqList.Append(req);
    return req;
}

HReq* AllocHReqMenuFlagPriority(int width, int height, HMenu* sysMenus, int flags, int priority)
{
    HReq* req = AllocHReqPriority(width, height, flags, priority);
    if (!req)
        return nullptr;
    req->sysMenus = sysMenus;
    OrganizeSysMenu(req);
    TraceReqMenuList(req);
    return req;
}

int FreeHReq(HReq* req)
{
    if (!IsValidReq(req))
        return 0;
    // Hiding comes first, while the gadgets, the image and the list links are still there to work
    // with.
    if (req->shown)
        HReqOff(req);
    FreeUserButtons(req);
    if (HImage.activeReq == req) {
        HImage.activeReq = nullptr;
        HImage.activeMenu = nullptr;
    }
    if (HImage.lockReq == req)
        HImage.lockReq = nullptr;
    {
        cReqLockGuard lock;
        RemList(req);
        // Read after RemList, so that firstReq comes from the order without this requester.
        if (HImage.currentReq == req)
            HImage.currentReq = HImage.firstReq;
    }
    RemoveReqDock(req);
    delete req->menus;
    req->menus = nullptr;
    FreeSysMenu(req->sysMenus);
    req->sysMenus = nullptr;
    // The gadget this requester was docked in would otherwise keep a pointer to the freed record.
    if (req->hostMenu)
        req->hostMenu->dockedReq = nullptr;
    delete req->image;
    {
        cReqLockGuard lock;
        sgReqList.RemoveFirst(req);
    }
    delete req;
    return 1;
}
