// Moving through the current project's layers, images and keys from the layer
// panel, its image selection, fitting the time line and the marks row.
#pragma once

#include "layerpanel/lpcurrent.h"
#include "layerpanel/lpkeycommands.h"
#include "layerpanel/lplayout.h"
#include "layerpanel/lpredraw.h"
#include "layerpanel/lpstate.h"
