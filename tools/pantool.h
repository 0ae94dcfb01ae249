// The pan tool: shifts the current image and/or the selection by the distance
// the pointer has travelled since the press, wrapping round the edges (draw
// mode 29, tile) or leaving the uncovered area empty (draw mode 28, shift, also
// with the second button alone). A press-to-release drag is one undo group.
// Dot codes: bit 1 (2) leaves the selection alone, bit 2 (4) the image.
#pragma once

#include "tools/newtool.h"

struct HReq;

struct Panbrush16Tool : NewTool {
    HReq* Panel;
    int MoveImage;      // 1
    int MoveSelection;  // 0
    int SubPixel;       // 0: offsets rounded to whole pixels
    double PressX, PressY;
};

constexpr int kPanTileMode = 29;
constexpr int kPanShiftMode = 28;

// Null when out of memory.
NewTool* GetPanbrush16Tool();
void EditPanTool(ToolContext* ctx);
