/*
 * Passes calls for the brush, the text tool, colour picking and opacity curves on to a table of
 * function pointers. SetScriptToolHooks replaces the whole table, and each function in nScriptTool
 * tests its own slot at every call, so the table may be partly filled or set late.
 */
#include "pluginhost/scripttoolhooks.h"

namespace {
cScriptToolHooks sgHooks;
} // namespace

void SetScriptToolHooks(cScriptToolHooks const& hooks)
{
    // Copies every slot, so the caller's struct need not live on, but a slot left null there also
    // clears an earlier one. To change one slot, copy ScriptToolHooks(), edit the copy and set it.
    sgHooks = hooks;
}

cScriptToolHooks const& ScriptToolHooks()
{
    return sgHooks;
}

namespace nScriptTool {

void CustomBrush_SetStampMode(int mode)
{
    if (sgHooks.setStampMode)
        sgHooks.setStampMode(mode);
}

void CustomBrush_SetHandle(int x, int y)
{
    if (sgHooks.setHandle)
        sgHooks.setHandle(x, y);
}

void CB_FlipBrushX()
{
    if (sgHooks.flipX)
        sgHooks.flipX();
}

void CB_FlipBrushY()
{
    if (sgHooks.flipY)
        sgHooks.flipY();
}

void CB_AddOutLineQuorvel(Pixel colour)
{
    if (sgHooks.addOutline)
        sgHooks.addOutline(colour);
}

int GetCustomBrushSize(int* width, int* height, int* hx, int* hy)
{
    *width = *height = *hx = *hy = 0;
    // The four outputs were set to 0 above, so they hold values even without a hook; all four
    // pointers must be non-null.
    return sgHooks.brushInfo ? sgHooks.brushInfo(width, height, hx, hy) : 0;
}

int CustomBrushImageCount()
{
    return sgHooks.brushImageCount ? sgHooks.brushImageCount() : 0;
}

int GereLoadBrush(char const* path)
{
    // The fallback is -1 because 0 already means success for the file operations.
    return sgHooks.loadBrush ? sgHooks.loadBrush(path) : -1;
}

int GereRexxSaveBrush(char const* path, int flag)
{
    return sgHooks.saveBrush ? sgHooks.saveBrush(path, flag) : -1;
}

int GereSaveSequenceBrush(char const* path)
{
    return sgHooks.saveBrushAnim ? sgHooks.saveBrushAnim(path) : -1;
}

cWString TextTool_Enum(eScriptTextList list, int font, int index)
{
    return sgHooks.textList ? sgHooks.textList(list, font, index) : cWString();
}

void TextTool_SetFontName(cWString const& name)
{
    if (sgHooks.textSetFontName)
        sgHooks.textSetFontName(name);
}

void TextTool_CreateBrush(cWString const& text)
{
    if (sgHooks.textCreateBrush)
        sgHooks.textCreateBrush(text);
}

double TextTool_StringSize(cWString const& text)
{
    return sgHooks.textStringSize ? sgHooks.textStringSize(text) : 0.0;
}

double TextTool_Set(eScriptTextOption option, double value)
{
    return sgHooks.textSet ? sgHooks.textSet(option, value) : 0.0;
}

Pixel TextTool_SetColour(eScriptTextColour option, Pixel colour)
{
    return sgHooks.textSetColour ? sgHooks.textSetColour(option, colour) : 0;
}

Pixel FastPicColor(int* button)
{
    *button = -1;
    // The button was set to -1 above, which tells "nothing picked" apart from a picked colour
    // whose value is 0.
    return sgHooks.pickColour ? sgHooks.pickColour(button) : 0;
}

void SetOpacityMappingLine(int vertical, double x1, double y1, double x2, double y2)
{
    if (sgHooks.opacityLine)
        sgHooks.opacityLine(vertical, x1, y1, x2, y2);
}

} // namespace nScriptTool
