/*
 * Lists the monitors SDL reports, in global desktop coordinates, and answers which one holds a
 * point and how large their bounding box is. The list owns its cScreen objects, so pointers handed
 * out by At last only as long as the list. FindBestScreenPos turns a monitor into window
 * coordinates by subtracting the content's origin.
 */
#include "platform/screenlist.h"

#include "platform/headless.h"
#include "platform/screen.h"

#include <SDL2/SDL.h>

#include <algorithm>

cScreenList::cScreenList()
{
    if (!PlatformHeadless()) {
        int n = SDL_GetNumVideoDisplays();
        for (int i = 0; i < n; ++i) {
            SDL_Rect r;
            if (SDL_GetDisplayBounds(i, &r) != 0 || r.w <= 0 || r.h <= 0)
                continue;
            SDL_Rect u;
            if (SDL_GetDisplayUsableBounds(i, &u) == 0 && u.w > 0 && u.h > 0)
                Add(r.x, r.y, r.w, r.h, u.x, u.y, u.w, u.h);
            else
                Add(r.x, r.y, r.w, r.h);
        }
    }
    // Headless, or with no usable answer from SDL, one monitor stands in: HOpenScreen reads the
    // first entry without a check.
    if (mScreens.empty())
        Add(0, 0, kHeadlessWidth, kHeadlessHeight);
}

void cScreenList::Add(int x, int y, int width, int height, int ux, int uy, int uw, int uh)
{
    auto* s = new cScreen(x, y, width, height);
    s->usableX = ux;
    s->usableY = uy;
    s->usableWidth = uw;
    s->usableHeight = uh;
    mScreens.push_back(s);
}

cScreenList::~cScreenList()
{
    for (cScreen* s : mScreens)
        delete s;
}

cScreen const* cScreenList::At(int px, int py) const
{
    for (cScreen const* s : mScreens)
        if (s->Contains(px, py))
            return s;
    return nullptr;
}

int cScreenList::BBoxWidth() const
{
    if (mScreens.empty())
        return -2000000;
    // The bounds start crossed so that the first monitor sets both: monitors at x -1280 (1280
    // wide) and 0 (1920 wide) give 3200.
    int lo = 1000000, hi = -1000000;
    for (cScreen const* s : mScreens) {
        lo = std::min(lo, s->x);
        hi = std::max(hi, s->x + s->width);
    }
    return hi - lo;
}

int cScreenList::BBoxHeight() const
{
    if (mScreens.empty())
        return -2000000;
    int lo = 1000000, hi = -1000000;
    for (cScreen const* s : mScreens) {
        lo = std::min(lo, s->y);
        hi = std::max(hi, s->y + s->height);
    }
    return hi - lo;
}

bool cScreenList::FindBestScreenPos(int x, int y, int* ox, int* oy, int* ow, int* oh) const
{
    HContentRect content = HGetContentRect();
    cScreen const* first = mScreens.empty() ? nullptr : mScreens[0];
    auto firstMonitor = [&] {
        if (first) {
            *ox = first->x - content.left;
            *oy = first->y - content.top;
            *ow = first->width;
            *oh = first->height;
        } else {
            *ox = *oy = *ow = *oh = 0;
        }
        return false;
    };
    if (!MacOSXGetWindowOpen())
        return firstMonitor();

    // The window may have moved since its place was stored; firstMonitor captures content by
    // reference and so uses the fresh place too.
    content = HReadContentRect();
    cScreen const* s = At(content.left + x, content.top + y);
    if (!s)
        return firstMonitor();

    // The content is cut to the monitor: content from 1800, 400 wide, with the point on a monitor
    // starting at 1920 gives left 120 and width 280.
    int left = 0, width = content.right - content.left;
    if (s->x > content.left) {
        left = s->x - content.left;
        width -= left;
    }
    if (content.left + left + width > s->x + s->width)
        width = s->x + s->width - (content.left + left);
    int top = 0, height = content.bottom - content.top;
    if (s->y > content.top) {
        top = s->y - content.top;
        height -= top;
    }
    if (content.top + top + height > s->y + s->height)
        height = s->y + s->height - (content.top + top);
    *ox = left;
    *oy = top;
    *ow = width;
    *oh = height;
    return true;
}
