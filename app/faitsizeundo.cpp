#include "app/faitsizeundo.h"

#include "project/himage.h"

void FaitSizeUndo(int x0, int y0, int x1, int y1)
{
    ToolContext* ctx = &HImage.ToolCtx;
    if (ctx->ChangeCB)
        ctx->ChangeCB(ctx, x0, y0, x1 - x0 + 1, y1 - y0 + 1);
}
