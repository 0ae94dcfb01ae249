#include "app/toolkithooksinstall.h"

#include "app/blitpixelblock.h"
#include "app/confirmquit.h"
#include "app/fonctshortcut.h"
#include "app/geredrag.h"
#include "app/mainprefs.h"
#include "app/warn.h"
#include "display/screenclip.h"
#include "requester/toolkithooks.h"

namespace {

int BlitPiece(AIBlitStep const& step, int x0, int y0, int x1, int y1)
{
    cBlitPixelBlock blit;
    blit.source = step.source;
    blit.sx = step.sx;
    blit.sy = step.sy;
    blit.sw = step.sw;
    blit.sh = step.sh;
    blit.dx = step.dx;
    blit.dy = step.dy;
    blit.dw = step.dw;
    blit.dh = step.dh;
    return cBlitPixelBlock::Blit(x0, y0, x1, y1, &blit);
}

} // namespace

void InstallToolkitHooks()
{
    cToolkitHooks hooks;
    hooks.dragReq = GereDRAG;
    hooks.quitConfirmed = [] { return NeedConfirmQuit(); };
    hooks.clipRectPieces = HClipClipRectFonc;
    hooks.blitPiece = BlitPiece;
    hooks.warn = [](char const* text) { HWarn(text); };
    hooks.gaugeShown = [] { return Gauge; };
    hooks.panelToFront = [] { return PanelToFront; };
    hooks.actionShortcut = GetFoncShortCut;
    SetToolkitHooks(hooks);
}
