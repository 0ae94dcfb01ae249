// What the ellipse and circle fills ask of the fill tool: whether a fill
// needs a gradient vector, and the default vector it takes otherwise.
#pragma once

#include "tools/filltool.h"
