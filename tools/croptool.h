// The crop tool and the crop rectangle mode: the mode shows the rectangle on
// the canvas (the first button moves it, the second resizes it), the panel
// edits it, each writes every change into the other, and Enter or the panel's
// crop button makes a new project of the rectangle. The mode's initialisation
// function is declared with the other shape modes (tools/shapemodes.h).
#pragma once

#include "tools/newtool.h"

struct HReq;

struct CropParams {
    int x;
    int y;
    int width;
    int height;
    int constrain;  // 1 keeps width : height at the page's ratio
};

struct Crop16Tool : NewTool {
    HReq* Panel;
    CropParams Params;
};

// Null when out of memory.
NewTool* GetCrop16Tool();
void EditCropTool(ToolContext* ctx);
// Copies the rectangle into the context's tool (when it is a crop tool) and its
// open panel.
void CropSetParam(ToolContext* ctx, CropParams const* params);
// The mode takes the rectangle and redraws it.
void CropShapeSetParam(CropParams const* params);

// The other side at the page's ratio, rounded.
int CropHeightFromWidth(int width, int pageW, int pageH);
int CropWidthFromHeight(int height, int pageW, int pageH);

// The mode's state, rectangle and outline, for the tests.
int CropModeState();
CropParams CropModeParams();
void CropModeOutline(double out[4]);
