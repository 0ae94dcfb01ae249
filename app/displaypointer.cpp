#include "app/displaypointer.h"

#include "app/maitre.h"
#include "display/wrapgrid.h"
#include "platform/pointerstate.h"
#include "project/himage.h"
#include "project/multidisplay.h"
#include "project/multiproject.h"
#include "project/projectdisplay.h"
#include "requester/contact.h"
#include "requester/hreq.h"

namespace {

// The last display that refused a pointer, and whether the pointer is over one.
MultiDisplay* LastPointerWrap = nullptr;
int PointerOverDisplay = 0;

// Asks one display through its pointer-wrap callback.
int Ask(MultiDisplay* d, double x, double y, double* px, double* py)
{
    return d && d->mPointerWrap ? d->mPointerWrap(d, x, y, px, py) : 0;
}

} // namespace

int MultiProject_IsPointerOverDisplay()
{
    return PointerOverDisplay;
}

int Host_PointerWrap(MultiDisplay* d, HReq* req, double* x, double* y, int ox, int oy, int w,
                     int h)
{
    if (!d || !req || !x || !y)
        return 0;
    const double left = req->left + ox, top = req->top + oy;
    if (d != MultiProject_DrawDisplay()) {
        const bool inside = *x >= left && *x < left + w && *y >= top && *y < top + h &&
                            *x < req->right && *y < req->bottom &&
                            TestContactWindow(int(*x), int(*y)) == req;
        if (!inside) {
            LastPointerWrap = d;
            return 0;
        }
    }
    MultiProject_SetContactDisplay(d);
    *x -= left;
    *y -= top;
    MultiProject_RunPendingRefresh(d);
    LastPointerWrap = nullptr;
    return 1;
}

int MultiProject_PointerWrap(double x, double y, double* px, double* py)
{
    cMultiProject* project = cMultiProject::Current();
    if (!project || !project->mDisplays)
        return 0;
    double cx = x, cy = y;
    int taken = 0;
    if (MultiDisplay* draw = MultiProject_DrawDisplay()) {
        taken = Ask(draw, x, y, &cx, &cy);
        PointerOverDisplay = taken;
        if (!BoutonG && !BoutonD) {
            // The drawing is over: gathered refreshes are shown now.
            MultiProject_SetDrawDisplay(nullptr);
            MultiProject_RefreshChange();
        }
    } else {
        LastPointerWrap = nullptr;
        for (MultiDisplay* d = project->mDisplays; d && !taken; d = d->mNext) {
            cx = x, cy = y;
            taken = Ask(d, x, y, &cx, &cy);
        }
        // Leaving the displays takes the pointer's marks (cross-hairs) off them.
        if (PointerOverDisplay && !taken)
            project->RefreshHud();
        PointerOverDisplay = taken;
        if (!taken) {
            // Outside every display: the contact display (else the last one that
            // refused) maps the point anyway, taking it as the draw display would.
            MultiDisplay* fallback = MultiProject_ContactDisplay();
            if (!fallback)
                fallback = LastPointerWrap;
            if (!fallback)
                return 0;
            cx = x, cy = y;
            MultiProject_SetDrawDisplay(fallback);
            taken = Ask(fallback, x, y, &cx, &cy);
            MultiProject_SetDrawDisplay(nullptr);
        }
    }
    if (taken) {
        if (px)
            *px = cx;
        if (py)
            *py = cy;
    }
    return taken ? 1 : 0;
}

void Host_Draw(MultiDisplay* d)
{
    if (!d || !d->mProject || d->mProject != cMultiProject::Current())
        return;
    MultiProject_SetDrawDisplay(d);
    WrapGrid(&HImage.device.X, &HImage.device.Y);
    trace();
    HImage.currentReq = nullptr;
}
