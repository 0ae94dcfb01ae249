// The wrap brush (tool type 1006): redraws the whole page, and on request the
// selection mask, in perspective onto a quadrilateral whose corners the wrap
// draw mode lets the user place. The tool carries the parameters the mode and
// the settings panel exchange, and its dot performs the wrap.
#pragma once

#include "core/point2d.h"
#include "tools/newtool.h"

#include <cstdint>

struct HReq;

// Shared whole with the wrap draw mode.
struct WrapParams {
    // Where the page's top-left, top-right, bottom-right and bottom-left land.
    cPoint2D Corner[4];
    std::int32_t Vanishing = 0;  // bit 0: Vanish[0] is valid, bit 1: Vanish[1]
    cPoint2D Vanish[2];          // meeting points of top/bottom and right/left edges
    std::int32_t Horizon = 0;    // HorizonStart..HorizonEnd is valid
    cPoint2D HorizonStart, HorizonEnd;
    std::int32_t Preview = 0;    // the mode shows a live preview
    std::uint8_t Image = 1;      // the wrap redraws the page
    std::uint8_t Mask = 1;       // the wrap redraws the selection mask
};

struct Wrapbrush16Tool : NewTool {
    HReq* Panel;
    WrapParams Params;
};

constexpr int kWrapOnceMode = 26;  // the image once, inside the quadrilateral
constexpr int kWrapTileMode = 27;  // repeated over the page toward the horizon

// Null when out of memory.
NewTool* GetWrapbrush16Tool();
// Opens the settings panel of the context's wrap tool, or raises it.
void EditWrapTool(ToolContext* ctx);
// The context's tool's parameters out and in; setting shows the corners in an
// open panel.
void WrapBrushGetParam(ToolContext* ctx, WrapParams* params);
void WrapBrushSetParam(ToolContext* ctx, WrapParams const* params);
// Turns the live preview off before an apply.
void StopWrapperPreview(ToolContext* ctx);

// The wrap draw mode's: takes the parameters the panel edited.
void WrapShapeSetParam(WrapParams* params);
