// The select, pan, crop and zoom tools' factories and settings (the fill tool
// is tools/filltool.h).
//
// Stand-in: until the select tool exists its factory makes the least tool of
// tools/standintool.h, and its gap closing is not kept.
#pragma once

#include "tools/croptool.h"
#include "tools/filltool.h"
#include "tools/pantool.h"
#include "tools/standintool.h"
#include "tools/toolsbin.h"
#include "tools/zoomtool.h"

inline NewTool* GetSelectbrush16Tool() { return MakeStandInTool(23359); }
inline void ToolSelectSetGapCloser(NewTool*, bool) {}
