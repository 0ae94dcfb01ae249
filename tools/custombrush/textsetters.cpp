#include "tools/custombrush/textsetters.h"

#include "blend/toolcontext.h"
#include "core/wstring.h"
#include "platform/cgfont.h"
#include "requester/aibuttoncalls.h"
#include "requester/aitextbutton.h"
#include "tools/custombrush/glyphlayout.h"
#include "tools/custombrush/textblock.h"
#include "tools/custombrush/texttool.h"

#include <cmath>
#include <cstdio>
#include <memory>

namespace {

Textbrush16Tool* TextToolOf(ToolContext* ctx)
{
    return ctx ? ReadyTextTool(ctx->Tool) : nullptr;
}

void TextShowNumber(HReq* panel, int id, char const* format, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    AISetTextButton(panel, id, cWString(text, cWString::eDefault));
}

void TextShowInteger(HReq* panel, int id, int value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%d", value);
    AISetTextButton(panel, id, cWString(text, cWString::eDefault));
}

// A real setting: on flag, value, its panel check box and text field.
double TextSetReal(ToolContext* ctx, int Textbrush16Tool::*on, double Textbrush16Tool::*field, double value,
               int check, int textId)
{
    Textbrush16Tool* tool = TextToolOf(ctx);
    if (!tool)
        return 0.0;
    double const previous = tool->*field * tool->*on;
    tool->*on = 1;
    tool->*field = value;
    if (tool->Panel) {
        AIChangeCheckBox(tool->Panel, check, 1);
        TextShowNumber(tool->Panel, textId, "%.1f", value);
        TextToolShowWidth(tool);
    }
    return previous;
}

// An integer effect: as TextSetReal, then the mask or image path is chosen again.
int TextSetInteger(ToolContext* ctx, int Textbrush16Tool::*on, int Textbrush16Tool::*field, int value, int check,
               int textId)
{
    Textbrush16Tool* tool = TextToolOf(ctx);
    if (!tool)
        return 0;
    int const previous = tool->*field * tool->*on;
    tool->*on = 1;
    tool->*field = value;
    if (tool->Panel) {
        AIChangeCheckBox(tool->Panel, check, 1);
        TextShowInteger(tool->Panel, textId, value);
        TextToolShowWidth(tool);
    }
    MakeModePop(tool);
    return previous;
}

Pixel TextSetColour(ToolContext* ctx, int Textbrush16Tool::*on, int Textbrush16Tool::*width, Pixel Textbrush16Tool::*field,
                int red, int green, int blue, int check, int textId, int colourId)
{
    Pixel const colour = nPixel::Make(255, red & 255, green & 255, blue & 255);
    Textbrush16Tool* tool = TextToolOf(ctx);
    if (!tool)
        return colour;
    Pixel const previous = tool->*field;
    tool->*field = colour;
    tool->*on = 1;
    if (tool->Panel) {
        AIChangeCheckBox(tool->Panel, check, 1);
        TextShowInteger(tool->Panel, textId, tool->*width);
        AISetButtonColor(tool->Panel, colourId, colour, 0);
        TextToolShowWidth(tool);
    }
    MakeModePop(tool);
    return previous;
}

// The glyphs of a text with the tool's font; null without one.
std::unique_ptr<cArray<int>> TextGlyphs(Textbrush16Tool* tool, cWString const& text)
{
    if (!tool->GlyphFont)
        return nullptr;
    return std::unique_ptr<cArray<int>>(tool->GlyphFont->Compile(text));
}

} // namespace

void TextToolShowWidth(Textbrush16Tool* tool)
{
    if (!tool || !tool->Panel)
        return;
    std::unique_ptr<cArray<int>> glyphs = TextGlyphs(tool, TextToolText(tool));
    double const width = glyphs ? cgTextLen(tool, *glyphs) : 0.0;
    char text[64];
    std::snprintf(text, sizeof text, "%.1f", width);
    AISetButtonName(tool->Panel, 170, 0, "%s", text);
}

