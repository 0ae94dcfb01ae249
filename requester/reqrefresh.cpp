/*
 * Carries finished pixels from a requester's image to the screen, or into the image of the host
 * when the requester is embedded in a gadget. Drawing code changes the image first and then calls
 * the refresh function with the touched rectangle. While the refresh lock is held, such rectangles
 * are merged into one pending rectangle, which is shown when the last lock goes. An embedded
 * requester passes its refresh on to its host, so a change travels outwards from host to host
 * until it reaches the screen.
 */
#include "requester/reqrefresh.h"

#include "core/wstring.h"
#include "platform/textdrawing.h"
#include "project/himage.h"
#include "project/projectdisplay.h"
#include "raster/rectblend.h"
#include "requester/screenclip.h"
#include "raster/blockcopy.h"
#include "raster/invert.h"
#include "raster/rectfill.h"
#include "raster/rgbablock.h"
#include "requester/gadgetdraw.h"
#include "requester/hmenu.h"
#include "requester/hreq.h"
#include "requester/menulookup.h"
#include "requester/screenclip.h"

#include <algorithm>

// Grows the pending rectangle to the bounding box of all rectangles so far; both corners are
// inclusive. (10, 10)-(19, 19) followed by (30, 5)-(39, 14) gives (10, 5)-(39, 19).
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

namespace {

// The picture a gadget shows over its body: the selected image while
// selected, when it has one, else its image.
RGBABlock* ShownImage(const HMenu* g)
{
    if ((g->kind & kMenuSelected) && g->selectedImage)
        return g->selectedImage;
    return g->image;
}

} // namespace

