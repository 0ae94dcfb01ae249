// Commands of the layer panel on the current project: layers, images, frames,
// keys, sound and the clipboard.
#pragma once

#include "layerpanel/lpcurrent.h"
#include "layerpanel/lpimagecommands.h"
#include "layerpanel/lpkeycommands.h"
#include "layerpanel/lplayercommands.h"
#include "layerpanel/lplayout.h"
#include "layerpanel/lpmerge.h"
#include "layerpanel/lpview.h"
