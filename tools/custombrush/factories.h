// The custom brush, text and cut tools' factories and the brush makers.
//
// Stand-in: until the custom brush exists each factory makes the least tool of
// tools/standintool.h, gap closing is not kept, and no brush can be made from
// a selection, a flood or a shape (0).
#pragma once

#include "tools/standintool.h"

struct ToolContext;
struct SelectionMask;
struct cPointDevice;
struct FShape;
struct MaskBlock;

NewTool* GetCustombrush16Tool(); // tools/custombrush/custombrushtool.cpp
#include "tools/custombrush/texttool.h" // the text tool's factory
inline NewTool* GetCutbrush16Tool() { return MakeStandInTool(23749); }
inline void ToolCutSetGapCloser(NewTool*, bool) {}
inline int Custombrush16CutSelect(ToolContext*, SelectionMask*) { return 0; }
inline int Custombrush16CopySelect(ToolContext*, SelectionMask*) { return 0; }
inline int Custombrush16CutFlood(ToolContext*, cPointDevice*) { return 0; }
inline int Custombrush16CopyFlood(ToolContext*, cPointDevice*) { return 0; }
inline int Custombrush16CutShape(ToolContext*, FShape*, int) { return 0; }
inline int Custombrush16CopyShape(ToolContext*, FShape*, int) { return 0; }
// Remaps a rectangle of a blurred mask so the soft edge lies inside the outline;
// the mask is left as blurred.
inline void FeatherMaskIn(MaskBlock*, int, int, int, int) {}
