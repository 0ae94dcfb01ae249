/*
 * Resizes requesters, either at once to a given outer rectangle or by a drag of their borders. The
 * drag loop only moves an inverted outline on the screen and asks the requester's resize function
 * about each new rectangle; it does not resize the requester itself. The final rectangle goes to
 * the same function with mode 0, and whatever handles it there has to bring about the new size. A
 * press is turned into the set of dragged edges by the border zones at the end.
 */
#include "requester/reqresize.h"

#include "project/himage.h"
#include "platform/pointerstate.h"
#include "platform/quitflag.h"
#include "platform/screen.h"
#include "raster/invert.h"
#include "raster/rgbablock.h"
#include "requester/drawhmenu.h"
#include "requester/hmenu.h"
#include "requester/hreq.h"
#include "requester/magnetreq.h"
#include "requester/organizesysmenu.h"
#include "requester/ownplace.h"
#include "requester/reqlist.h"
#include "requester/reqlock.h"
#include "requester/reqrefresh.h"
#include "requester/retrace.h"
#include "requester/waitmove.h"

#include <algorithm>

namespace {

struct cBand {
    int x, y, w, h;
    bool operator==(const cBand&) const = default;
};

// Inverts the one-pixel outline of the rectangle on the screen; drawing it
// twice restores the screen.
void InvertOutline(const cBand& b)
{
    RGBABlock* screen = HScreenBackBuffer();
    if (!screen || b.w < 1 || b.h < 1)
        return;
    const int x0 = b.x, y0 = b.y, x1 = b.x + b.w - 1, y1 = b.y + b.h - 1;
    HNotBlock(screen, x0, y0, x1, y0);
    if (y1 > y0)
        HNotBlock(screen, x0, y1, x1, y1);
    if (y1 - y0 > 1) {
        // The vertical sides leave out the corner rows already inverted above; a pixel inverted
        // twice would look untouched.
        HNotBlock(screen, x0, y0 + 1, x0, y1 - 1);
        if (x1 > x0)
            HNotBlock(screen, x1, y0 + 1, x1, y1 - 1);
    }
    HScreenChanged(x0, y0, x1 + 1, y1 + 1);
}

// Keeps the pointer on the screen, so that the outline cannot be pulled by a position outside it;
// without a screen the result is (0, 0).
void ClampedPointer(int* x, int* y)
{
    HScreen* s = HImage.screen;
    const int w = s ? s->width : 1, h = s ? s->height : 1;
    *x = std::clamp(int(ReelX), 0, std::max(0, w - 1));
    *y = std::clamp(int(ReelY), 0, std::max(0, h - 1));
}

} // namespace

int ResizeHReq(HReq* req, int x, int y, int w, int h)
{
    if (!req || w < 1 || h < 1)
        return 0;
    const int oldLeft = req->left, oldTop = req->top, oldWidth = req->width, oldHeight = req->height;
    // The margins have to be measured before the size fields change, since they are derived from
    // them.
    const int rightMargin = req->width - req->innerLeft - req->innerWidth;
    const int bottomMargin = req->height - req->innerTop - req->innerHeight;
    // The new image is allocated before the old one is deleted, so a failed allocation leaves the
    // requester as it was.
    RGBABlock* image = AllocBlock(w, h);
    if (!image)
        return 0;
    delete req->image;
    req->image = image;
    ReqPlaceWillChange(req);
    {
        cReqLockGuard lock;
        req->width = w;
        req->height = h;
        req->left = x;
        req->top = y;
        // right and bottom lie one past the last pixel: x = 100 with w = 50 gives 150.
        req->right = x + w;
        req->bottom = y + h;
        req->innerWidth = w - req->innerLeft - rightMargin;
        req->innerHeight = h - req->innerTop - bottomMargin;
    }
    ReqPlaceChanged(req, true);
    // The new image starts without content, so background, title band and gadgets are all drawn
    // before anything is shown.
    req->RedrawBG();
    OrganizeSysMenu(req);
    req->RedrawButtons();
    if (!req->hostMenu) {
        // The old rectangle may reach beyond the new one, so what lay under it is drawn again
        // first.
        if (req->shown)
            RetraceSous(req->next, oldLeft, oldTop, oldWidth, oldHeight);
        if (req->refreshFunction)
            req->refreshFunction(req, 0, 0, req->width, req->height);
    } else if (req->hostReq) {
        // An embedded requester appears through its host's gadget, so that gadget is redrawn in
        // the host's image and then refreshed.
        HMenu* g = req->hostMenu;
        DrawMenu(req->hostReq, g);
        if (req->hostReq->refreshFunction)
            req->hostReq->refreshFunction(req->hostReq, g->left, g->top, g->right - g->left + 1,
                                          g->bottom - g->top + 1);
    }
    return 1;
}

