/*
 * Runs up to two erasers in a fixed order, the shape mode's own before the drawing context's,
 * skipping whichever is not set.
 */
#include "app/effacefonction.h"

#include "project/himage.h"
#include "tools/newfoncdraw.h"

void EffaceCurrentFonction()
{
    NewFoncDraw* mode = HImage.CurrentShape;
    if (!mode)
        return;
    if (mode->EffaceDrawPreview)
        mode->EffaceDrawPreview(mode);
    if (HImage.ToolCtx.ClearPreviewCB)
        HImage.ToolCtx.ClearPreviewCB(&HImage.ToolCtx);
}
