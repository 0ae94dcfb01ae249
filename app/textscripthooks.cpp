/*
 * Lets script commands drive the text tool by filling the text slots of the script hook table.
 * Each hook is a thin adapter: it turns the script's strings, numbers and colours into what the
 * tool's setters take, and passes the setter's answer back where there is one. The setters work on
 * the tool context of the global current image, so a command affects whatever that holds when it
 * runs.
 */
#include "app/textscripthooks.h"

#include "core/mbstring.h"
#include "pluginhost/scripttoolhooks.h"
#include "project/himage.h"
#include "tools/custombrush/fontlist.h"
#include "tools/custombrush/textsetters.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

int TextHookInteger(double v)
{
    // Converting a NaN or an out-of-range double to int is undefined, and clamping alone would let
    // a NaN through. So NaN gives 0, 1e12 gives 2147483647, and 2.9 is cut to 2.
    if (std::isnan(v))
        return 0;
    return static_cast<int>(std::clamp(v, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

cWString TextHookList(eScriptTextList list, int font, int index)
{
    // Sorted before every lookup, so that a font number refers to the sorted list whichever of the
    // three lists is asked for first.
    SortFontList();
    char const* name = list == kTextFonts     ? TextTool_EnumFontList(font)
                       : list == kTextScripts ? TextTool_EnumScript(font, index)
                                              : TextTool_EnumStyle(font, index);
    // The tool answers null when it has no such entry; the script then gets an empty string.
    return name ? cWString(name, cWString::eUTF8) : cWString();
}

void TextHookSetFontName(cWString const& name)
{
    TextTool_SetFontName(&HImage.ToolCtx, cMBString(name, cWString::eUTF8).Chars());
}

void TextHookCreateBrush(cWString const& text)
{
    TextTool_CreateBrush(&HImage.ToolCtx, text);
}

double TextHookStringSize(cWString const& text)
{
    return TextTool_StringSize(&HImage.ToolCtx, text);
}

double TextHookSet(eScriptTextOption option, double value)
{
    ToolContext* ctx = &HImage.ToolCtx;
    switch (option) {
    case kTextSize: return TextTool_SetSize(ctx, value);
    // Scripts give degrees and the tool takes radians: 90 becomes about 1.571.
    case kTextRotate: return TextTool_SetRotate(ctx, value * M_PI / 180.0);
    case kTextSpace: return TextTool_SetSpace(ctx, value);
    case kTextItalic: return TextTool_SetItalic(ctx, value);
    case kTextTracking: return TextTool_SetTracking(ctx, value);
    case kTextXScale: return TextTool_SetXScale(ctx, value);
    case kTextOutline: return TextTool_SetOutline(ctx, TextHookInteger(value));
    case kTextBorder: return TextTool_SetBorder(ctx, TextHookInteger(value));
    case kTextSmooth: return TextTool_SetSmooth(ctx, TextHookInteger(value));
    case kTextGlow: return TextTool_SetGlow(ctx, TextHookInteger(value));
    }
    return 0.0;
}

Pixel TextHookSetColour(eScriptTextColour option, Pixel colour)
{
    int const r = nPixel::Red(colour), g = nPixel::Green(colour), b = nPixel::Blue(colour);
    // Any option other than the border colour sets the glow colour, so a new colour option needs a
    // case of its own here.
    return option == kTextBorderColour ? TextTool_SetBorderColor(&HImage.ToolCtx, r, g, b)
                                       : TextTool_SetGlowColor(&HImage.ToolCtx, r, g, b);
}

} // namespace

void InstallTextScriptHooks()
{
    // Keeps the slots others have filled.
    cScriptToolHooks hooks = ScriptToolHooks();
    hooks.textList = TextHookList;
    hooks.textSetFontName = TextHookSetFontName;
    hooks.textCreateBrush = TextHookCreateBrush;
    hooks.textStringSize = TextHookStringSize;
    hooks.textSet = TextHookSet;
    hooks.textSetColour = TextHookSetColour;
    SetScriptToolHooks(hooks);
}
