// Finding and enumerating the layers of a project. A null project is the current
// one; a null layer the project's current layer (unless said otherwise).
#pragma once

#include <cstdint>

class cMultiProject;
class cLayer;

cLayer* PUGetFirstLayer(cMultiProject* project);
cLayer* PUGetLastLayer(cMultiProject* project);
cLayer* PUGetCurrentLayer(cMultiProject* project);
int PUGetCurrentImageNum(cMultiProject* project);
// The layer below / above; null at the bottom / top.
cLayer* PUGetNextLayer(cMultiProject* project, cLayer* layer);
cLayer* PUGetPrevLayer(cMultiProject* project, cLayer* layer);
// Index from the top; 0 also for a layer that is not listed.
int PUGetLayerPos(cMultiProject* project, cLayer* layer);
// The layer at an index; null out of range.
cLayer* PUFindLayerFromPos(cMultiProject* project, int index);
// Id 0: the current layer; else the listed layer of that identifier, or null.
cLayer* PUFindLayerFromID(cMultiProject* project, int id);
int PUGetLayerID(cLayer* layer);
// -1 for a null layer.
int PUGetLayerIDWithCheck(cLayer* layer);
int PUGetLayerType(cLayer* layer);
int PUGetLayerFlags(cMultiProject* project, cLayer* layer);
// Density / 255.
double PUGetLayerDensity(cLayer* layer);
// The images' memory plus the layer object.
std::int64_t PUSizeOfLayer(cLayer* layer);
