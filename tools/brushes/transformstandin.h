// Stand-in: the position and wrap brushes are not built yet. Their factories
// make the least tool of tools/standintool.h in draw mode 26 with one record
// per kind, exchanged with the shape modes (tools/transformparams.h), and a
// dot that renders it: code bit 2 leaves the mask out, bit 4 the image.
#pragma once

struct NewTool;

NewTool* MakeStandInPositionTool();
NewTool* MakeStandInWrapTool();
