// Preferences of the brush panels and the colour history, read at start-up and written at shut-down.
#pragma once

#include "tools/brushes/colorhisto.h"
#include "tools/brushes/connectionsettings.h"
#include "tools/brushes/opacitymappingeditor.h"

