#include "requester/toolkithooks.h"

#include "app/pointerstate.h"
#include "app/quitflag.h"
#include "requester/waitmove.h"

namespace {

cToolkitHooks sgHooks;

} // namespace

void SetToolkitHooks(const cToolkitHooks& hooks)
{
    sgHooks = hooks;
}

namespace nToolkit {

int DragReq(HReq* req, HMenu* title)
{
    if (sgHooks.dragReq)
        return sgHooks.dragReq(req, title);
    // Without the drag the press still ends with its release.
    while ((BoutonG || BoutonD) && !Final)
        WaitMove(1);
    return 0;
}

int QuitConfirmed()
{
    return sgHooks.quitConfirmed ? sgHooks.quitConfirmed() : 0;
}

void ClipRectPieces(HReq* front, int x, int y, int w, int h, tRectStep step, void* data)
{
    if (sgHooks.clipRectPieces) {
        sgHooks.clipRectPieces(front, x, y, w, h, step, data);
        return;
    }
    if (w > 0 && h > 0)
        step(x, y, x + w - 1, y + h - 1, data);
}

int BlitPiece(AIBlitStep const& step, int x0, int y0, int x1, int y1)
{
    return sgHooks.blitPiece ? sgHooks.blitPiece(step, x0, y0, x1, y1) : 0;
}

int InitVideoButton(HReq* req, int id, VideoDevice* device, int a, int b)
{
    return sgHooks.initVideoButton ? sgHooks.initVideoButton(req, id, device, a, b) : 0;
}

} // namespace nToolkit
