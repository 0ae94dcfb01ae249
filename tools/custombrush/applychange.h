// Applying the tool's shape settings to the custom brush: ChangedBrush made
// anew from Brush with the size, flips, border, opacity mapping, rotation,
// opaque and crop settings of the tool.
#pragma once

#include "core/pixel.h"

struct ToolContext;

// Rebuilds ChangedBrush of the context's custom brush tool. When a block it
// needs would hold more pixels than an int counts (BrushChangedSize), or the
// blocks together would not fit in the memory there is, warns with text 1000
// and leaves ChangedBrush as it was.
void ApplyChange(ToolContext* ctx);
// Stores the settings in the context's custom brush tool, then ApplyChange.
void ApplyChangeCBrush(ToolContext* ctx, int width, int height, double rotation, int border, Pixel borderColor,
                       int opaque, int flipX, int flipY, int optimize, int opacityMapOn, int antiAlias);

