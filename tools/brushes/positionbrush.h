// The position brush (tool type 1003): moves the whole page, and on request
// the selection mask, by an offset, turned and scaled about the page centre.
// The tool carries the parameters the position draw mode and the settings
// panel exchange, and its dot performs the move.
#pragma once

#include "tools/brushes/transformbrush.h"
#include "tools/transformparams.h"

using Posbrush16Tool = TransformBrush16Tool<PositionParams>;

constexpr int kPositionPlainMode = 26;     // plain samples, empty where the page uncovers
constexpr int kPositionFilteredMode = 27;  // filtered, repeating across the edges

// Null when out of memory.
NewTool* GetPosbrush16Tool();
// Opens the settings panel of the context's position tool, or raises it.
void EditPosTool(ToolContext* ctx);
// The parameters' exchange with the position draw mode:
// tools/transformparams.h (setting shows the values in an open panel).
