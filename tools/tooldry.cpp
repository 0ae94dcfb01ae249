/*
 * Passes changes on to the interface, the selection and the current tool, and gathers preview
 * refreshes into one call. ToolDry refills the context before it informs others, and the tool's
 * own Dry comes last so that it sees the updated fields. The preview functions share one pending
 * rectangle: PreviewRefresh widens it, ApplyPreviewRefresh hands it to the current shape, and
 * PreviewRefreshReset drops it.
 */
#include "tools/tooldry.h"

#include "blend/selectionmask.h"
#include "blend/toolcontext.h"
#include "colour/colourhsl.h"
#include "colour/gradient.h"
#include "project/himage.h"
#include "project/multiproject.h"
#include "project/preservemode.h"
#include "tools/drawmodes.h"
#include "tools/fillcontext.h"
#include "tools/newfoncdraw.h"
#include "tools/newtool.h"
#include "tools/previewrefresh.h"
#include "tools/toolhooks.h"

#include <algorithm>

namespace {

// Set while ToolDry changes the mode, so that a nested ToolDry does not change it again.
int LockSpare = 0;
// The pending preview refresh, inclusive corners.
int RefreshX1 = 0, RefreshY1 = 0, RefreshX2 = 0, RefreshY2 = 0, NeedRefresh = 0;

} // namespace

int ToolDry(int code)
{
    NewFoncDraw* shape = HImage.CurrentShape;
    ToolContext* ctx = shape ? shape->Context : nullptr;
    if (ctx && ctx->Tool)
        FillDefaultToolContext(ctx);

    // These interface updates run even when there is no current shape or context.
    switch (code) {
    case 1:
    case 2:
        nToolHooks::DrawMainColor();
        UpdateColorPickerColor();
        UpdateHSLColor();
        nToolHooks::GradientAllParametersABColorChange();
        GradientAllPanelsABColorChange();
        break;
    case 6:
        nToolHooks::Bar_Paper_Change();
        break;
    case 10:
        UpdateMainPanelMode();
        break;
    case 11:
        nToolHooks::Bar_Stencil_Change();
        break;
    default:
        break;
    }

    if (cMultiProject* p = cMultiProject::Current(); p && p->mSelection && p->mSelection->sm_dry)
        p->mSelection->sm_dry(p->mSelection);

    if (!shape || !ctx)
        return 0;
    // A context without a tool skipped the full refill above, so the field that the code names is
    // brought up to date here.
    switch (code) {
    case 3:
        if (ctx->Tool && ctx->Tool->UseGradient) {
            ctx->GradientColor = GetColorGradient();
            ctx->GradientFull = GetFullGradient();
            ctx->GradientNoise = GetColorGradientNoise();
            ctx->GradientDithering = GetColorGradientDithering();
        } else {
            ctx->GradientColor = ctx->GradientFull = nullptr;
            ctx->GradientNoise = ctx->GradientDithering = 0;
        }
        break;
    case 5:
        ctx->Spare = HImage.spare;
        break;
    case 6:
        ctx->Paper = HImage.paper;
        break;
    case 11:
        ctx->Stencil = HImage.stencilOn && HImage.stencil ? HImage.stencil : nullptr;
        break;
    case 12:
        ctx->PreserveMode = GetCurrentPreserveMode();
        ctx->Preserve = ctx->PreserveMode != 0;
        break;
    default:
        break;
    }

    // Modes 1 and 30 do not stay selected without a spare. The test follows the switch so that it
    // sees the spare just stored for code 5.
    if (!ctx->Spare && !LockSpare && ctx->Tool && (ctx->Tool->DrawMode == 1 || ctx->Tool->DrawMode == 30)) {
        LockSpare = 1;
        ChangeToDefaultMode();
        LockSpare = 0;
    }
    if (ctx->Tool && ctx->Tool->Dry)
        ctx->Tool->Dry(ctx, code);
    return 0;
}

// Requests (0, 0, 10, 10) and (20, 5, 10, 10) combine into (0, 0, 30, 15), including the gap
// between them.
void PreviewRefresh(int x, int y, int w, int h)
{
    const int x2 = x + w - 1, y2 = y + h - 1;
    if (!NeedRefresh) {
        RefreshX1 = x, RefreshY1 = y, RefreshX2 = x2, RefreshY2 = y2;
    } else {
        RefreshX1 = std::min(RefreshX1, x), RefreshY1 = std::min(RefreshY1, y);
        RefreshX2 = std::max(RefreshX2, x2), RefreshY2 = std::max(RefreshY2, y2);
    }
    NeedRefresh = 1;
}

void ApplyPreviewRefresh()
{
    if (!NeedRefresh)
        return;
    // Cleared before the callback, so a request made during the redraw stays pending for the next
    // call. The request is also used up when there is no shape to draw it.
    NeedRefresh = 0;
    NewFoncDraw* shape = HImage.CurrentShape;
    if (shape && shape->RefreshDrawPreview)
        shape->RefreshDrawPreview(shape, RefreshX1, RefreshY1, RefreshX2 - RefreshX1 + 1, RefreshY2 - RefreshY1 + 1);
}

void PreviewRefreshReset()
{
    NeedRefresh = 0;
}
