// The select, pan, crop and zoom tools' factories and settings (the fill tool
// is tools/filltool.h, the select tool tools/selectionbrush.h).
//
// Stand-in: until the pan, crop and zoom tools exist each factory makes the
// least tool of tools/standintool.h.
#pragma once

#include "tools/filltool.h"
#include "tools/selectionbrush.h"
#include "tools/standintool.h"

inline NewTool* GetPanbrush16Tool() { return MakeStandInTool(23900); }
inline NewTool* GetCrop16Tool() { return MakeStandInTool(24600); }
inline NewTool* GetZoom16Tool() { return MakeStandInTool(24700); }
// Opens the tools bin panel in the tool panel's place.
inline void OpenBrushBin() {}
