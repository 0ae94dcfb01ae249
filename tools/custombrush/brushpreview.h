// Previews of the custom brush on the canvas: the pointer preview (the tool's
// preview slot) and the change preview of the edit panel.
#pragma once

#include "core/pixel.h"

struct ToolContext;
struct cPointDevice;

// The preview slot: the next dab under the pointer (flag 1234: plain size, full opacity, no angle).
void CustombrushPreview(ToolContext* ctx, cPointDevice* device, int flag);
// Stores the settings as ApplyChangeCBrush does and shows the first image so changed at the view centre.
void FaitPreviewCBrush(ToolContext* ctx, int width, int height, double rotation, int border, Pixel borderColor,
                       int opaque, int flipX, int flipY, int optimize, int opacityMapOn, int antiAlias);
