// Stand-in: the display window's furniture (gadgets, sliders, title), its
// message handler and the zoom commands are not built yet: a window opens as
// a bare display area over the docking zone, the picture fitted at a zoom step,
// and follows its requester's size.
#include "display/hud.h"
#include "display/maxizoom.h"

#include "core/functor.h"
#include "project/multiproject.h"
#include "project/projectdisplay.h"
#include "requester/aiclosereq.h"
#include "requester/aievents.h"
#include "requester/hreq.h"
#include "requester/maxireq.h"
#include "requester/reqdock.h"

#include <algorithm>

namespace {

struct cWindow : MaxiZoom {
    cFunctor0 post;
    bool closing = false;
};

cWindow* WindowOf(MultiDisplay* d)
{
    return static_cast<cWindow*>(static_cast<MaxiZoom*>(d));
}

// The largest zoom step that shows the whole picture (1 at most).
double FitZoom(int W, int H, int aw, int ah)
{
    double best = TableZoom()[0];
    for (double const* z = TableZoom(); *z > 0 && *z <= 1.0; ++z)
        if (W * *z <= aw && H * *z <= ah)
            best = *z;
    return best;
}

// Lays the display area out again when the requester's inner size changed.
void Layout(MaxiZoom* z)
{
    HReq* r = z->req;
    if (!r || (r->innerWidth == z->areaW && r->innerHeight == z->areaH && z->hud))
        return;
    z->areaX = r->innerLeft;
    z->areaY = r->innerTop;
    z->MakeHud(r->innerWidth, r->innerHeight);
    if (z->mProject && z->hud)
        z->SetZoom(FitZoom(z->mProject->mWidth, z->mProject->mHeight, z->areaW, z->areaH));
    z->RefreshAll();
}

void ZoomRefreshCB(HReq* r, int x, int y, int w, int h)
{
    MaxiZoom* z = r ? static_cast<MaxiZoom*>(static_cast<MultiDisplay*>(r->userData)) : nullptr;
    if (!z)
        return;
    Layout(z);
    z->RefreshReq(r, x, y, w, h);
}

void Shutdown(MultiDisplay* d, int mode)
{
    cWindow* w = WindowOf(d);
    w->shutdownMode = mode;
    if (w->req && !w->closing) {
        w->closing = true;
        AICloseReq(w->req);
    }
}

void Command(MultiDisplay* d, void*, int code)
{
    MaxiZoom* z = static_cast<MaxiZoom*>(d);
    if (code & (0x20 | 0x40000 | 0x800000))
        z->RefreshAll();
    if (code & 0x10000)
        z->hudDirty = 1;
}

int Message(HReq* r, int message, void*)
{
    MaxiZoom* z = static_cast<MaxiZoom*>(static_cast<MultiDisplay*>(r->userData));
    if (!z)
        return 1;
    cWindow* w = WindowOf(z);
    switch (message) {
    case 101:
        w->closing = true;
        AIUnregisterPostEvent(w->post);
        r->userData = nullptr;
        z->req = nullptr;
        // The project stays open when its window closes here.
        MultiProject_RemoveDisplay(z, 0x2);
        delete w;
        return 1;
    case 112:
    case 113:
    case 114:
        z->reqMode = std::max(AIGetMaxiReqMode(r), 0);
        return 1;
    default:
        return 1;
    }
}

} // namespace

void OpenMultiMaxiZoom()
{
    cMultiProject* project = cMultiProject::Current();
    if (!project)
        return;
    int x = 0, y = 0, w = 0, h = 0;
    CalcDockingZone(&x, &y, &w, &h);
    cWindow* window = new cWindow;
    MaxiZoom* z = window;
    z->mProject = project;
    z->mClose = Shutdown;
    z->mCommand = Command;
    char title[] = "Project Window";
    HReq* r = AIOpenMaxiReq(std::max(w - 8, 64), std::max(h - 24, 64), x, y, 0x41040, title, Message);
    if (!r) {
        delete window;
        return;
    }
    r->userData = static_cast<MultiDisplay*>(z);
    r->refreshFunction = ZoomRefreshCB;
    z->req = r;
    z->reqMode = std::max(AIGetMaxiReqMode(r), 1);
    z->displayAspect = project->mPixelRatio > 0 ? project->mPixelRatio : 1.0;
    window->post = cFunctor0(z, &MaxiZoom::PostEvent);
    AIRegisterPostEvent(window->post);
    Layout(z);
    MultiProject_AddDisplay(z);
    z->RefreshAll();
}
