/*
 * Cuts a rectangle into the pieces that requesters leave uncovered and hands them to a step
 * function, which fills them or copies an image there. The two drawing entries first clip to the
 * window, then pass through the general one, which turns a size into inclusive corners and starts
 * the recursion. The list runs from back to front, so the requester the walk starts at decides
 * which ones count as covering.
 */
#include "requester/screenclip.h"

#include "platform/screen.h"
#include "platform/screendraw.h"
#include "project/himage.h"
#include "raster/rgbablock.h"
#include "requester/hreq.h"

#include <algorithm>

namespace {

using tStep = void (*)(int, int, int, int, void*);

void Cut(HReq* r, int x0, int y0, int x1, int y1, tStep step, void* data)
{
    for (; r; r = r->next) {
        if (!r->shown || r->hostMenu)
            continue;
        // Right and bottom lie one past the requester's last pixel, while x1 and y1 are inclusive.
        if (r->left <= x1 && r->right - 1 >= x0 && r->top <= y1 && r->bottom - 1 >= y0)
            break;
    }
    if (!r) {
        step(x0, y0, x1, y1, data);
        return;
    }
    // Up to four pieces remain, cut further from the next requester on. For 0..99 both ways and a
    // requester at left 20, right 60, top 30, bottom 50, they are rows 0..29 and 50..99 in full
    // width, then columns 0..19 and 60..99 of rows 30..49.
    HReq* next = r->next;
    if (y0 < r->top)
        Cut(next, x0, y0, x1, r->top - 1, step, data);
    if (y1 > r->bottom - 1)
        Cut(next, x0, r->bottom, x1, y1, step, data);
    int my0 = std::max(y0, r->top), my1 = std::min(y1, r->bottom - 1);
    if (x0 < r->left)
        Cut(next, x0, my0, r->left - 1, my1, step, data);
    if (x1 > r->right - 1)
        Cut(next, r->right, my0, x1, my1, step, data);
}

struct cFill {
    HScreen* screen;
    Pixel colour;
};

void FillStep(int x0, int y0, int x1, int y1, void* data)
{
    cFill* f = static_cast<cFill*>(data);
    Pixel old = f->screen->fillColour;
    f->screen->fillColour = f->colour;
    HRectFill(f->screen, x0, y0, x1, y1);
    f->screen->fillColour = old;
}

struct cCopy {
    HReq* req;
    HScreen* screen;
};

void CopyStep(int x0, int y0, int x1, int y1, void* data)
{
    cCopy* c = static_cast<cCopy*>(data);
    HClipBlockScreen(c->req->image, x0 - c->req->left, y0 - c->req->top, c->screen, x0, y0, x1 - x0 + 1,
                     y1 - y0 + 1);
}

} // namespace

void HClipClipRectFonc(HReq* front, int x, int y, int w, int h, tStep step, void* data)
{
    if (w < 1 || h < 1)
        return;
    Cut(front, x, y, x + w - 1, y + h - 1, step, data);
}

void HClipClipRectScreen(HReq* first, HScreen* screen, int x, int y, int w, int h, Pixel colour)
{
    if (!screen)
        return;
    // Only the part on the window matters.
    int x0 = std::max(x, 0), y0 = std::max(y, 0);
    int x1 = std::min(x + w, int(screen->width)), y1 = std::min(y + h, int(screen->height));
    cFill fill{screen, colour};
    HClipClipRectFonc(first, x0, y0, x1 - x0, y1 - y0, FillStep, &fill);
}

void HClipWinScreen(HReq* req, int x, int y, HScreen* screen, int w, int h)
{
    if (!req || !req->shown || !screen || !req->image)
        return;
    // Tested before the display lock, so the rectangle is collected even while the display is
    // locked.
    if (req->refreshLocks > 0) {
        req->SetLockRefresh(x, y, x + w - 1, y + h - 1);
        return;
    }
    if (HImage.displayLock)
        return;
    // The rectangle cut to the image, then to the window.
    int x0 = std::max(x, 0), y0 = std::max(y, 0);
    int x1 = std::min(x + w, int(req->image->width)), y1 = std::min(y + h, int(req->image->height));
    x0 += req->left;
    x1 += req->left;
    y0 += req->top;
    y1 += req->top;
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, int(screen->width));
    y1 = std::min(y1, int(screen->height));
    cCopy copy{req, screen};
    // Starts behind req in the list, or the requester would count as covering itself.
    HClipClipRectFonc(req->next, x0, y0, x1 - x0, y1 - y0, CopyStep, &copy);
}
