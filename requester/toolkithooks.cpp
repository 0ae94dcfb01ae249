/*
 * Passes calls from the toolkit up to functions that higher layers install in one table, sgHooks.
 * Each nToolkit function looks at its slot on every call and uses its own fallback when the slot
 * is null, so callers need no test and a new table takes effect at the next call.
 */
#include "requester/toolkithooks.h"

#include "platform/pointerstate.h"
#include "platform/quitflag.h"
#include "raster/rgbablock.h"
#include "requester/hreq.h"
#include "requester/pointermessage.h"
#include "requester/reqinsight.h"
#include "requester/reqlist.h"
#include "requester/waitmove.h"

#include <cstdio>

namespace {

cToolkitHooks sgHooks;

} // namespace

void SetToolkitHooks(const cToolkitHooks& hooks)
{
    // A copy of the whole table: to change one hook, the caller must pass the others again, or
    // they go back to their defaults.
    sgHooks = hooks;
}

namespace nToolkit {

int DragReq(HReq* req, HMenu* title)
{
    if (sgHooks.dragReq) {
        // Taken before the drag, because the hook may close the requester; it is read again only
        // once IsValidReq confirms the id.
        int const id = req ? req->id : 0, left = req ? req->left : 0, top = req ? req->top : 0;
        int const result = sgHooks.dragReq(req, title);
        // Only a real change of place marks the requester as placed by the user; a press released
        // where it began does not.
        if (req && IsValidReq(req, id) && (req->left != left || req->top != top)) {
            req->userPlaced = 1;
            AIGiveBackRoomMade();
        }
        return result;
    }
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
    // Corners are inclusive: x 10 and w 5 give 10 to 14. An empty rectangle makes no call to step
    // here, while a hook receives it as it is.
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

int GaugeShown()
{
    // Defaults to 1, unlike PanelToFront and CanvasDocked: without a hook the gauge is shown.
    return sgHooks.gaugeShown ? sgHooks.gaugeShown() : 1;
}

int PanelToFront()
{
    return sgHooks.panelToFront ? sgHooks.panelToFront() : 0;
}

char const* ActionShortcut(char const* action)
{
    // A null or empty action gives null without reaching the hook.
    return sgHooks.actionShortcut && action && *action ? sgHooks.actionShortcut(action) : nullptr;
}

cWString LocalizeKeyName(cWString const& name)
{
    return sgHooks.localizeKeyName ? sgHooks.localizeKeyName(name) : name;
}

int CanvasDocked()
{
    return sgHooks.canvasDocked ? sgHooks.canvasDocked() : 0;
}

void ToggleCanvasDocking()
{
    if (sgHooks.toggleCanvasDocking)
        sgHooks.toggleCanvasDocking();
}

void CompassOpen(HReq* req, int gadget, double angle)
{
    if (sgHooks.compassOpen)
        sgHooks.compassOpen(req, gadget, angle);
}

void CompassUpdate(double angle)
{
    if (sgHooks.compassUpdate)
        sgHooks.compassUpdate(angle);
}

void CompassClose()
{
    if (sgHooks.compassClose)
        sgHooks.compassClose();
}

int TimeCodeMode()
{
    return sgHooks.timeCodeMode ? sgHooks.timeCodeMode() : 0;
}

cWString MakeTimeCode(int frame, double rate)
{
    if (sgHooks.makeTimeCode)
        return sgHooks.makeTimeCode(frame, rate);
    // The longest 32-bit number, "-2147483648", takes 12 bytes with its zero. The rate plays no
    // part in this fallback.
    char text[16];
    std::snprintf(text, sizeof text, "%d", frame);
    return cWString(text, cWString::eDefault);
}

int ParseTimeCode(cWString const& text, double rate)
{
    // Set this hook together with makeTimeCode: with only one of them, text written in one form
    // would be read in the other.
    return sgHooks.parseTimeCode ? sgHooks.parseTimeCode(text, rate) : text.ToInt();
}

int GereMessageMouse(IntuiMessage* message, int newPress)
{
    if (sgHooks.gereMessageMouse)
        return sgHooks.gereMessageMouse(message, newPress);
    const int change = PointerMessageButtons(message, newPress);
    PointerIntegerParts();
    return change;
}

void Key_Iconify()
{
    if (sgHooks.keyIconify)
        sgHooks.keyIconify();
}

void Custombrush16FromBlock(ToolContext* context, RGBABlock* block)
{
    // The block is given away on both paths, so the caller must neither use nor free it
    // afterwards.
    if (sgHooks.custombrush16FromBlock)
        sgHooks.custombrush16FromBlock(context, block);
    else
        rgbablock_free(block);
}

} // namespace nToolkit
