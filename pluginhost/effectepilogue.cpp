/*
 * Undoes an effect where the user protected the page: the stencil blend comes first, the alpha
 * restore second, and the report last, once the pixels are final.
 */
#include "pluginhost/effectepilogue.h"

#include "blend/preserveclip.h"
#include "blend/toolcontext.h"
#include "pluginhost/hostpage.h"
#include "pluginhost/rexxmsg.h"
#include "tools/stencil.h"

void EffectPutBack()
{
    BlendCurrentImageWithStencil();
    cHostPage const page = nHost::Page();
    if (page.context && (page.context->PreserveMode & nPreserve::kTransparency))
        ClipBlend16PreserveTrans(page.context, 0, 0, page.width, page.height, nPreserve::kTransparency);
}

void EffectEpilogue()
{
    EffectPutBack();
    ExitEffect(1, 1);
}
