/*
 * Passes calls from the display code on to functions installed at run time, through one shared
 * table of pointers. Each forwarder tests its own entry first, so a partly filled table is
 * allowed: an empty entry makes a void call do nothing and the others return a fixed or locally
 * found answer.
 */
#include "display/displayhooks.h"

#include "project/himage.h"

namespace {
cDisplayHooks sgHooks;
}

// Replaces the whole table, so an entry left null in the new one switches off a hook installed
// before. To change a single hook, copy InstalledDisplayHooks(), alter the copy and pass it here.
void SetDisplayHooks(cDisplayHooks const& hooks)
{
    sgHooks = hooks;
}

// The reference is to the live table and shows later installs; keep a copy to restore the old
// hooks.
cDisplayHooks const& InstalledDisplayHooks()
{
    return sgHooks;
}

namespace nDisplayHooks {

// Null without a hook, so the result needs a test before use.
ByteBlock* StencilAllocAndClear()
{
    return sgHooks.stencilAllocAndClear ? sgHooks.stencilAllocAndClear() : nullptr;
}

ByteBlock* StencilLayersAllocAndClear()
{
    return sgHooks.stencilLayersAllocAndClear ? sgHooks.stencilLayersAllocAndClear() : nullptr;
}

void FreeStencil()
{
    if (sgHooks.freeStencil)
        sgHooks.freeStencil();
}

void FreeStencilLayer()
{
    if (sgHooks.freeStencilLayer)
        sgHooks.freeStencilLayer();
}

void BlendBlockToStencil(RGBABlock const* image, ByteBlock* stencil, int invert)
{
    if (sgHooks.blendBlockToStencil)
        sgHooks.blendBlockToStencil(image, stencil, invert);
}

void BlendSelectionToStencil(ByteBlock* stencil)
{
    if (sgHooks.blendSelectionToStencil)
        sgHooks.blendSelectionToStencil(stencil);
}

void BlendStencilToBlock(ByteBlock const* stencil, RGBABlock* image, Pixel colour, double opacity)
{
    if (sgHooks.blendStencilToBlock)
        sgHooks.blendStencilToBlock(stencil, image, colour, opacity);
}

void BlendPapierBehind(RGBABlock* block)
{
    if (sgHooks.blendPapierBehind)
        sgHooks.blendPapierBehind(block);
}

Pixel StencilColor()
{
    return sgHooks.stencilColor ? sgHooks.stencilColor() : nPixel::Make(255, 255, 0, 0);
}

// Without a hook, paper counts as shown whenever HImage holds one.
int PaperShown()
{
    return sgHooks.paperShown ? sgHooks.paperShown() : HImage.paper != nullptr;
}

void FaitSizeUndo(int x0, int y0, int x1, int y1)
{
    if (sgHooks.faitSizeUndo)
        sgHooks.faitSizeUndo(x0, y0, x1, y1);
}

void RemoteUI(HReq* area, cMultiProject* project)
{
    if (sgHooks.remoteUI)
        sgHooks.remoteUI(area, project);
}

void ToggleDeviceSetPanel()
{
    if (sgHooks.toggleDeviceSetPanel)
        sgHooks.toggleDeviceSetPanel();
}

void NavigatorPanelToggle(int open)
{
    if (sgHooks.navigatorPanelToggle)
        sgHooks.navigatorPanelToggle(open);
}

void BarGridChange()
{
    if (sgHooks.barGridChange)
        sgHooks.barGridChange();
}

void BarGuidesChange()
{
    if (sgHooks.barGuidesChange)
        sgHooks.barGuidesChange();
}

void FaitMetaFonctionEx(int (*event)(), void (*close)(), void (*enter)(), void (*hud)(cHudContext*))
{
    if (sgHooks.faitMetaFonctionEx)
        sgHooks.faitMetaFonctionEx(event, close, enter, hud);
}

// Takes no arguments and returns a pointer to a function returning int, or null when no hook is
// installed.
int (*GetMeta())()
{
    return sgHooks.getMeta ? sgHooks.getMeta() : nullptr;
}

void GridPanelToggle(int open)
{
    if (sgHooks.gridPanelToggle)
        sgHooks.gridPanelToggle(open);
}

void GuidesPanelToggle(int open)
{
    if (sgHooks.guidesPanelToggle)
        sgHooks.guidesPanelToggle(open);
}

// Without a hook the result is 0 and *w and *h are left unwritten, so test the result before
// reading them.
int CustomBrushSize(int* w, int* h)
{
    return sgHooks.customBrushSize ? sgHooks.customBrushSize(w, h) : 0;
}

void SetStencilColor(Pixel colour)
{
    if (sgHooks.setStencilColor)
        sgHooks.setStencilColor(colour);
}

void DispSetPanelToggle(int open)
{
    if (sgHooks.dispSetPanelToggle)
        sgHooks.dispSetPanelToggle(open);
}

void LightTablePanelToggle(int open)
{
    if (sgHooks.lightTablePanelToggle)
        sgHooks.lightTablePanelToggle(open);
}

} // namespace nDisplayHooks
