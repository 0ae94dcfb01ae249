// The selection brush (tool type 1005): the tool through which the select
// variants of the shape modes edit the project's selection instead of the
// image. Polygons and ellipses are filled into the stroke mask, optionally
// feathered, and blended into the selection in add or subtract mode; a click of
// the flood-select mode selects similar colours (Dot with code 2) and holding the
// button previews that region (Preview with code 1).
#pragma once

#include "tools/newtool.h"

#include <cstdint>

struct HReq;
struct MaskBlock;
struct ToolContext;

struct Selectbrush16Tool {
    NewTool Header;
    HReq* Panel = nullptr;
    int Feather = 0;        // Gaussian softening radius of each new part, 0 .. 100
    int SubtractPress = 0;  // the latest press carried the second button
    int AntiAlias = 1;
    std::uint8_t GapCloser = 0; // the flood variant: the panel shows the flood settings
    int Gap = 0;            // 0 .. 10
    int Grow = 0;           // -50 .. 50
    int Tolerance = 25;     // 0 .. 255
    int RangeMode = 0;      // 0 .. 4
};

enum : int { kSelectModeAdd = 21, kSelectModeSubtract = 22, kSelectModeReplace = 35 };

// A new tool with the defaults; null when out of memory.
NewTool* GetSelectbrush16Tool();
// The tool as a selection brush, null for any other tool.
Selectbrush16Tool* AsSelectTool(NewTool* tool);
void ToolSelectSetGapCloser(NewTool* tool, bool on);

// Opens the tool's panel, or brings it to the front.
void EditSelectTool(ToolContext* ctx);
int SelectPanelMessage(HReq* req, int message, void* data);

void ClearCurrentSelection();
// An empty selection stays empty.
void InvertCurrentSelection();

// Zeroes the rectangle of the mask, clipped to it.
void WetClear(MaskBlock* mask, int x, int y, int w, int h);
