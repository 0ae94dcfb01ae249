// Applying the tool's shape settings to the custom brush: ChangedBrush made
// anew from Brush with the size, flips, border, opacity mapping, rotation,
// opaque and crop settings of the tool.
#pragma once

#include "core/pixel.h"

#include <cstdint>

struct ToolContext;

// Rebuilds ChangedBrush of the context's custom brush tool. When the blocks
// it needs would not fit in memory (or a size leaves the int range), warns
// with text 1000 and leaves ChangedBrush as it was.
void ApplyChange(ToolContext* ctx);
// Stores the settings in the context's custom brush tool, then ApplyChange.
void ApplyChangeCBrush(ToolContext* ctx, int width, int height, double rotation, int border, Pixel borderColor,
                       int opaque, int flipX, int flipY, int optimize, int opacityMapOn, int antiAlias);

// The size of the rebuilt brush: a width x height target with a border on
// each side, turned by rotation degrees under the pixel aspect, in whole
// pixels and with the parity of the target. False when a side leaves the int range.
bool ApplyChangeResultSize(int width, int height, int border, double rotation, double aspect, int* resultW,
                           int* resultH);
