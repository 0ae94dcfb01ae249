// What the script commands need of the custom brush, the text tool and the
// opacity mapping curves, which the shell provides once they exist. An empty
// slot does the least safe thing: nothing changes, a query answers "none"
// (0, an empty text), a load or save fails with -1.
#pragma once

#include "core/pixel.h"
#include "core/wstring.h"

// The text tool's options set by number.
enum eScriptTextOption : int {
    kTextSize,
    kTextRotate, // degrees
    kTextSpace,
    kTextItalic,
    kTextTracking,
    kTextXScale,
    kTextOutline,
    kTextBorder,
    kTextSmooth,
    kTextGlow,
};
enum eScriptTextColour : int { kTextBorderColour, kTextGlowColour };
enum eScriptTextList : int { kTextFonts, kTextScripts, kTextStyles };

struct cScriptToolHooks {
    // The custom brush tool (type 5).
    void (*setStampMode)(int mode) = nullptr;
    void (*setHandle)(int x, int y) = nullptr; // handle mode 5
    void (*flipX)() = nullptr;
    void (*flipY)() = nullptr;
    void (*addOutline)(Pixel colour) = nullptr;
    // Width, height and handle; 0 when there is no custom brush tool.
    int (*brushInfo)(int* width, int* height, int* hx, int* hy) = nullptr;
    int (*brushImageCount)() = nullptr;
    // 0 on success, else the file operation's code.
    int (*loadBrush)(char const* path) = nullptr;
    int (*saveBrush)(char const* path, int flag) = nullptr;
    int (*saveBrushAnim)(char const* path) = nullptr;

    // The text tool (type 9).
    cWString (*textList)(eScriptTextList list, int font, int index) = nullptr;
    void (*textSetFontName)(cWString const& name) = nullptr;
    void (*textCreateBrush)(cWString const& text) = nullptr;
    double (*textStringSize)(cWString const& text) = nullptr;
    // Switch the option on with the value; answer the previous value (0 when
    // it was off).
    double (*textSet)(eScriptTextOption option, double value) = nullptr;
    Pixel (*textSetColour)(eScriptTextColour option, Pixel colour) = nullptr;

    // Lets the user pick a colour on screen: the button (-1 none, 0 first, 1
    // second) in *button and the colour picked or under the pointer.
    Pixel (*pickColour)(int* button) = nullptr;

    // The current opacity mapping's horizontal (0) or vertical (1) curve
    // becomes the line between the two points of the unit square.
    void (*opacityLine)(int vertical, double x1, double y1, double x2, double y2) = nullptr;
};

void SetScriptToolHooks(cScriptToolHooks const& hooks);
cScriptToolHooks const& ScriptToolHooks();

namespace nScriptTool {
void CustomBrush_SetStampMode(int mode);
void CustomBrush_SetHandle(int x, int y);
void CB_FlipBrushX();
void CB_FlipBrushY();
void CB_AddOutLineQuorvel(Pixel colour);
int GetCustomBrushSize(int* width, int* height, int* hx, int* hy);
int CustomBrushImageCount();
int GereLoadBrush(char const* path);
int GereRexxSaveBrush(char const* path, int flag);
int GereSaveSequenceBrush(char const* path);
cWString TextTool_Enum(eScriptTextList list, int font, int index);
void TextTool_SetFontName(cWString const& name);
void TextTool_CreateBrush(cWString const& text);
double TextTool_StringSize(cWString const& text);
double TextTool_Set(eScriptTextOption option, double value);
Pixel TextTool_SetColour(eScriptTextColour option, Pixel colour);
Pixel FastPicColor(int* button);
void SetOpacityMappingLine(int vertical, double x1, double y1, double x2, double y2);
} // namespace nScriptTool
