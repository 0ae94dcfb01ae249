// The layer panel's part in changing the current layer and image.
//
// Stand-in: until the panel's commands exist it makes a layer current through the editing API
// alone.
#pragma once

#include "core/wstring.h"
#include "layerpanel/lplayout.h"
#include "layerpanel/lpstate.h"
#include "project/layerchange.h"

class cLayer;

// Makes an image of a layer current as the panel does (with undo).
inline void LPChangeCurrentLayer(cLayer* layer, int image, int)
{
    PUChangeCurrentLayer(layer, image);
}
