// The layer panel's selection of layers.
//
// Stand-in: until the layer panel exists its layer selection is the layers' own selection bytes and
// it has no image selection.
#pragma once

#include "project/layer.h"
#include "project/multiproject.h"

// Whether layers of the current project are selected.
inline bool ReturnLSel()
{
    cMultiProject* project = cMultiProject::Current();
    if (!project)
        return false;
    for (cLayer* layer = project->FirstLayer(); layer; layer = cMultiProject::NextLayer(layer))
        if (layer->mSelected)
            return true;
    return false;
}

// Whether an image range is selected in the layer panel.
inline bool ReturnISel()
{
    return false;
}
