// Commands of the layer panel on the current project: layers, images, frames,
// sound and the clipboard.
//
// Stand-in: until the layer panel exists its commands change nothing.
#pragma once

#include "layerpanel/lpdelete.h"
#include "layerpanel/lpview.h"

class cLayer;

inline void LPMergeDisplay() {}
inline void LPMergeVisible() {}
inline void LPMergeSelected() {}
inline void LPSelectAllLayer() {}
inline void LPSelectImageFromKeys() {}
inline void LPDeleteSelectedLayers() {}
inline void LPDuplicateLayer() {}
inline void LPNewLayer(int mode)
{
    (void)mode;
}
inline void LPNewLayerFromSelectedImages() {}
inline void LPInsertImage(int count)
{
    (void)count;
}
// The commands that ask the user for a number first.
inline void LPUserInsertImage() {}
inline void LPUserAddImage(int duplicate)
{
    (void)duplicate;
}
inline void LPUserInsertImageProject() {}
inline void LPUserAppendImageProject() {}
inline void LPUserDuplicateImageProject() {}
inline void LPInsertTweenImagesToLayer(int count)
{
    (void)count;
}
inline void LPUserInsertTweenImagesToLayer() {}
inline void LPUserRetimeLayers() {}
inline void LPUserSlideLayer(int relative)
{
    (void)relative;
}
inline void LPUserGotoImage() {}
inline void LPSelectAllFrame() {}
inline void LPLayerMoveUp() {}
inline void LPLayerMoveDown() {}
inline void LPClearAllStencil() {}
inline void LPInvertAllStencil() {}
inline void LPReverseSelection() {}
inline void LPSplitLayer(cLayer* layer)
{
    (void)layer;
}
inline void LPJoinLayers() {}
inline void LPLinkLayers(bool topToBottom)
{
    (void)topToBottom;
}
inline void LPAlignLayers(bool right)
{
    (void)right;
}
inline void LPSelectCurrentFrame() {}
inline void LPSelectCurrentLayer() {}
inline void LPPasteLayers() {}
inline void LPPasteKeys() {}
inline void LPPasteImages() {}
// Copies of the selected keys, images and layers to the clipboard.
inline void LPCopyKeys() {}
inline void LPCopyImages() {}
inline void LPCopyLayers() {}
