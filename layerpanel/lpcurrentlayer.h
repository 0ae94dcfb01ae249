// The layer panel's part in changing the current layer and image.
//
// Stand-in: until the layer panel exists it has no image selection, shows names whole and makes a
// layer current through the editing API alone.
#pragma once

#include "core/wstring.h"
#include "project/layerchange.h"

class cLayer;

// Makes an image of a layer current as the panel does (with undo).
inline void LPChangeCurrentLayer(cLayer* layer, int image, int)
{
    PUChangeCurrentLayer(layer, image);
}
// The selected image range of the current layer; non-zero when one is set.
inline int LPGetImageSelection(int, int* first, int* last)
{
    (void)first, (void)last;
    return 0;
}
// A layer name shortened to fit a width in pixels.
inline cWString PrintLayerName(cWString const& name, int width)
{
    (void)width;
    return name;
}
