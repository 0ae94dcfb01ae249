// The custom brush, text and cut tools' factories and the brush makers from a
// selection, a flood or a shape.
#pragma once

struct NewTool;

struct ToolContext;
struct SelectionMask;
struct cPointDevice;
struct FShape;
struct MaskBlock;

NewTool* GetCustombrush16Tool(); // tools/custombrush/custombrushtool.cpp
#include "tools/custombrush/texttool.h" // the text tool's factory
#include "tools/custombrush/brushcut.h"
#include "tools/custombrush/cuttool.h"
