// Previews of the custom brush on the canvas: the pointer preview (the tool's
// preview slot) and the change preview of the edit panel.
#pragma once

#include "core/pixel.h"

struct RGBABlock;
struct ToolContext;
struct cPointDevice;

// The preview slot: the next dab under the pointer (flag 1234: plain size, full opacity, no angle).
void CustombrushPreview(ToolContext* ctx, cPointDevice* device, int flag);
// Stores the settings as ApplyChangeCBrush does and shows the first image so changed at the view centre.
void FaitPreviewCBrush(ToolContext* ctx, int width, int height, double rotation, int border, Pixel borderColor,
                       int opaque, int flipX, int flipY, int optimize, int opacityMapOn, int antiAlias);

// The brush with the change preview's border around it: a block larger by the
// border on each side whose pixel (x, y) is what ReadPixelsCBPreview reads at
// the brush position of that pixel: the brush, with the colour behind it scaled
// by the largest alpha within the border's square. Null when out of memory.
RGBABlock* MakeBorderPreviewImage(RGBABlock const* brush, int border, Pixel colour);
