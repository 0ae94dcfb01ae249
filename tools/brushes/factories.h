// The brush tools' factories.
//
// Stand-in: until the other brush tools exist their factories make the least
// tool of tools/standintool.h under the brush's name.
#pragma once

#include "tools/brushes/airbrush.h"
#include "tools/brushes/oil.h"
#include "tools/brushes/pencil.h"
#include "tools/brushes/pentool.h"
#include "tools/brushes/proportional.h"
#include "tools/brushes/special.h"
#include "tools/brushes/warp.h"
#include "tools/brushes/wetbrush.h"
#include "tools/standintool.h"

inline NewTool* GetPosbrush16Tool() { return MakeStandInTool(23920); }
inline NewTool* GetWrapbrush16Tool() { return MakeStandInTool(23360); }
