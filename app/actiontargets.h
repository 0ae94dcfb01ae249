// Operations of the tools, brushes, custom brush, keyframes and the standard
// panels that the keyboard actions call.
#pragma once

#include "core/pixel.h"
#include "tools/custombrush/brushtransform.h"
#include "tools/newfoncdraw.h"
#include "tools/selectionbrush.h"

struct cPointDevice;
struct NewFoncDraw;
struct NewTool;
struct SelectionMask;
struct ToolContext;

// Custom brush and paper.
void CB_ChangeHandle();
void CB_MoveCustomHandle();
void CB_MetaBrushRot();
void CB_MetaBrushSize();
void CB_OptimizeSourceBrush(); // defined with the custom brush (tools/custombrush/brushimage.h)
void CB_ChangeAnimBrush(int step);
void CB_ToggleStampBrush();

