/*
 * Passes calls from the gradient code on to functions held in one shared table, and gives a fixed
 * answer or does nothing where an entry is empty.
 */
#include "colour/gradient/gradienthooks.h"

namespace {
cGradientHooks sgHooks;
}

void SetGradientHooks(cGradientHooks const& hooks)
{
    // Replaces the whole table: an entry left empty in hooks also clears the one set before.
    sgHooks = hooks;
}

namespace nGradientHooks {

Pixel APen()
{
    // Alpha comes first: opaque black here, opaque white for BPen.
    return sgHooks.getAPen ? sgHooks.getAPen() : nPixel::Make(255, 0, 0, 0);
}

Pixel BPen()
{
    return sgHooks.getBPen ? sgHooks.getBPen() : nPixel::Make(255, 255, 255, 255);
}

void ToolDry(int code)
{
    if (sgHooks.toolDry)
        sgHooks.toolDry(code);
}

cFileConfig* ConfigFile()
{
    // May be null, so callers test it before use.
    return sgHooks.configFile ? sgHooks.configFile() : nullptr;
}

int ChooseFile(cWString& path, cWString const& pattern, char const* title, int save)
{
    // With no hook, path keeps its value.
    return sgHooks.chooseFile ? sgHooks.chooseFile(path, pattern, title, save) : 0;
}

void PanelToggle(int open)
{
    if (sgHooks.panelToggle)
        sgHooks.panelToggle(open);
}

void ShowColour(Pixel colour)
{
    if (sgHooks.showColour)
        sgHooks.showColour(colour);
}

int ExecSequenceFilter(char const* name, char const* title, int (*fn)(int, int, void*), void* data)
{
    // With no hook, fn never runs and data stays untouched.
    return sgHooks.execSequenceFilter ? sgHooks.execSequenceFilter(name, title, fn, data) : 0;
}

void FaitSizeUndo(int x0, int y0, int x1, int y1)
{
    if (sgHooks.faitSizeUndo)
        sgHooks.faitSizeUndo(x0, y0, x1, y1);
}

void MergePreviewIcon(RGBABlock* icon)
{
    if (sgHooks.mergePreviewIcon)
        sgHooks.mergePreviewIcon(icon);
}

} // namespace nGradientHooks
