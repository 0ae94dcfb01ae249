// Preferences of the canvas display's panels, read at start-up and written at shut-down.
#pragma once

#include "display/displaylutprefs.h"
#include "display/displayprefs.h"
#include "display/grid.h"
#include "display/guides.h"
#include "display/lighttable.h"
#include "display/navpanel.h"
#include "display/overlaytoggles.h"
