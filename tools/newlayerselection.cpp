/*
 * Both entry points run one helper that keeps the whole operation in a single undo stack. It
 * builds the layer from the mask, puts the undo pixels back into the working image, clears the
 * selected area when cutting, then makes the new layer current and redraws.
 */
#include "tools/newlayerselection.h"

#include "blend/toolcontext.h"
#include "project/layerchange.h"
#include "project/layerfind.h"
#include "project/layerpick.h"
#include "project/multiproject.h"
#include "project/paintundo.h"
#include "project/puredraw.h"
#include "project/undolist.h"
#include "raster/rgbablock.h"
#include "tools/imageclear.h"
#include "tools/tooldry.h"

#include <cstring>

namespace {

int Make(ToolContext* ctx, SelectionMask* mask, bool cut)
{
    ToolDry(0);
    ULOpenStack();
    cLayer* layer = PUCopySelectionToNewLayer(mask, ctx->Image);
    // The sizes must match because the copy length comes from the working image alone.
    if (ctx->Image && ctx->UndoImage && ctx->Image->width == ctx->UndoImage->width &&
        ctx->Image->height == ctx->UndoImage->height)
        std::memcpy(ctx->Image->pixels, ctx->UndoImage->pixels,
                    sizeof(Pixel) * std::size_t(ctx->Image->width) * ctx->Image->height);
    // The selected area is cleared only once it is safe in the new layer.
    if (cut && layer) {
        ApplySeqClear(0);
        if (cMultiProject* p = cMultiProject::Current())
            MultiUndo_DoUndoAndCompressImage(p);
    }
    // Without a new layer the current one stays, but the redraw still runs and the stack is still
    // closed.
    if (layer)
        PUChangeCurrentLayer(layer, PUGetCurrentImageNum(nullptr));
    PURedrawInterface(false);
    PUGenerateDisplay(1);
    return ULCloseStack(cut ? "cut selection to new layer" : "copy selection to new layer");
}

} // namespace

int NewLayerFromSelection(ToolContext* ctx, SelectionMask* mask)
{
    return Make(ctx, mask, false);
}

int NewLayerFromSelectionCut(ToolContext* ctx, SelectionMask* mask)
{
    return Make(ctx, mask, true);
}
