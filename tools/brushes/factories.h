// The brush tools' factories.
#pragma once

#include "tools/brushes/airbrush.h"
#include "tools/brushes/oil.h"
#include "tools/brushes/pencil.h"
#include "tools/brushes/pentool.h"
#include "tools/brushes/positionbrush.h"
#include "tools/brushes/proportional.h"
#include "tools/brushes/special.h"
#include "tools/brushes/warp.h"
#include "tools/brushes/wetbrush.h"
#include "tools/brushes/wrapbrush.h"