void ReqRefresh(HReq* req, int x, int y, int w, int h)
{
    if (req->refreshLocks > 0) {
        // The lock is tested before the shown flag, so a requester still hidden while it is built
        // collects its rectangles too.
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
    if (!host || !host->image || !req->image)
        return;
    // For an embedded requester left and top count from the host gadget's corner, so adding both
    // gives a point in the host's image.
    int dx = x + req->left + g->left, dy = y + req->top + g->top;
    HClipRectBlock(req->image, x, y, host->image, dx, dy, w, h, g->left, g->top, g->right + 1, g->bottom + 1);
    int x0 = std::max(dx, int(g->left)), y0 = std::max(dy, int(g->top));
    int x1 = std::min(dx + w, g->right + 1), y1 = std::min(dy + h, g->bottom + 1);
    if (x1 <= x0 || y1 <= y0)
        return;
    // The copy above has overwritten the gadget's picture, so the part of it inside the clipped
    // rectangle is blended on again. It is centred: a 16 wide picture in a gadget from 10 to 29
    // starts at 10 + (29 - 10 - 16 + 1) / 2 = 12.
    if (RGBABlock* pic = ShownImage(g))
        HClipRectBlendBlock(pic, 0, 0, host->image, g->left + (g->right - g->left - pic->width + 1) / 2 + g->imageDx,
                            g->top + (g->bottom - g->top - pic->height + 1) / 2 + g->imageDy, pic->width,
                            pic->height, x0, y0, x1 - 1, y1 - 1);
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
        // Cleared before the call, so that a lock taken inside the refresh function starts a new
        // rectangle.
        req->refreshPending = 0;
        // The pending corners are inclusive, hence the + 1: columns 10 to 39 are 30 wide.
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
    const int l = menu->left, t = menu->top, r = menu->right, b = menu->bottom;
    req->refreshFunction(req, l, t, r - l + 1, b - t + 1);
    const std::uint32_t f = menu->labelFlags;
    // A label inside the gadget was shown with its rectangle; only one reaching outside needs the
    // second refresh.
    if (!menu->label || !*menu->label || !(f & (kLabelLeftOut | kLabelRightOut | kLabelAbove | kLabelBelow)))
        return;
    const int tw = StringLength(cWString(menu->label, cWString::eDefault));
    int x0, x1, y0, y1;
    if (f & kLabelLeftOut)
        x0 = l - tw - 4, x1 = l;
    else if (f & kLabelLeftIn)
        x0 = l + 4, x1 = l + tw + 12;
    else if (f & kLabelRightOut)
        x0 = r, x1 = r + tw + 4;
    else if (f & kLabelRightIn)
        x0 = r - tw - 4, x1 = r;
    else
        x0 = (l + r) / 2 - tw / 2 - 2, x1 = (l + r) / 2 + tw / 2 + 2;
    if (f & kLabelAbove)
        y0 = t - 15, y1 = t;
    else if (f & kLabelBelow)
        y0 = b, y1 = b + 20;
    else
        y0 = t, y1 = b;
    x0 += menu->labelDx;
    x1 += menu->labelDx;
    y0 += menu->labelDy;
    y1 += menu->labelDy;
    req->refreshFunction(req, x0, y0, x1 - x0 + 1, y1 - y0 + 1);
}

void NotReqHMenu(HMenu* g, HReq* req)
{
    if (!g || !req || !req->image || (g->kind & (kMenuQuiet | kMenuTextBody)))
        return;
    HNotBlock(req->image, g->left + 1, g->top + 1, g->right, g->bottom);
    // Inverting the inner part back leaves a ring one pixel wide at the left and top and two
    // pixels wide at the right and bottom.
    HNotBlock(req->image, g->left + 2, g->top + 2, g->right - 2, g->bottom - 2);
    AfficheMenu(req, g);
}

int AIRefreshButtonImage(HReq* req, int id, int x, int y, int w, int h)
{
    if (!req || w < 1 || h < 1)
        return 0;
    HMenu* g = ChercheBoutonReq(req, id);
    if (!g || !req->image)
        return 0;
    RGBABlock* pic = ShownImage(g);
    if (!pic)
        return 0;
    // The part left of the image is cut from the width as well: x = -3 with w = 10 becomes x = 0
    // with w = 7.
    if (x < 0) {
        w += x;
        x = 0;
    }
    if (y < 0) {
        h += y;
        y = 0;
    }
    w = std::min(w, pic->width - x);
    h = std::min(h, pic->height - y);
    if (w < 1 || h < 1)
        return 0;
    const int px = g->left + (g->right - g->left - pic->width + 1) / 2 + g->imageDx + x;
    const int py = g->top + (g->bottom - g->top - pic->height + 1) / 2 + g->imageDy + y;
    const int cx0 = g->left + 1, cy0 = g->top + 1, cx1 = g->right, cy1 = g->bottom;
    // With this option the pixels are copied as they are. Otherwise the gadget's colour is laid
    // down first, because blending over the previous picture would let it show through transparent
    // pixels.
    if (g->imageOptions & 2) {
        HClipRectBlock(pic, x, y, req->image, px, py, w, h, cx0, cy0, cx1 + 1, cy1 + 1);
    } else {
        HRectClipBlock(req->image, px, py, px + w - 1, py + h - 1, req->MenuColor(g), cx0, cy0, cx1, cy1);
        HClipRectBlendBlock(pic, x, y, req->image, px, py, w, h, cx0, cy0, cx1, cy1);
    }
    // The shown rectangle is cut to the gadget's inside and to the requester's image; when nothing
    // remains the call still counts as done and returns 1.
    const int x0 = std::max({px, cx0, 0}), y0 = std::max({py, cy0, 0});
    const int x1 = std::min({px + w - 1, cx1, req->image->width - 1});
    const int y1 = std::min({py + h - 1, cy1, req->image->height - 1});
    if (x1 < x0 || y1 < y0)
        return 1;
    if (g->kind & kMenuDisplayLut)
        nGadgetDraw::ApplyLut(req->image, x0, y0, x1, y1);
    if (req->refreshFunction)
        req->refreshFunction(req, x0, y0, x1 - x0 + 1, y1 - y0 + 1);
    return 1;
}

// The corners are relative to the content area, inclusive and accepted in either order.
int HReq::Rectangle(int x0, int y0, int x1, int y1, Pixel colour)
{
    if (!image)
        return 0;
    if (x1 < x0)
        std::swap(x0, x1);
    if (y1 < y0)
        std::swap(y0, y1);
    x0 += innerLeft;
    x1 += innerLeft;
    y0 += innerTop;
    y1 += innerTop;
    HRectBlockBlend(image, x0, y0, x1, y1, colour);
    if (refreshFunction)
        refreshFunction(this, x0, y0, x1 - x0 + 1, y1 - y0 + 1);
    return 1;
}

void LockDisplayOnFast()
{
    HImage.displayLock = 1;
    MultiProject_LockRefresh();
}
