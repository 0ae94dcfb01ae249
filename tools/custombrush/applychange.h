// Applying the tool's shape settings to the custom brush: ChangedBrush made
// anew from Brush with the size, flips, border, opacity mapping, rotation,
// opaque and crop settings of the tool.
#pragma once

#include "core/pixel.h"

#include <cstdint>

struct Custombrush16Tool;
struct ToolContext;

// Rebuilds ChangedBrush of the context's custom brush tool, aside: the brush in
// use stays until the new one is whole. When a block it needs would hold more
// pixels than an int counts (BrushChangedSize: text 1000), or the blocks
// together do not fit in BrushChangeRoom, or one cannot be had (WarnBrushMemory),
// warns once and leaves ChangedBrush as it was: false. True otherwise (also
// without a brush).
bool ApplyChange(ToolContext* ctx);
// The settings ApplyChange reads, as a tool has them.
struct cBrushShape {
    int width, height;
    double rotation;
    int border;
    Pixel borderColor;
    int opaque, flipX, flipY, optimize, opacityMapOn, antiAlias;
};
cBrushShape BrushShapeOf(Custombrush16Tool const* tool);
// ApplyChange; a refused change puts the tool's settings back to before (false).
bool ApplyChangeOr(ToolContext* ctx, cBrushShape const& before);
// Stores the settings in the context's custom brush tool, then ApplyChange; a
// refused change puts the settings back as they were (false).
bool ApplyChangeCBrush(ToolContext* ctx, int width, int height, double rotation, int border, Pixel borderColor,
                       int opaque, int flipX, int flipY, int optimize, int opacityMapOn, int antiAlias);

// The memory a changed brush may take: the block budget's room
// (raster/blocklimits.h OutsideMemoryRoom), within what the system has now.
std::uint64_t BrushChangeRoom();

// Warns that a changed brush of width x height whose blocks take bytes is
// refused for memory, with the bytes asked and those free.
void WarnBrushMemory(long long width, long long height, std::uint64_t bytes);

