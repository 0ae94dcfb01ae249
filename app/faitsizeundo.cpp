#include "app/faitsizeundo.h"

#include "project/himage.h"
#include "project/multiproject.h"

void FaitSizeUndo(int x0, int y0, int x1, int y1)
{
    ToolContext* ctx = &HImage.ToolCtx;
    const int w = x1 - x0 + 1, h = y1 - y0 + 1;
    // The page itself changed: the rectangle joins the undo zone and is shown again.
    // The change callback would have the current tool lay its wet stroke over it
    // from the undo image, taking the new pixels away.
    if (ctx->SetChangeCB) {
        ctx->SetChangeCB(ctx, x0, y0, w, h);
        if (cMultiProject* p = cMultiProject::Current())
            p->RefreshArea(x0, y0, w, h, 0);
    } else if (ctx->ChangeCB) {
        ctx->ChangeCB(ctx, x0, y0, w, h);
    }
}
