// Adding and deleting images of the current layer.
//
// Stand-in: until the layer panel exists these go straight to the image editing
// API: no panel selection is updated and nothing is redrawn in the panel.
#pragma once

#include "project/imageedit.h"
#include "project/multiproject.h"
#include "project/undolist.h"

// duplicate != 0: count shared copies of the current image after it.
// duplicate == 0: count new images after the current one, and the next image
// becomes current (undo group "Add Image").
inline void LPAddImage(int count, int duplicate)
{
    if (count < 1)
        return;
    if (duplicate) {
        PUAddImageToLayer(count, 1);
        return;
    }
    ULOpenStack();
    PUAddImageToLayer(count, 0);
    if (cMultiProject* project = cMultiProject::Current())
        PUChangeCurrentImage(project->mCurrentImage + 1);
    ULCloseStack("Add Image");
}

// Deletes the images first to last of the current layer.
inline void LPDeleteImages(int first, int last, int)
{
    if (last >= first)
        PURemoveImages(first, last - first + 1, 1, 0);
}
