// The select, pan, crop and zoom tools' factories and settings (the fill tool
// is tools/filltool.h, the select tool tools/selectionbrush.h).
#pragma once

#include "tools/croptool.h"
#include "tools/filltool.h"
#include "tools/pantool.h"
#include "tools/selectionbrush.h"
#include "tools/toolsbin.h"
#include "tools/zoomtool.h"