void FoncResizeReq(HReq* req, int mode)
{
    if (!req)
        return;
    int reqId = req->id;
    const cBand start{req->left, req->top, req->width, req->height};
    cBand band = start, shown = start;
    int px0, py0;
    ClampedPointer(&px0, &py0);
    InvertOutline(band);
    bool first = true, released = false;
    for (;;) {
        int px, py;
        ClampedPointer(&px, &py);
        const int minW = std::max(0, int(req->minWidth)), minH = std::max(0, int(req->minHeight));
        if (mode & kResizeLeft) {
            int x = MagnetEdge(req, req->left + (px - px0), true, band.y, band.h);
            // The right edge stays fixed and the minimum width wins: with right = 300 and a
            // minimum of 80, a left edge pulled to 250 is put back to 220.
            if (x + minW > req->right)
                x = req->right - minW;
            band.x = x;
            band.w = req->right - x;
        }
        if (mode & kResizeRight) {
            // The edge moves by the pointer's distance from the press, not to the pointer: pressed
            // at 298 and now at 318, a right edge at 300 goes to 320 before snapping.
            const int edge = MagnetEdge(req, req->right + (px - px0), true, band.y, band.h);
            band.w = std::max(minW, edge - band.x);
        }
        if (mode & kResizeTop) {
            int y = MagnetEdge(req, req->top + (py - py0), false, band.x, band.w);
            if (y + minH > req->bottom)
                y = req->bottom - minH;
            band.y = y;
            band.h = req->bottom - y;
        }
        if (mode & kResizeBottom) {
            const int edge = MagnetEdge(req, req->bottom + (py - py0), false, band.x, band.w);
            band.h = std::max(minH, edge - band.y);
        }
        if (first || !(band == shown)) {
            InvertOutline(shown);
            // The first pass asks even without movement, so the function can refuse the drag at
            // the start. The old outline is already erased here, which is why the return below
            // needs no clean-up.
            if (req->resizeFunction && (first || !(band == start))) {
                // Edge values are even, so the added 1 marks a running drag: the bottom-right
                // corner, 20, arrives as 21.
                req = req->resizeFunction(req, &band.x, &band.y, &band.w, &band.h, mode + 1);
                if (!req || !IsValidReq(req))
                    return;
                reqId = req->id;
            }
            shown = band;
            InvertOutline(shown);
            first = false;
        }
        if (released) {
            // The pass for where the button went up is done: the final rectangle.
            InvertOutline(shown);
            if (req->resizeFunction && !(band == start)) {
                req->resizeFunction(req, &band.x, &band.y, &band.w, &band.h, 0);
                if (IsValidReq(req, reqId))
                    req->userPlaced = 1;
            }
            return;
        }
        // Quitting counts as a release and ends the drag.
        const int ev = Final ? kWaitLeftUp : WaitMove(1);
        if (!IsValidReq(req, reqId)) {
            InvertOutline(shown);
            return;
        }
        // The loop runs once more after the release, so that the last pointer position is
        // included.
        released = ev == kWaitLeftUp || !BoutonG;
    }
}

void ResizeReqCorner(HReq* req)
{
    FoncResizeReq(req, kResizeRight | kResizeBottom);
}

int BorderResizeMode(int x, int y, int w, int h)
{
    // Corners are tested before edges because their zones overlap. In a 200 x 100 requester (7, 3)
    // gives left and top, (197, 50) gives right, and (7, 50) gives 0.
    auto in = [](int v, int lo, int hi) { return lo <= v && v <= hi; };
    if ((in(x, 0, 4) && in(y, 0, 10)) || (in(x, 5, 9) && in(y, 0, 4)))
        return kResizeLeft | kResizeTop;
    if ((in(x, w - 10, w) && in(y, 0, 5)) || (in(x, w - 5, w) && in(y, 0, 9)))
        return kResizeRight | kResizeTop;
    if (((in(x, w - 10, w) && y >= h - 5) || (in(x, w - 5, w) && y >= h - 10)) && y <= h)
        return kResizeRight | kResizeBottom;
    if ((in(x, 0, 4) && h - 10 < y && y <= h) || (in(x, 5, 9) && in(y, h - 5, h)))
        return kResizeLeft | kResizeBottom;
    if (in(x, 0, 4) && in(y, 0, h))
        return kResizeLeft;
    if (in(x, w - 5, w) && in(y, 0, h))
        return kResizeRight;
    if (in(x, 0, w) && in(y, 0, 4))
        return kResizeTop;
    if (in(x, 0, w) && in(y, h - 5, h))
        return kResizeBottom;
    return 0;
}
