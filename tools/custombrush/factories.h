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
#include "tools/custombrush/brushcut.h"
#include "tools/custombrush/cuttool.h"
