// Preferences of the custom brush, text and paper panels, read at start-up and written at shut-down.
#pragma once

#include "tools/custombrush/brushedit.h"
#include "tools/custombrush/paper.h"
#include "tools/custombrush/texthistory.h"
#include "tools/custombrush/textpanel.h"
