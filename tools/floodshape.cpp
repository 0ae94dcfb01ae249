// The flood shape mode: the press shows the fill's preview, which stays while the
// button is held; the release floods from the press point, with the press-to-release
// drag as the vector when the fill needs one.
#include "tools/shapemodes.h"

#include "blend/toolcontext.h"
#include "raster/pointdevice.h"
#include "raster/rgbablock.h"
#include "tools/filltool.h"
#include "tools/mainpanel.h"
#include "tools/newfoncdraw.h"
#include "tools/newtool.h"
#include "tools/pens.h"

namespace {

cPointDevice sgPress;
bool sgDown = false;

// The A pen takes the colour of the image under the sample.
void PickAColour(ToolContext* ctx, cPointDevice const* dev)
{
    RGBABlock const* image = ctx->UndoImage ? ctx->UndoImage : ctx->Image;
    if (!image || !image->pixels || !(dev->X >= 0) || !(dev->Y >= 0) || dev->X >= image->width ||
        dev->Y >= image->height)
        return;
    APen = image->pixels[static_cast<long>(dev->Y) * image->width + static_cast<long>(dev->X)];
}

void FloodEvent(NewFoncDraw* mode, cPointDevice* dev)
{
    ToolContext* ctx = mode->Context;
    NewTool* tool = ctx ? ctx->Tool : nullptr;
    if (!tool || !dev)
        return;
    if ((dev->Buttons & 7u) != 0) {
        if (!sgDown) {
            sgDown = true;
            sgPress = *dev;
            if (GetToolFillAutoPickMode(ctx))
                PickAColour(ctx, dev);
            tool->Preview(ctx, dev, 1);
        }
        return;
    }
    if (!sgDown)
        return;
    sgDown = false;
    // The press's buttons choose painting or erasing.
    cPointDevice press = sgPress;
    if (GetToolFillMode(ctx, &press))
        SetDefaultVector(&press, dev);
    tool->Down(ctx, &press, 0);
    tool->Dot(ctx, &press, 2);
    if (ctx->RefreshCB)
        ctx->RefreshCB(ctx);
    tool->Up(ctx, &press, 0);
    if (ctx->DryCB)
        ctx->DryCB(ctx);
}

void FloodAbort(NewFoncDraw*)
{
    sgDown = false;
}

void Nothing(NewFoncDraw*) {}

} // namespace

NewFoncDraw* InitNewFloodFill()
{
    static NewFoncDraw mode;
    mode.Name = "Flood Fill";
    mode.CursorMode = 0;
    mode.DrawsOnImage = 1;
    mode.EffaceDrawPreview = EffaceDrawPreview;
    mode.RefreshDrawPreview = RefreshDrawPreview;
    mode.FoncShutDown = FloodAbort;
    mode.FoncAbort = FloodAbort;
    mode.FoncEnter = Nothing;
    mode.Event = FloodEvent;
    mode.FoncActivate = [](NewFoncDraw*) { Shape_FloodFill(); };
    return &mode;
}
