/*
 * Fills one table with functions of the shell, the tools and the playback controls and passes it
 * to the display code, which calls upwards through it. Most entries are plain functions; small
 * lambdas adapt variables and pairs of open and close functions to a single hook.
 */
#include "app/displayhooksinstall.h"

#include "app/faitsizeundo.h"
#include "app/mainprefs.h"
#include "app/paneltoggles.h"
#include "display/displayhooks.h"
#include "playback/simpleremoteui.h"
#include "project/multiproject.h"
#include "tools/custombrush/paper.h"
#include "tools/metafonction.h"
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
    // Reads the variable at each call, so the display gets the colour in force then, not the one
    // at installation.
    h.stencilColor = [] { return StencilColor; };
    h.faitSizeUndo = FaitSizeUndo;
    h.blendPapierBehind = BlendPapierBehind;
    h.barGridChange = Bar_Grid_Change;
    h.faitMetaFonctionEx = FaitMetaFonctionEx;
    h.setStencilColor = [](Pixel colour) { StencilColor = colour; };
    // One hook serves both directions: nonzero open calls the opening function, zero the closing
    // one. The other panel toggles follow the same pattern.
    h.dispSetPanelToggle = [](int open) {
        if (open)
            OpenDispSetPanelToogle();
        else
            CloseDispSetPanelToogle();
    };
    h.gridPanelToggle = [](int open) {
        if (open)
            OpenGridPanelToogle();
        else
            CloseGridPanelToogle();
    };
    h.guidesPanelToggle = [](int open) {
        if (open)
            OpenGuidePanelToogle();
        else
            CloseGuidePanelToogle();
    };
    h.getMeta = GetMeta;
    h.barGuidesChange = Bar_Guides_Change;
    h.navigatorPanelToggle = [](int open) {
        if (open)
            OpenNavigatorPanelToogle();
        else
            CloseNavigatorPanelToogle();
    };
    h.lightTablePanelToggle = [](int open) {
        if (open)
            OpenLTPanelToogle();
        else
            CloseLTPanelToogle();
    };
    // A display window's transport bar lives as long as its area.
    h.remoteUI = [](HReq* area, cMultiProject* project) {
        if (area && project && project->mRemote)
            new cSimpleRemoteUI(project->mRemote, area);
    };
    // Handed over last, when the table is complete.
    SetDisplayHooks(h);
}
