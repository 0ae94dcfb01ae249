#include "requester/reqrefresh.h"

#include "project/himage.h"
#include "raster/blockcopy.h"
#include "requester/hmenu.h"
#include "requester/hreq.h"
#include "requester/screenclip.h"

#include <algorithm>

void HReq::SetLockRefresh(int x0, int y0, int x1, int y1)
{
    if (refreshPending) {
        pendingLeft = std::min(pendingLeft, x0);
        pendingTop = std::min(pendingTop, y0);
        pendingRight = std::max(pendingRight, x1);
        pendingBottom = std::max(pendingBottom, y1);
    } else {
        pendingLeft = x0;
        pendingTop = y0;
        pendingRight = x1;
        pendingBottom = y1;
        refreshPending = 1;
    }
}

void ReqRefresh(HReq* req, int x, int y, int w, int h)
{
    if (req->refreshLocks > 0) {
        req->SetLockRefresh(x, y, x + w - 1, y + h - 1);
        return;
    }
    if (!req->shown)
        return;
    if (!req->hostMenu) {
        HClipWinScreen(req, x, y, HImage.screen, w, h);
        return;
    }
    HReq* host = req->hostReq;
    HMenu* g = req->hostMenu;
    int dx = x + req->left + g->left, dy = y + req->top + g->top;
    HClipRectBlock(req->image, x, y, host->image, dx, dy, w, h, g->left, g->top, g->right + 1, g->bottom + 1);
    int x0 = std::max(dx, int(g->left)), y0 = std::max(dy, int(g->top));
    int x1 = std::min(dx + w, g->right + 1), y1 = std::min(dy + h, g->bottom + 1);
    if (x1 <= x0 || y1 <= y0)
        return;
    if (host->refreshFunction)
        host->refreshFunction(host, x0, y0, x1 - x0, y1 - y0);
}

int AILockReqRefresh(HReq* req)
{
    if (!req)
        return 0;
    return ++req->refreshLocks;
}

int AIUnlockReqRefresh(HReq* req)
{
    if (!req || req->refreshLocks <= 0)
        return 0;
    if (--req->refreshLocks == 0 && req->refreshPending) {
        req->refreshPending = 0;
        if (req->refreshFunction)
            req->refreshFunction(req, req->pendingLeft, req->pendingTop, req->pendingRight - req->pendingLeft + 1,
                                 req->pendingBottom - req->pendingTop + 1);
    }
    return req->refreshLocks;
}

void AfficheMenu(HReq* req, HMenu* menu)
{
    if (!req || !menu || !req->shown || !req->refreshFunction)
        return;
    req->refreshFunction(req, menu->left, menu->top, menu->right - menu->left + 1, menu->bottom - menu->top + 1);
}
