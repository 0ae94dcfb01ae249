// Stand-in: the tools of the brush, custom brush, fill and special-tool
// subsystems are not built yet. Each factory makes this least tool: the default
// operations, the type's localised name, a copy through Duplicate, and its
// name and draw mode kept in its preference section ("Name", "Mode"); a
// section without a name does not describe a tool (LoadParam gives 0).
#pragma once

struct NewTool;

// A new tool named by the localised text; null when out of memory.
NewTool* MakeStandInTool(int nameId);
