// Operations of the tools, brushes, custom brush, keyframes and the standard
// panels that the keyboard actions call, gathered while those subsystems are
// being built. Each body in actiontargets.cpp is a stand-in; the subsystem that
// builds the operation replaces it and this declaration.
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

// Tool framework.
// One dot of the tool at the pointer sample: Down, Dot, the context's refresh,
// Up.
void ToolMouseDot(NewTool* tool, ToolContext* context, cPointDevice* device);
// The tool's on-canvas size handle and the reset of its parameters, when it has
// them.
void ToolMetaSize(NewTool* tool, ToolContext* context);
void ToolResetParameters(NewTool* tool);

// Custom brush and paper.
void CB_ChangeHandle();
void CB_MoveCustomHandle();
void CB_MetaBrushRot();
void CB_MetaBrushSize();
void CB_OptimizeSourceBrush(); // defined with the custom brush (tools/custombrush/brushimage.h)
void CB_ChangeAnimBrush(int step);
void CB_ToggleStampBrush();