double TextTool_SetSize(ToolContext* ctx, double size)
{
    Textbrush16Tool* tool = TextToolOf(ctx);
    if (!tool)
        return 0.0;
    double const previous = tool->Size;
    tool->Size = size >= 0.5 ? size : 0.5; // NaN too
    if (tool->Panel) {
        TextShowNumber(tool->Panel, 30, "%.1f", tool->Size);
        TextToolShowWidth(tool);
    }
    return previous;
}

double TextTool_SetRotate(ToolContext* ctx, double radians)
{
    return TextSetReal(ctx, &Textbrush16Tool::RotateOn, &Textbrush16Tool::Rotate, radians * 57.29577951308232, 71, 70);
}

double TextTool_SetSpace(ToolContext* ctx, double space)
{
    return TextSetReal(ctx, &Textbrush16Tool::SpaceOn, &Textbrush16Tool::Space, space, 51, 50);
}

double TextTool_SetItalic(ToolContext* ctx, double italic)
{
    return TextSetReal(ctx, &Textbrush16Tool::ItalicOn, &Textbrush16Tool::Italic, italic, 61, 60);
}

double TextTool_SetTracking(ToolContext* ctx, double track)
{
    return TextSetReal(ctx, &Textbrush16Tool::TrackOn, &Textbrush16Tool::Track, track, 81, 80);
}

double TextTool_SetXScale(ToolContext* ctx, double scale)
{
    return TextSetReal(ctx, &Textbrush16Tool::XScaleOn, &Textbrush16Tool::XScale, scale, 41, 40);
}

int TextTool_SetOutline(ToolContext* ctx, int outline)
{
    return TextSetInteger(ctx, &Textbrush16Tool::OutlineOn, &Textbrush16Tool::Outline, outline, 101, 100);
}

int TextTool_SetBorder(ToolContext* ctx, int border)
{
    return TextSetInteger(ctx, &Textbrush16Tool::BorderOn, &Textbrush16Tool::Border, border, 121, 120);
}

int TextTool_SetSmooth(ToolContext* ctx, int smooth)
{
    return TextSetInteger(ctx, &Textbrush16Tool::SmoothOn, &Textbrush16Tool::Smooth, smooth, 111, 110);
}

int TextTool_SetGlow(ToolContext* ctx, int glow)
{
    return TextSetInteger(ctx, &Textbrush16Tool::GlowOn, &Textbrush16Tool::Glow, glow, 131, 130);
}

Pixel TextTool_SetBorderColor(ToolContext* ctx, int red, int green, int blue)
{
    return TextSetColour(ctx, &Textbrush16Tool::BorderOn, &Textbrush16Tool::Border, &Textbrush16Tool::BorderColor, red,
                     green, blue, 121, 120, 124);
}

Pixel TextTool_SetGlowColor(ToolContext* ctx, int red, int green, int blue)
{
    return TextSetColour(ctx, &Textbrush16Tool::GlowOn, &Textbrush16Tool::Glow, &Textbrush16Tool::GlowColor, red, green,
                     blue, 131, 130, 134);
}

int TextTool_CreateBrush(ToolContext* ctx, char const* text)
{
    return TextTool_CreateBrush(ctx, cWString(text ? text : "", cWString::eDefault));
}

int TextTool_CreateBrush(ToolContext* ctx, cWString const& text)
{
    Textbrush16Tool* tool = TextToolOf(ctx);
    if (!tool)
        return 0;
    std::unique_ptr<cArray<int>> glyphs = TextGlyphs(tool, text.IsEmpty() ? TextToolText(tool) : text);
    return glyphs ? text_CreateBrush(tool, ctx, *glyphs) : 0;
}

double TextTool_StringSize(ToolContext* ctx, char const* text)
{
    return TextTool_StringSize(ctx, cWString(text ? text : "", cWString::eDefault));
}

double TextTool_StringSize(ToolContext* ctx, cWString const& text)
{
    Textbrush16Tool* tool = TextToolOf(ctx);
    if (!tool)
        return 0.0;
    std::unique_ptr<cArray<int>> glyphs = TextGlyphs(tool, text);
    return glyphs ? cgTextLen(tool, *glyphs) : 0.0;
}
