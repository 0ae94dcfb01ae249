// The select, pan, crop and zoom tools' factories and settings (the fill tool
// is tools/filltool.h).
//
// Stand-in: until these tools exist each factory makes the least tool of
// tools/standintool.h, and the select tool's gap closing is not kept.
#pragma once

#include "tools/filltool.h"
#include "tools/standintool.h"

inline NewTool* GetSelectbrush16Tool() { return MakeStandInTool(23359); }
inline NewTool* GetPanbrush16Tool() { return MakeStandInTool(23900); }
inline NewTool* GetCrop16Tool() { return MakeStandInTool(24600); }
inline NewTool* GetZoom16Tool() { return MakeStandInTool(24700); }
inline void ToolSelectSetGapCloser(NewTool*, bool) {}
// Opens the tools bin panel in the tool panel's place.
inline void OpenBrushBin() {}
