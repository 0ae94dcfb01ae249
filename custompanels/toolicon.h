// Button icons made from the current tool or a colour, written as DEEP stills
// into the configuration's icons folder under a name the clean-up may remove.
#pragma once

#include "core/pixel.h"
#include "core/wstring.h"

struct MaskBlock;
struct NewTool;
struct RGBABlock;

// Whether the tool is a painting tool (type numbers below 1000), which a
// button can bring back.
bool ToolCanBeGrabbed(NewTool const* tool);
// A new 24-pixel icon of the tool's brush image, image or A-pen-tinted mask;
// null when the tool yields no picture.
RGBABlock* ToolIcon(NewTool* tool);
// The mask as an image of the colour, alpha the mask's high byte, premultiplied.
RGBABlock* TintMask(MaskBlock const* mask, Pixel colour);
// Writes icon as "_" + a new identifier + ".dip" into the icons folder, frees
// it, and returns that file name (empty without a configuration, or when the
// file could not be written, which the writer says).
[[nodiscard]] cWString WriteGeneratedIcon(RGBABlock* icon);
