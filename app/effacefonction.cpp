#include "app/effacefonction.h"

#include "project/himage.h"
#include "tools/newfoncdraw.h"

void EffaceCurrentFonction()
{
    NewFoncDraw* mode = HImage.currentShape;
    if (!mode)
        return;
    if (mode->EffaceDrawPreview)
        mode->EffaceDrawPreview(mode);
    if (HImage.context.clearPreview)
        HImage.context.clearPreview(&HImage.context);
}
