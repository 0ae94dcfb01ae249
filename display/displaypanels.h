// The canvas display's panels: navigator, light table, grid, guides and display
// options.
#pragma once

#include "display/gridpanels.h"
#include "display/lighttable.h"
#include "display/navpanel.h"
#include "display/overlaytoggles.h"
