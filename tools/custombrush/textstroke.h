// The text tool while the user points and draws: one dab (a letter or the
// whole text), dabs spaced along a segment, the text shown under the pointer,
// the keyboard steps of size and opacity, and the defaults of every setting.
#pragma once

#include "blend/imageblend.h"
#include "core/array.h"

#include <memory>

struct Textbrush16Tool;
struct ToolContext;
struct cPointDevice;

// The text's glyph codes (empty without a glyph font).
std::unique_ptr<cArray<int>> TextToolGlyphs(Textbrush16Tool* tool);

void TextToolDot(ToolContext* ctx, cPointDevice* sample, int flags);
// Bit 0 of flags: the first segment of a figure, walked even when of length 0.
void TextToolLine(ToolContext* ctx, cPointDevice* from, cPointDevice* to, int flags);
void TextToolPreview(ToolContext* ctx, cPointDevice* sample, int flags);
// which 0: size, 1: opacity, by one.
void TextToolIncrease(ToolContext* ctx, int which);
void TextToolDecrease(ToolContext* ctx, int which);
