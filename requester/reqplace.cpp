/*
 * Works out where requesters go: centred, cascaded, at the pointer, above the panels along the
 * bottom, or filling the free area that CalcDockingZone reports. AIHoldAboveBottomPanels and
 * AIMaximizeReq also move or resize the requester; the latter stores the normal rectangle that
 * RestoreMaximizedReq reads later. Both note the requester's id first and check it after calls
 * that may free the requester.
 */
#include "requester/reqplace.h"

#include "platform/pointerstate.h"
#include "platform/screen.h"
#include "project/himage.h"
#include "requester/aimessage.h"
#include "requester/depthshow.h"
#include "requester/hmenu.h"
#include "requester/hreq.h"
#include "requester/maxireq.h"
#include "requester/menulookup.h"
#include "requester/ownplace.h"
#include "requester/reqdock.h"
#include "requester/reqlist.h"
#include "requester/reqpos.h"
#include "requester/reqresize.h"

#include <algorithm>

namespace {

int sgCascadeX = 100, sgCascadeY = 100;

void ScreenSize(int* w, int* h, int* vw, int* vh)
{
    HScreen* s = HImage.screen;
    *w = s ? s->width : 0;
    *h = s ? s->height : 0;
    *vw = s ? s->mainWidth : 0;
    *vh = s ? s->mainHeight : 0;
}

} // namespace

// A hosted requester's position counts from its host gadget, so the offsets are subtracted up the
// chain to the outermost host. At left 5 in a gadget at 20 of a host at 100, screen x 130 gives 5.
int ReqCoordinates(HReq* req, int sx, int sy, int* x, int* y)
{
    int lx = sx - req->left, ly = sy - req->top;
    for (HReq* r = req; r->hostMenu && r->hostReq; r = r->hostReq) {
        lx -= r->hostMenu->left + r->hostReq->left;
        ly -= r->hostMenu->top + r->hostReq->top;
    }
    *x = lx;
    *y = ly;
    return lx >= 0 && lx < req->width && ly >= 0 && ly < req->height;
}

HMenu* ReqFindMenu(HReq* req, int x, int y)
{
    return TrouveMenuReq(x, y, req);
}

// Centres in the smaller of screen and main size. A window too big for it stays near the top-left
// corner: 1200 wide in 1000 gives -100, raised to -4.
void AIReqDefaultPos(int* x, int* y, int w, int h)
{
    int sw, sh, vw, vh;
    ScreenSize(&sw, &sh, &vw, &vh);
    int W = std::min(sw, vw), H = std::min(sh, vh);
    *x = std::max((W - w) / 2, -4);
    *y = std::max((H - h) / 2, 4);
}

void AIGetCascadePos(int* x, int* y, int, int)
{
    int sw, sh, vw, vh;
    ScreenSize(&sw, &sh, &vw, &vh);
    int left = 0, top = 0, width = sw, height = sh;
    CalcDockingZone(&left, &top, &width, &height);
    // The first run ends on y, which reaches 225 after 25 calls; later runs start at 190, 70 and
    // end on x, which reaches 305 after 23.
    if (sgCascadeX > 300 || sgCascadeY > 220) {
        sgCascadeX = 190;
        sgCascadeY = 70;
    }
    *x = left + sgCascadeX;
    *y = top + sgCascadeY;
    sgCascadeX += 5;
    sgCascadeY += 5;
}

void AIReqPointerPos(int* x, int* y, int w, int h)
{
    int sw, sh, vw, vh;
    ScreenSize(&sw, &sh, &vw, &vh);
    int ml = 0, mt = 0, mw = sw, mh = sh;
    FindBestScreenPos(ReelX, ReelY, &ml, &mt, &mw, &mh);
    // Centred on the pointer, with the top 10 pixels above it. The right and bottom limits are
    // applied first and the left and top ones last, so a window larger than the area keeps its
    // top-left corner inside.
    int px = ReelX - w / 2, py = ReelY - 10;
    if (px + w > ml + mw)
        px = ml + mw - w;
    if (py + h > mt + mh)
        py = mt + mh - h;
    *x = std::max(px, ml);
    *y = std::max(py, mt);
}

namespace {

// How far above the free area's lower edge the lower edge of a panel along the
// bottom may lie.
constexpr int kBottomSlack = 16;

} // namespace

bool AIAlongTheBottom(HReq const* req)
{
    // Display windows are no panels.
    if (!req || !req->shown || IsDockedReq(req) || req->maximized || (req->maximizeState & kMaxiMaximizable))
        return false;
    int left = 0, top = 0, width = 0, height = 0;
    CalcDockingZone(&left, &top, &width, &height);
    if (req->width < req->height)
        return false;
    // Down to the lower edge; or raised off it by the user but still across
    // most of the free area, its lower edge in the area's lowest quarter.
    long long const above = (long long)top + height - (req->top + req->height);
    // In a free area 1600 by 900, a panel 1200 wide passes with its lower edge 200 above the
    // bottom (800 <= 900); one 1100 wide passes only up to 16 above.
    return above <= kBottomSlack || (4LL * req->width >= 3LL * width && 4LL * above <= height);
}

