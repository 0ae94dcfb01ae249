// Direct setters of the text tool found through a drawing context: each
// switches its setting on, refreshes the open panel and answers the value
// before (0 when the setting was off). With another tool in the context they
// change nothing and answer 0 (the colour setters the colour given).
#pragma once

#include "core/pixel.h"

class cWString;
struct ToolContext;

double TextTool_SetSize(ToolContext* ctx, double size);       // at least 0.5; no on flag
double TextTool_SetRotate(ToolContext* ctx, double radians);  // stored and answered in degrees
double TextTool_SetSpace(ToolContext* ctx, double space);
double TextTool_SetItalic(ToolContext* ctx, double italic);
double TextTool_SetTracking(ToolContext* ctx, double track);
double TextTool_SetXScale(ToolContext* ctx, double scale);
int TextTool_SetOutline(ToolContext* ctx, int outline);
int TextTool_SetBorder(ToolContext* ctx, int border);
int TextTool_SetSmooth(ToolContext* ctx, int smooth);
int TextTool_SetGlow(ToolContext* ctx, int glow);
// Each component's low 8 bits, alpha 255; answers the colour before.
Pixel TextTool_SetBorderColor(ToolContext* ctx, int red, int green, int blue);
Pixel TextTool_SetGlowColor(ToolContext* ctx, int red, int green, int blue);
// Makes the custom brush from the 8-bit text (the tool's own when empty or
// null); 1 when made.
int TextTool_CreateBrush(ToolContext* ctx, char const* text);
int TextTool_CreateBrush(ToolContext* ctx, cWString const& text);
// Width of the text in pixels with the tool's settings.
double TextTool_StringSize(ToolContext* ctx, char const* text);
double TextTool_StringSize(ToolContext* ctx, cWString const& text);

// Shows the width of the tool's text in the open panel's label.
struct Textbrush16Tool;
void TextToolShowWidth(Textbrush16Tool* tool);
