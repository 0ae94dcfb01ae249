// The brush tools' factories.
//
// Stand-in: until the brush tools exist each factory makes the least tool of
// tools/standintool.h under the brush's name.
#pragma once

#include "tools/standintool.h"

inline NewTool* GetAirbrush16Tool() { return MakeStandInTool(23350); }
inline NewTool* GetOilbrush16Tool() { return MakeStandInTool(23352); }
inline NewTool* GetPenbrush16Tool() { return MakeStandInTool(23353); }
inline NewTool* GetWetbrush16Tool() { return MakeStandInTool(23355); }
inline NewTool* GetPropbrush16Tool() { return MakeStandInTool(23354); }
inline NewTool* GetPencilbrush16Tool() { return MakeStandInTool(23361); }
inline NewTool* GetWarpbrush16Tool() { return MakeStandInTool(23356); }
inline NewTool* GetSpecialbrush16Tool() { return MakeStandInTool(23358); }
inline NewTool* GetPosbrush16Tool() { return MakeStandInTool(23920); }
inline NewTool* GetWrapbrush16Tool() { return MakeStandInTool(23360); }
