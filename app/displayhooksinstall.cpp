#include "app/displayhooksinstall.h"

#include "app/faitsizeundo.h"
#include "app/mainprefs.h"
#include "app/paneltoggles.h"
#include "display/displayhooks.h"
#include "tools/stencil.h"

void InstallDisplayHooks()
{
    cDisplayHooks h;
    h.stencilAllocAndClear = StencilAllocAndClear;
    h.stencilLayersAllocAndClear = StencilLayersAllocAndClear;
    h.freeStencil = FreeStencil;
    h.freeStencilLayer = FreeStencilLayer;
    h.blendBlockToStencil = BlendBlockToStencil;
    h.blendSelectionToStencil = BlendSelectionToStencil;
    h.blendStencilToBlock = BlendStencilToBlock;
    h.stencilColor = [] { return StencilColor; };
    h.faitSizeUndo = FaitSizeUndo;
    h.barGridChange = Bar_Grid_Change;
    h.barGuidesChange = Bar_Guides_Change;
    h.navigatorPanelToggle = [](int open) {
        if (open)
            OpenNavigatorPanelToogle();
        else
            CloseNavigatorPanelToogle();
    };
    SetDisplayHooks(h);
}
