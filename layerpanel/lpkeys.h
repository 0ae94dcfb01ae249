// The layer panel's key row and key commands.
#pragma once

#include "layerpanel/lpkeycommands.h"
#include "layerpanel/lpredraw.h"
