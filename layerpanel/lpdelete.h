// Deleting images from the layer panel: the selected images or the current one,
// of the current layer or of every layer of the project.
//
// Stand-in: until the layer panel exists nothing is deleted.
#pragma once

inline void LPDeleteSelectedImages() {}
inline void LPDeleteCurrentImages() {}
inline void LPDeleteSelectedImagesProject() {}
inline void LPDeleteCurrentImagesProject() {}
