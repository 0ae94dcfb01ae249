/*
 * Fills one cToolkitHooks struct with shell, display and tool functions and hands it over through
 * SetToolkitHooks, so that calls from the requester toolkit reach them. Some functions are
 * assigned directly, others sit behind small lambdas that read a variable or turn a text buffer
 * into a cWString. VLMain runs this before it opens the screen, ahead of any panel.
 */
#include "app/toolkithooksinstall.h"

#include "app/blitpixelblock.h"
#include "app/confirmquit.h"
#include "app/keymap.h"
#include "app/keynames.h"
#include "app/keyiconify.h"
#include "app/messagemouse.h"
#include "app/paneltoggles.h"
#include "requester/geredrag.h"
#include "app/mainprefs.h"
#include "display/canvasdocking.h"
#include "layerpanel/timecode.h"
#include "layerpanel/timecodemode.h"
#include "platform/eventloop.h"
#include "platform/quitflag.h"
#include "requester/screenclip.h"
#include "requester/toolkithooks.h"
#include "requester/videobutton.h"
#include "tools/compass.h"
#include "tools/custombrush/brushimage.h"

namespace {

// Repacks the step into a cBlitPixelBlock, while the four corner values go to Blit unchanged
// beside it. The block lives on the stack, so the pointer given to Blit is good only during the
// call.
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
    hooks.compassOpen = [](HReq* req, int gadget, double angle) { CompassOpen(req, gadget, angle); };
    hooks.compassUpdate = [](double angle) { CompassUpdate(angle); };
    hooks.compassClose = CompassClose;
    // A quit signal that long work has kept the pump from taking counts too.
    hooks.quitConfirmed = [] {
        TakeQuitSignal();
        return NeedConfirmQuit();
    };
    hooks.gereMessageMouse = GereMessageMouse;
    hooks.keyIconify = Key_Iconify;
    hooks.custombrush16FromBlock = [](ToolContext* context, RGBABlock* block) { Custombrush16FromBlock(context, block); };
    hooks.clipRectPieces = HClipClipRectFonc;
    hooks.blitPiece = BlitPiece;
    // Gauge is read at each call, so a later change of it is seen without installing the hooks
    // again.
    hooks.gaugeShown = [] { return Gauge; };
    hooks.panelToFront = [] { return PanelToFront; };
    hooks.actionShortcut = GetFoncShortCutText;
    hooks.localizeKeyName = [](cWString const& name) { return LocalizeKeyName(name); };
    hooks.canvasDocked = StateCanvasDocking;
    hooks.toggleCanvasDocking = ToggleCanvasDocking;
    hooks.initVideoButton = InitVideoButton;
    hooks.timeCodeMode = ReturnModeTimeCode;
    hooks.makeTimeCode = [](int frame, double rate) {
        // Starts as an empty string, so the cWString below is built from terminated text even if
        // nothing is written.
        char text[kTimeCodeSize] = "";
        MakeTimeCode(text, sizeof text, frame, rate);
        return cWString(text, cWString::eDefault);
    };
    hooks.parseTimeCode = [](cWString const& text, double rate) { return ParseTimeCode(text, rate); };
    // The struct is a local that ends here, so a further hook has to be assigned above this line.
    SetToolkitHooks(hooks);
}
