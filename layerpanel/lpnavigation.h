// Moving through the current project's layers, images and keys from the layer
// panel, its image selection and its marks row.
//
// Stand-in: until the panel's commands exist nothing moves and no image range is selected.
#pragma once

#include "layerpanel/lplayout.h"
#include "layerpanel/lpredraw.h"
#include "layerpanel/lpstate.h"

// Each with extend not 0 also extends the selection.
inline void LPFirstLayer(int extend)
{
    (void)extend;
}
inline void LPLastLayer(int extend)
{
    (void)extend;
}
inline void LPPrevLayer(int extend)
{
    (void)extend;
}
inline void LPNextLayer(int extend)
{
    (void)extend;
}
inline void LPFirstImage(int extend)
{
    (void)extend;
}
inline void LPLastImage(int extend)
{
    (void)extend;
}
inline void LPNextImage(int extend)
{
    (void)extend;
}
inline void LPPrevImage(int extend)
{
    (void)extend;
}
inline void LPNextKey(int extend)
{
    (void)extend;
}
inline void LPPrevKey(int extend)
{
    (void)extend;
}
inline void LPCreateKey() {}
inline void LPRemoveKey() {}
inline void LPSelectAllKey() {}
// Selects the images first to last of the current layer.
inline void LPSelectFrame(int first, int last)
{
    (void)first, (void)last;
}
