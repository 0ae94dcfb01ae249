// The zoom tool: no parameters and no painting; the zoom shape mode zooms, the
// tool only offers a panel with a one-line hint.
#pragma once

#include "tools/newtool.h"

struct HReq;

struct Zoom16Tool : NewTool {
    HReq* Panel;
};

// Null when out of memory.
NewTool* GetZoom16Tool();
void EditZoomTool(ToolContext* ctx);
