// Footage dependencies: the source clips that a layer's or a project's images
// link to, listed as popup lines and read into the layers' own packed images
// (preloading), all clips or one of them.
#pragma once

class cLayer;
class cMultiProject;
struct Pop;

// One line per clip used, in the order of the global clip list: the clip's file
// name, ids base, base + 1, ...; null when nothing is used. The caller frees the
// popup with FreePopDir.
Pop* GetLayerDependenciesPopup(cLayer* layer, int base);
Pop* GetDependenciesPopup(cMultiProject* project, int base);

// Reads every linked frame of the layer (of every layer of the project, from the
// top; a stop by the user skips the remaining layers) under one progress gauge.
void LoadLayerDependencies(cLayer* layer);
void LoadProjectDependencies(cMultiProject* project);
// The same for the k-th clip of the list above only; nothing for k beyond it.
void LoadLayerDependenciesPos(cLayer* layer, int k);
void LoadProjectDependenciesPos(cMultiProject* project, int k);
