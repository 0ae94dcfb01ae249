/*
 * Lets the colour picker panel report its opening and closing to the bar and reach the main panel,
 * the tool preview and the coordinates button without knowing them.
 */
#include "app/pickerpanelhooksinstall.h"

#include "app/paneltoggles.h"
#include "blend/toolcontext.h"
#include "colour/pickerpanelhooks.h"
#include "project/himage.h"
#include "tools/coordpanel.h"
#include "tools/fillcontext.h"
#include "tools/mainpanel.h"
#include "tools/newfoncdraw.h"
#include "tools/newtool.h"
#include "tools/tooltype.h"

namespace {

// A brush tool's preview leaves the canvas before the screen is picked from.
void ClearBrushPreview()
{
    NewFoncDraw* shape = HImage.CurrentShape;
    // Each pointer on the way to the tool's type is tested before it is followed; with no current
    // shape, or a type number above 999, nothing is cleared.
    ToolContext* ctx = shape ? shape->Context : nullptr;
    if (ctx && ctx->Tool && ctx->Tool->Type && ctx->Tool->Type->Number <= 999)
        ContextClearPreviewCB(ctx);
}

} // namespace

void InstallPickerPanelHooks()
{
    cPickerPanelHooks hooks;
    hooks.paletteToggle = [](int on) {
        if (on)
            OpenPalettePanelToogle();
        else
            ClosePalettePanelToogle();
    };
    hooks.drawMainColor = DrawMainColor;
    hooks.clearToolPreview = ClearBrushPreview;
    hooks.updateCoordButton = UpdateCoordButton;
    SetPickerPanelHooks(hooks);
}
