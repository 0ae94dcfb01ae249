// Merging layers from the layer panel: the displayed frame, the visible layers
// or the selected layers into one.
//
// Stand-in: until layer merging exists these change nothing.
#pragma once

inline void LPMergeDisplay() {}
inline void LPMergeVisible() {}
inline void LPMergeSelected() {}
