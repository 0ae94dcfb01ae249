// The wrap brush (tool type 1006): redraws the whole page, and on request the
// selection mask, in perspective onto a quadrilateral whose corners the wrap
// draw mode lets the user place. The tool carries the parameters the mode and
// the settings panel exchange, and its dot performs the wrap.
#pragma once

#include "tools/brushes/transformbrush.h"
#include "tools/transformparams.h"

using Wrapbrush16Tool = TransformBrush16Tool<WrapParams>;

constexpr int kWrapOnceMode = 26;  // the image once, inside the quadrilateral
constexpr int kWrapTileMode = 27;  // repeated over the page toward the horizon

// Null when out of memory.
NewTool* GetWrapbrush16Tool();
// Opens the settings panel of the context's wrap tool, or raises it.
void EditWrapTool(ToolContext* ctx);
// The parameters' exchange with the wrap draw mode: tools/transformparams.h
// (setting shows the corners in an open panel).
