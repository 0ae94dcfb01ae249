#include "requester/retrace.h"

#include "project/himage.h"
#include "requester/aiguicolor.h"
#include "requester/hreq.h"
#include "requester/screenclip.h"

#include <algorithm>

namespace {

// Refreshes the part of a shown requester that lies in the screen rectangle.
void RefreshPart(HReq* r, int x, int y, int w, int h)
{
    if (!r->shown || !r->refreshFunction)
        return;
    int x0 = std::max(x, r->left), y0 = std::max(y, r->top);
    int x1 = std::min(x + w, r->right), y1 = std::min(y + h, r->bottom);
    if (x1 > x0 && y1 > y0)
        r->refreshFunction(r, x0 - r->left, y0 - r->top, x1 - x0, y1 - y0);
}

void FillDesktop(int x, int y, int w, int h)
{
    HClipClipRectScreen(HImage.firstReq, HImage.screen, x, y, w, h, AIGUIColor()->mDesktopBackground);
}

} // namespace

void RetraceSous(HReq* from, int x, int y, int w, int h)
{
    if (!HImage.page)
        return;
    FillDesktop(x, y, w, h);
    for (HReq* r = HImage.firstReq; r && r != from; r = r->next)
        RefreshPart(r, x, y, w, h);
}

void RetraceSur(HReq* req, int x, int y, int w, int h)
{
    for (HReq* r = HImage.lastReq; r && r != req; r = r->prev)
        RefreshPart(r, x, y, w, h);
    FillDesktop(x, y, w, h);
}

void DrawImageBorderSous(int x0, int y0, int x1, int y1)
{
    if (!HImage.screen)
        return;
    if (x1 < x0)
        std::swap(x0, x1);
    if (y1 < y0)
        std::swap(y0, y1);
    FillDesktop(x0, y0, x1 - x0 + 1, y1 - y0 + 1);
}
