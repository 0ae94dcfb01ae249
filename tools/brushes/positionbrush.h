// The position brush (tool type 1003): moves the whole page, and on request
// the selection mask, by an offset, turned and scaled about the page centre.
// The tool carries the parameters the position draw mode and the settings
// panel exchange, and its dot performs the move.
#pragma once

#include "tools/newtool.h"

#include <cstdint>

struct HReq;

// Shared whole with the position draw mode.
struct PositionParams {
    double X = 0;                // offset in page pixels
    double Y = 0;
    double Angle = 0;            // degrees
    double Scale = 0;            // percent, 100 unchanged
    double SecondScale = 0;      // percent; carried, not read
    std::int32_t Preview = 0;    // the mode shows a live preview
    std::uint8_t Image = 1;      // the move redraws the page
    std::uint8_t Mask = 1;       // the move redraws the selection mask
};

struct Posbrush16Tool : NewTool {
    HReq* Panel;
    PositionParams Params;
};

constexpr int kPositionPlainMode = 26;     // nearest source pixel
constexpr int kPositionFilteredMode = 27;  // filtered, repeating at the edges

// Null when out of memory.
NewTool* GetPosbrush16Tool();
// Opens the settings panel of the context's position tool, or raises it.
void EditPosTool(ToolContext* ctx);
// The context's tool's parameters out and in; setting shows the values in an
// open panel.
void PosBrushGetParam(ToolContext* ctx, PositionParams* params);
void PosBrushSetParam(ToolContext* ctx, PositionParams const* params);
// Turns the live preview off before an apply.
void StopPositionPreview(ToolContext* ctx);

// The position draw mode's: takes the parameters the panel edited.
void PosShapeSetParam(PositionParams* params);