int AIEndAboveBottomPanels(HReq const* req, int x, int y, int w, int h)
{
    int bottom = y + h;
    for (int i = 0; i < sgReqList.Count(); ++i) {
        HReq const* p = static_cast<HReq const*>(sgReqList[i]);
        if (p && p != req && p->left < x + w && x < p->left + p->width && p->top < y + h && AIAlongTheBottom(p))
            bottom = std::min(bottom, int(p->top));
    }
    return bottom;
}

void AIHoldAboveBottomPanels(HReq* req)
{
    if (!IsValidReq(req) || !req->shown || IsDockedReq(req) || req->maximized || AIAlongTheBottom(req))
        return;
    int const bottom = AIEndAboveBottomPanels(req, req->left, req->top, req->width, req->height);
    if (bottom >= req->top + req->height)
        return;
    int zx = 0, zy = 0, zw = 0, zh = 0;
    CalcDockingZone(&zx, &zy, &zw, &zh);
    int const reqId = req->id;
    // A fit to the screen: the panel's own place and size stay what it was restored at.
    cFitToScreen fit;
    // Moving up comes first and stops at the free area's top. With bottom 700 and zy 0, a panel
    // 500 high at 300 goes to 200; one 800 high stops at 0 and still has to lose 100 of its
    // height.
    int const y = std::max(zy, std::min(int(req->top), bottom - req->height));
    if (y != req->top)
        AIMoveReq(req, req->left + req->innerLeft, y + req->innerTop, 0);
    if (!IsValidReq(req, reqId))
        return;
    if (req->top + req->height > bottom && (req->flags & kReqResizable) && req->resizeFunction) {
        // As a drag of the lower border up to the bottom panel's top: the panel
        // says how short it may be.
        int x = req->left, top = req->top, w = req->width;
        int h = std::max(std::max(0, int(req->minHeight)), bottom - top);
        HReq* const r = req->resizeFunction(req, &x, &top, &w, &h, kResizeBottom + 1);
        if (!r || !IsValidReq(req, reqId))
            return;
        if (h != req->height)
            req->resizeFunction(req, &x, &top, &w, &h, 0);
        if (!IsValidReq(req, reqId))
            return;
    }
    // Asked again, as the rectangle may have changed. A panel that could be neither moved nor
    // shortened enough goes in front instead.
    if (req->top + req->height > AIEndAboveBottomPanels(req, req->left, req->top, req->width, req->height))
        AIReqToFront(req, 0);
}

void ResetCascadePos()
{
    sgCascadeX = 100;
    sgCascadeY = 100;
}

int AIMaximizeReq(HReq* req)
{
    if (!IsValidReq(req))
        return 0;
    int reqId = req->id;
    ++req->maximizeQuestions;
    int ok = AISendMessage(req, kAIMsgAskMaximize, nullptr);
    if (!IsValidReq(req, reqId))
        return 0;
    --req->maximizeQuestions;
    if (!ok)
        return 0;
    // Leaves before the normal rectangle is stored, which would otherwise be overwritten with the
    // maximized one.
    if (req->maximized)
        return 1;
    int sw, sh, vw, vh;
    ScreenSize(&sw, &sh, &vw, &vh);
    int left = 0, top = 0, width = sw, height = sh;
    CalcDockingZone(&left, &top, &width, &height);
    // One pixel over on each side: 0, 0, 1600 by 900 becomes -1, -1, 1602 by 902.
    left -= 1;
    top -= 1;
    width += 2;
    height += 2;
    req->maximized = 1;
    req->normalLeft = req->left + req->innerLeft;
    req->normalTop = req->top + req->innerTop;
    req->normalWidth = req->innerWidth;
    req->normalHeight = req->innerHeight;
    AIReqRectMsg rect{left + req->innerLeft, top + req->innerTop,
                      std::max(1, width - (req->width - req->innerWidth)),
                      std::max(1, height - (req->height - req->innerHeight)), 0, 0};
    if (HMenu* m = ChercheMenu(req->sysMenus, kSysMaximize))
        m->id = kSysRestore;
    ++req->maximizeQuestions;
    HWindowToFrontEx(req, 0);
    if (IsValidReq(req, reqId))
        AISendMessage(req, kAIMsgTakeRect, &rect);
    if (IsValidReq(req, reqId))
        --req->maximizeQuestions;
    return 1;
}
