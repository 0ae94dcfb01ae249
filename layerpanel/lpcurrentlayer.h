// The layer panel's part in changing the current layer and image.
//
// Stand-in: until the panel's commands exist it shows names whole and makes a layer current
// through the editing API alone.
#pragma once

#include "core/wstring.h"
#include "layerpanel/lpstate.h"
#include "project/layerchange.h"

class cLayer;

// Makes an image of a layer current as the panel does (with undo).
inline void LPChangeCurrentLayer(cLayer* layer, int image, int)
{
    PUChangeCurrentLayer(layer, image);
}
// A layer name shortened to fit a width in pixels.
inline cWString PrintLayerName(cWString const& name, int width)
{
    (void)width;
    return name;
}
